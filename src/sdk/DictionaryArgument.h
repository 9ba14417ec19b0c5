#pragma once
// The request dictionary a script hands a fill: nil is the null-argument error, before any key.
#include <memory>

#include "platform/lua/ErrorKinds.h"
#include "platform/lua/ObjectValue.h"

namespace MySdk {

inline lua::ObjectDictionary& DictionaryArgument(const char* where, const std::shared_ptr<lua::ObjectDictionary>& dic) {
    if (!dic) throw lua::NullArgumentError(where, "dic");
    return *dic;
}

}  // namespace MySdk
