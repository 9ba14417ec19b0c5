#pragma once
// Writes a file beside its final name and renames it into place only once it is complete and on
// disk, so a failure or a crash never costs the file that was there before. A path outside the
// run's folders (engine::RunFolders) is refused before anything is written.
#include <cstddef>
#include <cstdio>
#include <string>

namespace AppFramework {

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    // Drops the partial file unless Commit succeeded.
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    void Write(const void* data, std::size_t size);
    std::FILE* Handle() const { return file_; }
    // Flushes, syncs and renames over the final name.
    void Commit();

private:
    std::string path_;
    std::string partPath_;
    std::FILE* file_ = nullptr;
};

}  // namespace AppFramework
