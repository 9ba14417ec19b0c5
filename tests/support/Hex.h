#pragma once
// Bytes as lower-case hexadecimal digits, the form digests are compared in and the openssl
// command line takes keys and IVs in.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::string HexOf(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace testsupport
