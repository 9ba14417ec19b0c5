#pragma once
// A game folder's "game.json": who the game is, the phone it runs on and its first scene
// (README, "The game folder"). Keys other subsystems own stay readable through raw().
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/core/DeviceProfile.h"

namespace engine {

class GameConfig {
public:
    std::filesystem::path folder;
    std::string name = "game";
    std::string identifier = "com.gamehost.game";
    std::string version = "1.0";
    std::string company = "gamehost";
    bool developmentBuild = false;
    // Defaults, overlaid with "deviceProfile" and the "screen" size.
    DeviceProfile profile;
    std::string firstScene;

    // Reads GAME_DIR/game.json. std::runtime_error naming the folder or file for a missing
    // folder, a missing or malformed game.json, a key of the wrong type or a bad device profile.
    static GameConfig Load(const std::filesystem::path& folder);
    // `origin` names the text in errors; a profile given by file name is read relative to folder.
    static GameConfig Parse(std::string_view text, const std::filesystem::path& folder, const std::string& origin);

    const nlohmann::ordered_json& raw() const { return raw_; }

private:
    nlohmann::ordered_json raw_;
};

}  // namespace engine
