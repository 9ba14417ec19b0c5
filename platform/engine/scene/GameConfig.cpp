/*
 * Reads game.json into a GameConfig, with checks that turn bad input into a std::runtime_error
 * naming its origin. Load checks the folder and hands the text to Parse, which keeps the whole
 * document in raw_ and then reads the known keys from it. The order matters for the device
 * profile: it is replaced as a whole first, and the screen size is written over it afterwards.
 * Keys nobody here knows are gathered at the end and only warned about.
 */
#include "platform/engine/scene/GameConfig.h"

#include "platform/engine/core/Console.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/JsonText.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The keys of game.json some reader knows; "settings" is the framework's.
constexpr std::array knownKeys{"name",        "identifier",    "version", "company", "firstScene",
                               "development", "deviceProfile", "screen",  "settings"};
constexpr std::array screenKeys{"width", "height"};

// Looks at the direct members of one object only, so what lies inside "settings" is not reported.
// The prefix makes a nested key readable, as in 'screen.widht'.
template <std::size_t N>
void AddUnknown(const Json& object, const std::array<const char*, N>& known, const std::string& prefix,
                std::vector<std::string>& unknown) {
    for (const auto& item : object.items()) {
        if (std::none_of(known.begin(), known.end(), [&](const char* key) { return item.key() == key; })) {
            unknown.push_back(prefix + item.key());
        }
    }
}

// One warning per file for every key nothing reads: the keys stay, but a typo must not pass silently.
void WarnUnknown(const std::string& where, const std::vector<std::string>& keys, const std::string& what,
                 const char* keptFor) {
    if (keys.empty()) return;
    std::string list;
    // Keys a and b become 'a', 'b'; the comma is put before every key but the first.
    for (const std::string& key : keys) list += (list.empty() ? "'" : ", '") + key + "'";
    Console::LogWarning(where + ": unknown " + what + (keys.size() > 1 ? "s " : " ") + list + " (misspelt? kept for " +
                        keptFor + ")");
}

}  // namespace

GameConfig GameConfig::Load(const fs::path& folder) {
    // With an error code these checks return false on a file system failure instead of throwing,
    // so such a failure also ends in one of the messages below.
    std::error_code error;
    if (!fs::exists(folder, error)) throw std::runtime_error("game folder '" + folder.string() + "' does not exist");
    if (!fs::is_directory(folder, error)) throw std::runtime_error("'" + folder.string() + "' is not a game folder");
    const fs::path file = folder / "game.json";
    if (!fs::is_regular_file(file, error)) {
        throw std::runtime_error("'" + folder.string() + "' is not a game folder: it has no game.json");
    }
    return Parse(ReadFileText(file), folder, file.string());
}

GameConfig GameConfig::Parse(std::string_view text, const fs::path& folder, const std::string& origin) {
    GameConfig config;
    config.folder = folder;
    config.raw_ = ParseJsonText(text, origin);
    // Refers into config.raw_, as do the iterators and pointers taken below, so raw_ must not be
    // reassigned while parsing.
    const Json& root = config.raw_;
    if (!root.is_object()) throw std::runtime_error(origin + ": must be a JSON object");
    auto fail = [&](const std::string& message) -> void { throw std::runtime_error(origin + ": " + message); };
    auto member = [&](const Json& in, const char* key, bool (Json::*is)() const noexcept, const char* expected,
                      const std::string& prefix = "") -> const Json* {
        auto found = in.find(key);
        // An absent key gives null and the caller keeps its default. A key present with the value
        // null is not absent: it fails the type check below.
        if (found == in.end()) return nullptr;
        if (!((*found).*is)()) fail("'" + prefix + key + "' must be " + expected + ", not " + JsonTypeName(*found));
        return &*found;
    };
    auto readText = [&](const char* key, std::string& out) {
        if (const Json* value = member(root, key, &Json::is_string, "a text")) out = value->get<std::string>();
    };
    readText("name", config.name);
    readText("identifier", config.identifier);
    readText("version", config.version);
    readText("company", config.company);
    readText("firstScene", config.firstScene);
    // firstScene has no default, so a missing key and an empty text both end here.
    if (config.firstScene.empty()) fail("'firstScene' must name the scene to open first");
    if (const Json* value = member(root, "development", &Json::is_boolean, "a boolean")) {
        config.developmentBuild = value->get<bool>();
    }

    std::string profileOrigin;
    if (auto found = root.find("deviceProfile"); found != root.end()) {
        try {
            if (found->is_object()) {
                // The inline object is turned back into text for DeviceProfile::Parse, and
                // profileOrigin records where later warnings should point.
                config.profile = DeviceProfile::Parse(found->dump());
                profileOrigin = origin + ": deviceProfile";
            } else if (found->is_string()) {
                const fs::path file = folder / found->get<std::string>();
                std::error_code error;
                if (!fs::is_regular_file(file, error)) fail("the device profile file '" + file.string() + "' does not exist");
                config.profile = DeviceProfile::LoadFile(file);
                profileOrigin = file.string();
            } else {
                fail(std::string("'deviceProfile' must be an object or a file name, not ") + JsonTypeName(*found));
            }
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // Errors raised by fail inside this block already begin with the origin and pass
            // unchanged. Others gain a prefix: "bad value" from the profile becomes "<origin>:
            // deviceProfile: bad value".
            if (message.rfind(origin, 0) == 0) throw;
            fail("deviceProfile: " + message);
        }
    }
    if (const Json* screen = member(root, "screen", &Json::is_object, "an object")) {
        for (const char* key : {"width", "height"}) {
            // A fraction such as 1080.5 is refused here as no integer; the range check below then
            // allows 1 to 100000.
            const Json* value = member(*screen, key, &Json::is_number_integer, "an integer", "screen.");
            if (!value) continue;
            const auto pixels = value->get<std::int64_t>();
            if (pixels <= 0 || pixels > 100000) fail("'screen." + std::string(key) + "' must be a positive size, not " + value->dump());
            // Must follow the profile block, whose assignment replaces the whole profile and would
            // drop a size set earlier. A dimension left out keeps the profile's value.
            config.profile.Set(std::string(key) == "width" ? "screenWidth" : "screenHeight", pixels);
        }
    }

    std::vector<std::string> unknown;
    AddUnknown(root, knownKeys, "", unknown);
    // A "screen" that is no object has already failed above, so its members can be listed here.
    if (auto screen = root.find("screen"); screen != root.end()) AddUnknown(*screen, screenKeys, "screen.", unknown);
    WarnUnknown(origin, unknown, "key", "other readers");
    // The origin is empty when the file has no "deviceProfile", and then there are no profile keys
    // to report.
    if (!profileOrigin.empty()) WarnUnknown(profileOrigin, config.profile.UnknownKeys(), "device profile key", "the stand-ins");
    return config;
}

}  // namespace engine
