#pragma once
// Helpers shared by the AppFramework tests: a scratch folder, file I/O, shell runs, and an
// application host whose platform and folders each test pins.
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace util_tests {

namespace fs = std::filesystem;

// The writers refuse paths outside the run's folders, so the scratch folder is the run's data folder.
class ScratchFolder {
public:
    const fs::path& Path() const { return folder_.path(); }
    std::string operator/(const std::string& name) const { return (Path() / name).string(); }

private:
    testsupport::DataFolder folder_;
};

inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Runs a shell command, failing the test when it does not exit 0.
inline void RunShell(const std::string& command) {
    int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command;
}

inline std::string Quote(const std::string& path) { return "'" + path + "'"; }

inline std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
    return bytes;
}

class FakeAppHost : public AppFramework::AppHost {
public:
    AppFramework::AppPlatform platform = AppFramework::AppPlatform::Android;
    std::string dataPath = "/game/Data";
    std::string persistentDataPath = "/home/player/.local/share/game";
    AppFramework::NetworkReachability reachability = AppFramework::NetworkReachability::NotReachable;
    std::map<std::string, std::vector<std::uint8_t>> resources;
    int cleared = 0;
    int vibrations = 0;
    struct Movie {
        std::string path;
        engine::Color background;
    };
    std::vector<Movie> movies;
    bool moviePlays = true;

    AppFramework::AppPlatform Platform() const override { return platform; }
    std::string DataPath() const override { return dataPath; }
    std::string PersistentDataPath() const override { return persistentDataPath; }
    AppFramework::NetworkReachability Reachability() const override { return reachability; }
    std::optional<components::Bytes> LoadTextResource(const std::string& name) const override {
        auto it = resources.find(name);
        if (it == resources.end()) return std::nullopt;
        return it->second;
    }
    void ClearMemory() override { ++cleared; }
    void Vibrate() override { ++vibrations; }
    bool PlayFullScreenMovie(const std::string& path, const engine::Color& background) override {
        movies.push_back({path, background});
        return moviePlays;
    }
};

// Installs a fresh host and puts every setting back to its start value, before and after.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppFramework::AppConst::ResetToInitialValues();
        host_ = std::make_shared<FakeAppHost>();
        AppFramework::AppHost::Install(host_);
    }
    void TearDown() override {
        AppFramework::AppHost::Install(nullptr);
        AppFramework::AppConst::ResetToInitialValues();
    }
    FakeAppHost& Host() { return *host_; }

private:
    std::shared_ptr<FakeAppHost> host_;
};

}  // namespace util_tests
