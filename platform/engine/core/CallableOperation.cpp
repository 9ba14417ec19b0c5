/*
 * Gives the words for an argument kind.
 */
#include "platform/engine/core/CallableOperation.h"

namespace engine {

std::string_view ArgumentKindText(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "nothing";
        case ArgumentKind::Int: return "an int";
        case ArgumentKind::Bool: return "a boolean";
        case ArgumentKind::String: return "a text";
        case ArgumentKind::Float: return "a float";
        case ArgumentKind::Object: return "an engine object";
    }
    // Reached only when kind holds a number that is none of the enumerators, as a cast can
    // produce.
    return "nothing";
}

}  // namespace engine
