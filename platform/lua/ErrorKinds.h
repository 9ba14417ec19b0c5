#pragma once
// The four error kinds that native members share, each with one fixed text, so scripts and tests
// can match them wherever they come from. Every message reads "<where>: <kind>: <detail>":
//   null reference      "ReferObjects.Get: null reference: monos is not set"
//   null argument       "Dictionary_string_object.Add: null argument: key must not be nil"
//   index out of range  "List_int.RemoveAt: index out of range: 3 (count 3)"
//   duplicate key       "Dictionary_string_object.Add: duplicate key: 'a'"
// `where` names the member as scripts see it. The classes carry no Lua state: native code that
// knows nothing of Lua may throw them, and a bound call hands the message to Lua unchanged.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lua {

class NullReferenceError : public std::runtime_error {
public:
    // what: the thing that is not set ("monos", "entry 2 of eventListeners").
    NullReferenceError(std::string_view where, std::string_view what);
};

class NullArgumentError : public std::invalid_argument {
public:
    NullArgumentError(std::string_view where, std::string_view parameter);
};

class OutOfRangeError : public std::out_of_range {
public:
    OutOfRangeError(std::string_view where, long long index, std::size_t count);
};

class DuplicateKeyError : public std::invalid_argument {
public:
    DuplicateKeyError(std::string_view where, std::string_view key);
};

}  // namespace lua
