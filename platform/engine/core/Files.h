#pragma once
// Reading a whole file at once. Every reader fails the same way, with a std::runtime_error
// "cannot read <path>: <reason>"; a directory, a device or a pipe is refused rather than read.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An allocator that leaves bytes made by resize() as they are: a buffer a read fills at once
// needs no zeroing first.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using ByteBuffer = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);
// Nothing when no regular file is at the path (none, a directory, a device, a pipe); otherwise
// as ReadFileBytes, into a buffer that is not zeroed before the read fills it.
std::optional<ByteBuffer> ReadRegularFile(const std::filesystem::path& path);

// The `size` bytes of the file open at `from` written to `to`, moved by the kernel without
// passing through this program's memory; ends early when the file shrank meanwhile. Fails with a
// std::runtime_error "cannot copy into <target>: <reason>".
void CopyFileContents(int from, std::uint64_t size, int to, const std::string& target);

}  // namespace engine
