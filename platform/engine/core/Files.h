#pragma once
// Reading a whole file at once. Every reader fails the same way, with a std::runtime_error
// "cannot read <path>: <reason>"; a directory, a device or a pipe is refused rather than read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

}  // namespace engine
