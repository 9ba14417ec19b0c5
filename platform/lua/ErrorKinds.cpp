#include "platform/lua/ErrorKinds.h"

namespace lua {

namespace {
// Built onto a named string: a literal joined to a temporary trips a false overlap warning.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted.append(text).append("'");
    return quoted;
}
}  // namespace

namespace {
std::string Text(std::string_view where, std::string_view kind, std::string_view detail) {
    std::string text(where);
    text += ": ";
    text += kind;
    text += ": ";
    text += detail;
    return text;
}
}  // namespace

NullReferenceError::NullReferenceError(std::string_view where, std::string_view what)
    : std::runtime_error(Text(where, "null reference", std::string(what) + " is not set")) {}

NullArgumentError::NullArgumentError(std::string_view where, std::string_view parameter)
    : std::invalid_argument(Text(where, "null argument", std::string(parameter) + " must not be nil")) {}

OutOfRangeError::OutOfRangeError(std::string_view where, long long index, std::size_t count)
    : std::out_of_range(Text(where, "index out of range", std::to_string(index) + " (count " + std::to_string(count) + ")")) {}

DuplicateKeyError::DuplicateKeyError(std::string_view where, std::string_view key)
    : std::invalid_argument(Text(where, "duplicate key", Quoted(key))) {}

}  // namespace lua
