#pragma once
// A fresh folder under the system temp folder, removed with everything in it on destruction.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/core/Application.h"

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

// A TempFolder that is the application's persistent data folder while it lives, for tests that
// write through the run's writers (they refuse paths outside the run's folders). The application's
// settings are put back afterwards.
class DataFolder : public TempFolder {
public:
    DataFolder();
    ~DataFolder();

private:
    engine::Application::Settings saved_;
};

}  // namespace testsupport
