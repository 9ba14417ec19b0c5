#pragma once
// What first-launch extraction leaves behind, done the plain way and written from the readers'
// side only: reads the packaged folder's md5 list and file list, copies every listed file into
// the data folder and sets AppConst's path maps and usexor as the path-map loading does. Tests use
// it to check the pack tool's output against its readers and to give loaders a data folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct InstalledGame {
    std::map<std::string, std::string> path2md5;  // empty without an md5 list
    bool usexor = false;
    // Field 0 -> field 1 of every "files.txt" line, in file order.
    std::vector<std::pair<std::string, std::string>> listed;
};

// The first scene of a game that launches as a real one does: the start-up components
// (NewLuaBinder, GameBegin with DebugMode), the "GameManager" object, the dispatch-queue drainer
// and the launcher Main (check_unzip as given) with its loading screen beside it.
std::string LaunchScene(bool debugMode = false, bool checkUnzip = true, bool linkGameBegin = true);

// Throws std::runtime_error for anything a reader would refuse (a list line without "|", a
// listed file that is missing, an md5 list without its "usexor" line).
InstalledGame InstallPackaged(const std::filesystem::path& packaged, const std::filesystem::path& dataFolder);

}  // namespace testsupport
