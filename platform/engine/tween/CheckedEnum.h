#pragma once
// Scripts pass the tween enumerations as numbers: a number outside one is refused with
// std::invalid_argument ("no <what> is numbered <n>") before it is stored.
#include <stdexcept>
#include <string>

namespace engine {

template <class E>
E CheckedEnum(E value, E last, const char* what) {
    const int number = static_cast<int>(value);
    if (number < 0 || number > static_cast<int>(last)) {
        throw std::invalid_argument(std::string("no ") + what + " is numbered " + std::to_string(number));
    }
    return value;
}

}  // namespace engine
