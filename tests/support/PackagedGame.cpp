/*
 * Replays a packaged game into a data folder and builds the launch scene as JSON text. The md5
 * list, if present, is read first, because it decides both the stored name of each later file and
 * whether the packed file list must be XORed. The file list is then unpacked and drives the
 * copying, and the path maps are published in AppConst last, after every copy has succeeded. Files
 * are copied byte for byte under their stored names, so readers still do their own decoding.
 */
#include "tests/support/PackagedGame.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LzmaCodec.h"
#include "src/AppFramework/Util.h"

namespace testsupport {

namespace fs = std::filesystem;
using AppFramework::AppConst;
using AppFramework::Util;

namespace {

// Reads in binary so packed bytes arrive unchanged. An empty file gives an empty vector, while one
// that cannot be opened throws.
std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("InstallPackaged: missing " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Trim(std::string text) {
    const char* space = " \t\r\n";
    auto from = text.find_first_not_of(space);
    // Text of nothing but blanks has no first character to keep, and substr would throw on npos.
    if (from == std::string::npos) return {};
    return text.substr(from, text.find_last_not_of(space) - from + 1);
}

// Splits at the first bar only, so "a | b|c" gives "a" and "b|c". Either field may come out empty.
std::pair<std::string, std::string> Fields(const std::string& line) {
    auto bar = line.find('|');
    if (bar == std::string::npos) throw std::runtime_error("InstallPackaged: a line without '|': " + line);
    return {Trim(line.substr(0, bar)), Trim(line.substr(bar + 1))};
}

}  // namespace

InstalledGame InstallPackaged(const fs::path& packaged, const fs::path& dataFolder) {
    InstalledGame game;
    fs::create_directories(dataFolder);
    const std::string md5List = Util::md5(AppConst::PbxorKey) + ".bytes";
    const bool mapped = fs::exists(packaged / md5List);
    if (mapped) {
        auto bytes = Read(packaged / md5List);
        // The temporary stream closes at the end of this statement. The list is stored exactly as
        // packaged, still XORed, before it is parsed.
        std::ofstream(dataFolder / md5List, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bool sawUsexor = false;
        for (const std::string& line : Util::readAllLineWithXor(bytes)) {
            auto [md5, path] = Fields(line);
            // A path listed twice keeps its last md5. The usexor line lands in this map too, as an
            // ordinary entry.
            game.path2md5[path] = md5;
            if (path == "usexor") {
                sawUsexor = true;
                // The flag sits in the md5 column: "True|usexor" switches XOR on, and any other
                // spelling, such as "true", leaves it off.
                game.usexor = md5 == "True";
            }
        }
        if (!sawUsexor) throw std::runtime_error("InstallPackaged: the md5 list has no usexor line");
    }
    // Maps a logical path to its file name on disk. Without an md5 list the two are the same; with
    // one, a path the list lacks is an error rather than a fallback.
    auto storedName = [&](const std::string& path) {
        if (!mapped) return path;
        auto it = game.path2md5.find(path);
        if (it == game.path2md5.end()) throw std::runtime_error("InstallPackaged: the md5 list lacks " + path);
        return it->second;
    };
    const std::string packedList = storedName("files.txt.zip.bytes");
    auto packedBytes = Read(packaged / packedList);
    // XOR must be undone before decompression. The key is the stored name of the list, not its
    // logical one.
    if (game.usexor) packedBytes = Util::Xor(packedBytes, packedList);
    auto listBytes = AppFramework::LzmaCodec::Decompress(packedBytes);
    std::istringstream list(std::string(listBytes.begin(), listBytes.end()));
    for (std::string line; std::getline(list, line);) {
        // Blank lines are skipped here because Fields would throw on them for lacking a bar.
        if (Trim(line).empty()) continue;
        game.listed.push_back(Fields(line));
    }
    for (const auto& [path, hash] : game.listed) {
        const std::string name = storedName(path);
        // A stored name may contain folders, and copy_file does not create them.
        fs::create_directories((dataFolder / name).parent_path());
        fs::copy_file(packaged / name, dataFolder / name, fs::copy_options::overwrite_existing);
    }
    if (mapped) {
        auto forward = std::make_shared<AppConst::PathMap>(game.path2md5.begin(), game.path2md5.end());
        auto backward = std::make_shared<AppConst::PathMap>();
        // If two paths share an md5, the one visited later wins in the reverse map.
        for (const auto& [path, md5] : *forward) (*backward)[md5] = path;
        AppConst::path2md5_Map = forward;
        AppConst::md52path_Map = backward;
        // Set only when true, so a value already in AppConst is not cleared by a package without
        // XOR.
        if (game.usexor) AppConst::usexor = true;
    }
    return game;
}

// Joins raw string pieces around three switches. The "gb" field, when linked, refers to the
// GameBegin component through its id "begin"; unlinked, the field is left out altogether.
std::string LaunchScene(bool debugMode, bool checkUnzip, bool linkGameBegin) {
    std::ostringstream scene;
    scene << R"({"objects": [
      {"name": "Start-up", "components": [
        {"type": "NewLuaBinder"},
        {"type": "GameBegin", "id": "begin", "fields": {"DebugMode": )"
          << (debugMode ? "true" : "false") << R"(}}]},
      {"name": "GameManager"},
      {"name": "Dispatcher", "components": [{"type": "MainThreadDispatcherDrainer"}]},
      {"name": "Loading", "components": [
        {"type": "Main", "fields": {"loadingbar_di": "barBack", "loadingbar_image": "barFill",
          "loadingbar_di_go": "bar", "unzip_text": "label", "unzip_bg": "background", "logo": "logo",
          "check_unzip": )"
          << (checkUnzip ? "true" : "false") << (linkGameBegin ? R"(, "gb": "begin")" : "") << R"(}}]},
      {"name": "LoadingScreen", "children": [
        {"name": "Background", "components": [{"type": "Image", "id": "background", "enabled": false}]},
        {"name": "Logo", "components": [{"type": "Image", "id": "logo"}]},
        {"name": "Bar", "id": "bar", "active": false, "components": [
          {"type": "Image", "id": "barBack", "enabled": false}],
         "children": [
          {"name": "Fill", "components": [{"type": "Image", "id": "barFill", "enabled": false,
            "fields": {"fillAmount": 0}}]},
          {"name": "Label", "components": [{"type": "Text", "id": "label", "enabled": false}]}]}]}]})";
    return scene.str();
}

}  // namespace testsupport
