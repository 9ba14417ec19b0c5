#pragma once
// The request dictionary (Dictionary_string_object) as a JSON tree for a request body: an object
// with the keys in the order they were added. Values: nil is null, booleans, 32- and 64-bit
// integers, reals (every number a script adds is a real), texts, nested dictionaries as objects,
// integer and text lists and JsonData trees as they are. Anything else (an engine object, a Lua
// table or function) is std::invalid_argument naming the key.
#include "platform/lua/ObjectValue.h"
#include "src/components/records/JsonData.h"

namespace components {

JsonData ToJsonData(const lua::ObjectDictionary& dictionary);

}  // namespace components
