#pragma once
// A fresh folder under the system temp folder, removed with everything in it on destruction.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file below the folder, creating its parents; returns its full path.
    std::filesystem::path Write(std::string_view relative, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
