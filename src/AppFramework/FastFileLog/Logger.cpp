/*
 * Collects messages in memory and appends them to a dated text file on Save. Log and Save do
 * nothing unless the logger is enabled and a registry exists, and Save also needs printToFile. The
 * name and the registry's folder are checked in Save, just before they are joined into a path, so
 * the values checked are the ones used.
 */
#include "src/AppFramework/FastFileLog/Logger.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Console.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/RunFolders.h"
#include "src/AppFramework/FastFileLog/LoggerRegistry.h"

namespace FastFileLog {

namespace {

// Both separators count on every platform, so a name or folder is judged alike everywhere.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Scene objects name loggers, and a name becomes a file name: it may not lead anywhere else.
void CheckFileName(const std::string& name) {
    const bool plain = name != "." && name != ".." && name.find('\0') == std::string::npos &&
                       std::none_of(name.begin(), name.end(), IsSeparator);
    if (!plain)
        throw std::invalid_argument("Logger '" + name +
                                    "': the name must be a plain file name (no path separator, NUL, \".\" or \"..\")");
}

void CheckFolder(const std::string& folder) {
    auto refuse = [&] {
        throw std::invalid_argument("LoggerRegistry.LogFolder '" + folder +
                                    "' must be a relative folder inside the data folder (no \".\" or \"..\" steps, no NUL)");
    };
    if (folder.find('\0') != std::string::npos || (!folder.empty() && IsSeparator(folder.front())) ||
        std::filesystem::path(folder).is_absolute() || (folder.size() > 1 && folder[1] == ':'))
        refuse();
    std::size_t start = 0;
    // An empty folder yields one empty step and passes; "logs/../x" is refused at its second step.
    while (start <= folder.size()) {
        std::size_t end = start;
        while (end < folder.size() && !IsSeparator(folder[end])) ++end;
        const std::string step = folder.substr(start, end - start);
        if (step == "." || step == "..") refuse();
        start = end + 1;
    }
}

}  // namespace

Logger::Logger(std::string name, bool enabled) : name(std::move(name)), enabled(enabled) {
    // The header keeps the date of construction, while Save takes the date anew for the file name,
    // so the two differ once midnight has passed between them.
    data = " ----- Log: " + Today() + "  ----- \n";
}

Logger::~Logger() = default;

bool Logger::debug() const { return enabled && LoggerRegistry::Exists(); }

std::string Logger::Format(std::string_view message) const { return std::string(message); }

void Logger::Log(std::string_view message) {
    if (!debug()) return;
    const std::string text = Format(message);
    data += text;
    data += '\n';
    if (printToScreen) engine::Console::Log(text);
}

void Logger::Save() {
    if (!debug() || !printToFile) return;
    CheckFileName(name);
    const std::string& folder = LoggerRegistry::Instance->LogFolder;
    CheckFolder(folder);
    // The run may write only below its persistent data folder (engine::RunFolders).
    const std::string path =
        engine::Application::persistentDataPath() + "/" + folder + "/" + name + "__" + Today() + ".txt";
    engine::RunFolders::Check(path, engine::RunFolders::Act::Write);
    fileWriter.open(path, std::ios::binary | std::ios::app);
    if (!fileWriter)
        throw std::runtime_error("Logger '" + name + "': cannot open " + path + " for appending: " + std::strerror(errno));
    fileWriter.write(data.data(), static_cast<std::streamsize>(data.size()));
    fileWriter.close();
    // close flushes what write left buffered, so this one test covers both.
    if (fileWriter.fail()) {
        fileWriter.clear();
        throw std::runtime_error("Logger '" + name + "': writing " + path + " failed");
    }
}

std::string Logger::Today() {
    const auto profile = engine::DeviceProfile::Current();
    // The device's offset is added to UTC and the sum is formatted with gmtime_r, so the machine's
    // own time zone plays no part. At 23:30 UTC an offset of 3600 already gives the next day's
    // date; without a profile the offset is 0.
    const std::int64_t offset = profile ? profile->Get("timeZoneOffsetSeconds", std::int64_t{0}) : 0;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) +
                            static_cast<std::time_t>(offset);
    std::tm local{};
    gmtime_r(&now, &local);
    char text[40];
    // tm counts months from 0 and years from 1900, so tm_mon 2 and tm_year 100 print as 03 and
    // 2000.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

}  // namespace FastFileLog
