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

// The `size` bytes of the file open at `from` written to `to`, moved by the kernel without
// passing through this program's memory; ends early when the file shrank meanwhile. Fails with a
// std::runtime_error "cannot copy into <target>: <reason>".
void CopyFileContents(int from, std::uint64_t size, int to, const std::string& target);

}  // namespace engine
