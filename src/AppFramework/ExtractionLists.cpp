/*
 * Parses, checks and writes the lists that steer the extraction. Reading goes from file bytes to
 * lines; each line that is not blank is split, trimmed and has its path checked before it enters a
 * map, so one bad line fails the whole list and no partial map is returned. Errors name the list
 * and the line.
 */
#include "src/AppFramework/ExtractionLists.h"

#include <cctype>
#include <fstream>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/core/Files.h"
#include "platform/engine/core/RunFolders.h"
#include "src/AppFramework/Util.h"

namespace AppFramework {

namespace {

struct Line {
    std::string first;
    std::string second;
};

Line SplitLine(std::string_view line, std::string_view source, std::size_t number) {
    // Only the first bar separates, and later ones stay in the second part: "a|b|c" gives "a" and
    // "b|c".
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        throw std::invalid_argument(std::string(source) + ", line " + std::to_string(number) + ": no '|' in \"" +
                                    std::string(line) + "\"");
    }
    return {ExtractionLists::Trim(line.substr(0, bar)), ExtractionLists::Trim(line.substr(bar + 1))};
}

std::string Where(std::string_view source, std::size_t number) {
    return std::string(source) + ", line " + std::to_string(number);
}

}  // namespace

std::string ExtractionLists::Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

void ExtractionLists::CheckRelativePath(std::string_view given, std::string_view source) {
    // Checked as it is used: the copies trim the path once it is joined to its folder, and a
    // step that trims to ".." ("..\t", " ..") is refused like ".." itself.
    const std::string trimmed = Trim(given);
    const std::string_view path = trimmed;
    auto fail = [&](const char* why) {
        std::string shown;
        for (const char c : path) {
            // Written out as \0 because a raw NUL would cut the message short for whoever reads it
            // as a C string.
            if (c == '\0') {
                shown += "\\0";
            } else {
                shown += c;
            }
        }
        throw std::invalid_argument(std::string(source) + ": the path \"" + shown + "\" " + why);
    };
    if (path.empty()) fail("is empty");
    // The file system ends a name at NUL: "..\0x" would pass as one name and be opened as "..".
    if (path.find('\0') != std::string_view::npos) fail("holds a NUL character");
    // The colon test catches drive paths such as "C:x", which have no leading separator.
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
        fail("is absolute and would leave the data folder");
    }
    std::size_t start = 0;
    // The bound is <= so that the empty step after a trailing separator is visited too. For
    // "a/../b" the first step is "a" (0 to 1) and the next is ".." (2 to 4), which fails.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (Trim(path.substr(start, end - start)) == "..") fail("has a \"..\" step and would leave the data folder");
        start = end + 1;
    }
}

AppConst::PathMap ExtractionLists::ParseMd5List(const std::vector<std::string>& lines, std::string_view source) {
    AppConst::PathMap map;
    std::size_t number = 0;
    for (const std::string& raw : lines) {
        // Counted before blank lines are skipped, so the number in an error matches the line's
        // place in the list.
        ++number;
        if (Trim(raw).empty()) continue;
        Line line = SplitLine(raw, source, number);
        CheckRelativePath(line.first, Where(source, number));
        CheckRelativePath(line.second, Where(source, number));
        // The map runs the other way from the line: "x1|lua/a.lua" stores "x1" under the key
        // "lua/a.lua".
        map[std::move(line.second)] = std::move(line.first);
    }
    return map;
}

AppConst::PathMap ExtractionLists::ReadMd5List(const std::string& path) {
    return ParseMd5List(Util::readAllLineWithXor(engine::ReadFileBytes(path)), path);
}

ExtractionLists::Entries ExtractionLists::ParseFileList(std::string_view text, std::string_view source) {
    Entries entries;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        ++number;
        // A CRLF pair is stepped over as one break, or line numbers would count it twice: in
        // "a|1\r\nb|2" end is 3 and start becomes 5.
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        if (Trim(raw).empty()) continue;
        Line line = SplitLine(raw, source, number);
        CheckRelativePath(line.first, Where(source, number));
        // emplace keeps an existing entry and reports false, which is how a repeat is found. The
        // path is copied rather than moved because the message still needs it.
        if (!entries.emplace(line.first, std::move(line.second)).second) {
            throw std::invalid_argument(Where(source, number) + ": the path \"" + line.first + "\" is listed twice");
        }
    }
    return entries;
}

ExtractionLists::Entries ExtractionLists::ReadFileList(const std::string& path) {
    const std::vector<std::uint8_t> bytes = engine::ReadFileBytes(path);
    return ParseFileList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

void ExtractionLists::WriteFileList(const std::string& path, const Entries& entries) {
    std::string text;
    for (const auto& [file, field] : entries) text.append(file).append("|").append(field).append("\n");
    // Written beside and renamed over: a write cut short (full disk, killed process) must not
    // leave a shorter list that a resumed extraction would take as all that is missing.
    const std::string part = path + ".part";
    engine::RunFolders::Check(part, engine::RunFolders::Act::Write);
    engine::RunFolders::Check(path, engine::RunFolders::Act::Write);
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered text, so a full disk shows in the stream's state before the
    // rename is tried.
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(part, path, error);
    if (!out || error) {
        const std::string why = error ? ": " + error.message() : "";
        std::filesystem::remove(part, error);
        throw std::runtime_error("cannot write " + path + why);
    }
}

void ExtractionLists::CheckWipeTarget(const std::string& folder, const std::string& keep) {
    namespace fs = std::filesystem;
    auto normal = [](const std::string& path) {
        fs::path p = fs::absolute(fs::path(path)).lexically_normal();
        // A trailing separator leaves an empty file name; dropping it makes "/data/app/" compare
        // equal to "/data/app".
        if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
        return p;
    };
    const fs::path target = normal(folder);
    const fs::path kept = normal(keep);
    // The way from target to kept. With kept "/data/app", target "/data" gives "app" and
    // "/data/app" itself gives ".", so both hold it; "/data/app/lua" gives "..", so it does not.
    // An empty result means no relative form exists.
    const fs::path up = kept.lexically_relative(target);
    const bool holdsKept = !up.empty() && (up.begin() == up.end() || *up.begin() != "..");
    if (folder.empty() || target == target.root_path() || holdsKept) {
        throw std::runtime_error("refusing to delete '" + folder + "': it is or holds the persistent data folder");
    }
}

}  // namespace AppFramework
