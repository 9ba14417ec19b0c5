/*
 * Collects the bytes in a part file next to the target and swaps it in on Commit. While file_ is
 * set the part file is open, and the destructor closes and removes it.
 */
#include "src/AppFramework/SafeFileWriter.h"

#include <unistd.h>

#include "platform/engine/core/RunFolders.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace AppFramework {

namespace {
std::atomic<unsigned> partCounter{0};

std::runtime_error WriteError(const std::string& path) {
    return std::runtime_error("cannot write '" + path + "': " + std::strerror(errno));
}
}  // namespace

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
    // Process id and counter keep two writers of one path from sharing a part file.
    partPath_ = path_ + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(partCounter++);
    engine::RunFolders::Check(path_, engine::RunFolders::Act::Write);
    engine::RunFolders::Check(partPath_, engine::RunFolders::Act::Write);
    file_ = std::fopen(partPath_.c_str(), "wb");
    if (!file_) throw WriteError(path_);
}

SafeFileWriter::~SafeFileWriter() {
    if (file_) {
        std::fclose(file_);
        std::remove(partPath_.c_str());
    }
}

void SafeFileWriter::Write(const void* data, std::size_t size) {
    if (size && std::fwrite(data, 1, size, file_) != size) throw WriteError(path_);
}

void SafeFileWriter::Commit() {
    if (!file_) throw std::logic_error("SafeFileWriter: already committed");
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) throw WriteError(path_);
    std::FILE* file = file_;
    // Cleared first because fclose ends the stream even when it fails, and the destructor must not
    // close it again; the failure branch therefore removes the part file itself.
    file_ = nullptr;
    if (std::fclose(file) != 0 || std::rename(partPath_.c_str(), path_.c_str()) != 0) {
        // remove may overwrite errno, which WriteError reports.
        int saved = errno;
        std::remove(partPath_.c_str());
        errno = saved;
        throw WriteError(path_);
    }
}

}  // namespace AppFramework
