#include "platform/engine/core/Files.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
    throw std::runtime_error("cannot read " + path.string() + ": " + reason);
}

// `onlyRegular`: nothing, instead of a failure, when no regular file is at the path.
template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path, bool onlyRegular = false) {
    // Opened without blocking: a named pipe would otherwise wait for a writer before being refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        std::error_code ec;
        if (onlyRegular && !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
        Fail(path, std::strerror(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) Fail(path, std::strerror(errno));
    if (onlyRegular && !S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) Fail(path, std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode)) Fail(path, "not a regular file");

    // The size is only a first guess: the file may shrink or grow while it is read.
    Buffer bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t at = 0;
    char spill[4096];
    for (;;) {
        const bool inside = at < bytes.size();
        char* into = inside ? reinterpret_cast<char*>(bytes.data()) + at : spill;
        const std::size_t room = inside ? bytes.size() - at : sizeof spill;
        const ssize_t got = ::read(fd, into, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Fail(path, std::strerror(errno));
        if (got == 0) break;
        if (!inside) bytes.insert(bytes.end(), spill, spill + got);
        at += static_cast<std::size_t>(got);
    }
    bytes.resize(at);
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    return *ReadWhole<std::vector<std::uint8_t>>(path);
}

std::string ReadFileText(const std::filesystem::path& path) { return *ReadWhole<std::string>(path); }

std::optional<ByteBuffer> ReadRegularFile(const std::filesystem::path& path) {
    return ReadWhole<ByteBuffer>(path, true);
}

void CopyFileContents(int from, std::uint64_t size, int to, const std::string& target) {
    off_t at = 0;
    while (static_cast<std::uint64_t>(at) < size) {
        const ssize_t sent = ::sendfile(to, from, &at, static_cast<std::size_t>(size - static_cast<std::uint64_t>(at)));
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) throw std::runtime_error("cannot copy into " + target + ": " + std::strerror(errno));
        if (sent == 0) break;
    }
}

}  // namespace engine
