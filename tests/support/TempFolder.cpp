/*
 * Creates uniquely named temporary folders and, for DataFolder, points the application's
 * persistent path at one until destruction.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "gamehost-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("TempFolder: cannot create " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal is ignored instead of throwing from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(std::string_view relative, std::string_view contents) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("TempFolder: cannot write " + file.string());
    return file;
}

// The base class is built first, so str() already names an existing folder here.
DataFolder::DataFolder() : saved_(engine::Application::CurrentSettings()) {
    engine::Application::Settings settings = saved_;
    settings.persistentDataPath = str();
    engine::Application::Configure(settings);
}

// Runs before the base destructor deletes the folder.
DataFolder::~DataFolder() { engine::Application::Configure(saved_); }

}  // namespace testsupport
