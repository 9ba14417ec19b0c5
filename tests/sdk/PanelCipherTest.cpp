// HomeScreen's debug panel wiring and the scripts' text cipher, the cipher also against the
// openssl command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/input/PointerScript.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/StoredSettings.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Button.h"
#include "src/AppFramework/Util.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/BackendServer.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

namespace sdktest {
namespace {

using AppFramework::Util;
using MySdk::HomeScreen;
using testsupport::HexOf;
using services::AdMediation;
using Texts = std::vector<std::string>;

// A scene with HomeScreen and, when asked, its panel: the eight buttons in a row along the
// bottom of the screen, 50 pixels apart, and the status and error texts.
class Panel : public SdkFixture {
protected:
    Panel() {
        engine::EngineComponents::Register();
        AddDrainer();
        engine::StoredSettings::DeleteAll();
    }
    ~Panel() override { engine::StoredSettings::DeleteAll(); }
    AdMediation& Ads() { return AdMediation::Of(host.World()); }

    static constexpr std::string_view kButtons[] = {"showInterstitialButton", "showRewardedButton", "showRewardedInterstitialButton",
                                               "showBannerButton",       "showMRecButton",     "mediationDebuggerButton",
                                               "resetInitButton",        "nextButton"};

    // backendHost, when named, is the host HomeScreen's requests go to.
    HomeScreen& Load(bool withPanel, const std::string& backendHost = "") {
        std::string buttons, fields;
        for (std::size_t i = 0; i < std::size(kButtons); ++i) {
            const std::string name(kButtons[i]);
            buttons += std::string(i ? "," : "") + R"({"name": ")" + name + R"(", "id": ")" + name +
                       R"(", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                       "pivot": [0, 0], "sizeDelta": [40, 40], "anchoredPosition": [)" + std::to_string(i * 50) +
                       R"(, 0]}}, {"type": "Image"}, {"type": "Button"}]})";
            if (withPanel) fields += R"(, ")" + name + R"(": ")" + name + R"(")";
        }
        if (withPanel) fields += R"(, "interstitialStatusText": "status", "errorText": "error")";
        if (!backendHost.empty())
            fields += R"(, "host": ")" + backendHost + R"(", "AdjustConfigId": ")" + testsupport::BackendServer::kConfigId + R"(")";
        host.Game().Write("scenes/Panel.json", R"({"objects": [
            {"name": "ui", "components": [{"type": "Canvas"}], "children": [)" + buttons + R"(]},
            {"name": "status", "id": "status", "components": [{"type": "Text"}]},
            {"name": "error", "id": "error", "components": [{"type": "Text"}]},
            {"name": "Home", "components": [{"type": "HomeScreen", "fields": {"InterstitialAdUnitId": "i",
                "RewardedAdUnitId": "r", "BannerAdUnitId": "b", "MRecAdUnitId": "m")" + fields + R"(}}]}
        ]})");
        for (auto id : {services::Attribution::Id::Adid, services::Attribution::Id::GoogleAdId, services::Attribution::Id::Idfa})
            services::Attribution::Of(host.World()).SetId(id, std::nullopt);
        scenes.LoadScene("Panel", engine::LoadSceneMode::Additive);
        for (int i = 0; i < 4; ++i) {
            Ads().Flush();
            services::Attribution::Of(host.World()).Flush();
            host.Step();
        }
        Ads().ClearCalls();
        return *host.World().Find("Home")->GetComponent<HomeScreen>();
    }
    // A press and release on the button's middle, through the event system.
    void Tap(const std::string& button) {
        const auto at = std::find(std::begin(kButtons), std::end(kButtons), button) - std::begin(kButtons);
        engine::PointerScript script;
        const std::int64_t next = host.World().GetClock().frameCount() + 1;
        script.Press(next, {static_cast<float>(at * 50 + 20), 20});
        script.Release(next + 1);
        host.Events().Play(script);
        host.Step();
        host.Step();
    }
    std::string TextOf(const char* object) { return host.World().Find(object)->GetComponent<engine::Text>()->text(); }

    engine::SceneManager scenes{host.World()};
};

TEST_F(Panel, ButtonsCallTheirOperations) {
    HomeScreen& home = Load(true);
    struct Click {
        const char* button;
        Texts calls;
    };
    // In the wiring's order, each toggle twice; the rewarded-interstitial button is bound to nothing.
    const std::vector<Click> clicks = {
        {"showInterstitialButton", {"ShowInterstitial(i, , )"}},
        {"showRewardedButton", {"ShowRewardedAd(r, , )"}},
        {"showRewardedInterstitialButton", {}},
        {"showBannerButton", {"ShowBanner(b)"}},
        {"showBannerButton", {"HideBanner(b)"}},
        {"showMRecButton", {"ShowMRec(m)"}},
        {"showMRecButton", {"HideMRec(m)"}},
        {"mediationDebuggerButton", {"ShowMediationDebugger()"}},
        {"resetInitButton", {}},
        {"nextButton", {}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.button);
        Ads().ClearCalls();
        Tap(c.button);
        Ads().Flush();
        EXPECT_EQ(Ads().Calls(), c.calls);
        if (std::string(c.button) == "showInterstitialButton") EXPECT_EQ(TextOf("status"), "Showing");
        if (std::string(c.button) == "resetInitButton") {
            EXPECT_EQ(TextOf("error"), HomeScreen::kRefusal);
            EXPECT_EQ(home.InitRequestCounter(), 1);
        }
    }
}

// The next button starts a risk check (1002) at once, in a new generation.
TEST_F(Panel, NextButtonAsksTheBackend) {
    using namespace std::chrono_literals;
    testsupport::BackendServer backend;
    host.TrustCaFile(backend.caFile());
    backend.Answers("1002", {testsupport::BackendServer::Json(R"({"code":0,"data":{}})")});
    HomeScreen& home = Load(true, backend.host());
    HomeScreen::uid = 42;
    HomeScreen::token = "tk";
    const int generation = home.InitRequestCounter();
    Tap("nextButton");
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (backend.RequestsOf("1002").empty() && std::chrono::steady_clock::now() < until) {
        host.Step();
        backend.server.WaitForRequests(backend.server.RequestCount() + 1, 20ms);
    }
    const auto checks = backend.RequestsOf("1002");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].method, "GET");
    EXPECT_EQ(checks[0].query.rfind("uid=42&token=tk&timestamp=", 0), 0u) << checks[0].query;
    EXPECT_EQ(home.InitRequestCounter(), generation + 1);
}

TEST_F(Panel, NoPanelWiresNothing) {
    HomeScreen& home = Load(false);
    for (std::string_view button : kButtons) Tap(std::string(button));
    EXPECT_TRUE(Ads().Calls().empty());
    EXPECT_EQ(home.InitRequestCounter(), 0);
    Run("local h = HomeScreen.Instanse "
        "h:show_deviceText('a') h:show_requestText('a') h:show_responsetText('a') h:show_errorText('a') "
        "h:show_interstitialStatusText('a') h:show_rewardedStatusText('a') h:show_rewardedInterstitialStatusText('a')");
    EXPECT_EQ(TextOf("status"), "");
    EXPECT_EQ(TextOf("error"), "");
    EXPECT_TRUE(Eval<bool>("HomeScreen.Instanse.showBannerButton == nil"));
}

// --- the cipher ---

class Cipher : public SdkFixture {};

TEST_F(Cipher, RoundTrips) {
    const std::string cut = std::string(31, 'k') + "\xC3\xA9";  // é cut at byte 32
    const Texts keys = {"", "0123456789abcdef", std::string(32, 'k'), std::string(33, 'k'), cut};
    const Texts plains = {"", "hello, world", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x98\x80", std::string(100, 'x')};
    for (const auto& key : keys) {
        for (const auto& plain : plains) {
            SCOPED_TRACE(key + " / " + plain);
            const std::string cipher = HomeScreen::Encrypt(plain, key);
            EXPECT_EQ(HomeScreen::Decrypt(cipher, key), plain);
            const std::size_t bytes = 16 + (plain.size() / 16 + 1) * 16;
            EXPECT_EQ(cipher.size(), (bytes + 2) / 3 * 4);
        }
    }
    EXPECT_EQ(HomeScreen::Encrypt("", "k").size(), 44u);
    // The key beyond its 32nd byte does not count; a cut character keeps its first byte.
    EXPECT_EQ(HomeScreen::Decrypt(HomeScreen::Encrypt("a", std::string(32, 'k') + "zz"), std::string(32, 'k')), "a");
    // "é" and "è" share their first byte, the key's 32nd.
    EXPECT_EQ(HomeScreen::Decrypt(HomeScreen::Encrypt("a", cut), std::string(31, 'k') + "\xC3\xA8"), "a");
    const std::string once = HomeScreen::Encrypt("same", "key");
    EXPECT_NE(once, HomeScreen::Encrypt("same", "key"));
    // A 16-byte key is zero-extended, not stretched.
    EXPECT_EQ(HomeScreen::Decrypt(HomeScreen::Encrypt("b", "0123456789abcdef"), std::string("0123456789abcdef") + std::string(16, '\0')),
              "b");
}

TEST_F(Cipher, ThroughLua) {
    EXPECT_EQ(Eval<std::string>("HomeScreen.Decrypt(HomeScreen.Encrypt('text', 'key'), 'key')"), "text");
    EXPECT_NE(ErrorOf("HomeScreen.Decrypt('!!', 'key')").find("not valid Base64"), std::string::npos);
}

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// The key text's 32 key bytes, zero-filled.
std::vector<std::uint8_t> KeyBytes(const std::string& key) {
    std::vector<std::uint8_t> bytes(32, 0);
    std::copy(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(key.size(), 32)), bytes.begin());
    return bytes;
}

const std::vector<std::uint8_t> kFixedIv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The command line's encryption of the bytes under the key text with a fixed IV, in our form
// (Base64 of the IV and the cipher text), so a case gives the same text on every run.
std::string OpensslCipherText(const testsupport::TempFolder& folder, const std::string& plain, const std::string& key) {
    folder.Write("p.bin", plain);
    const std::string cipher = RunCommand("openssl enc -aes-256-cbc -K " + HexOf(KeyBytes(key)) + " -iv " + HexOf(kFixedIv) +
                                          " -in " + (folder.path() / "p.bin").string());
    std::vector<std::uint8_t> whole = kFixedIv;
    whole.insert(whole.end(), cipher.begin(), cipher.end());
    return Util::LuaByteBuffer2Base64String(whole);
}

TEST_F(Cipher, Failures) {
    testsupport::TempFolder folder;
    // Made with a fixed IV: under a random one a wrong key would verify now and then by chance.
    const std::string good = OpensslCipherText(folder, "a secret text", "right key");
    ASSERT_EQ(HomeScreen::Decrypt(good, "right key"), "a secret text");
    const auto bytes = Util::Base64String2LuaByteBuffer(good).buffer;
    struct Case {
        const char* name;
        std::string text;
        std::string key;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"BadBase64", "not*base64", "right key", "not valid Base64"},
        {"FifteenBytes", Util::LuaByteBuffer2Base64String(std::vector<std::uint8_t>(15, 1)), "right key", "shorter than"},
        // An IV and no block is refused, not read as "": every cipher text has a padded block.
        {"IvOnly", Util::LuaByteBuffer2Base64String(std::vector<std::uint8_t>(16, 1)), "right key", "shorter than"},
        {"WrongKey", good, "wrong key", "padding does not verify"},
        {"NotWholeBlock", Util::LuaByteBuffer2Base64String(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)), "right key",
         "padding does not verify"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            HomeScreen::Decrypt(c.text, c.key);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(Cipher, MatchesOpensslCommand) {
    testsupport::TempFolder folder;
    const std::string key = "interop key";
    const auto keyBytes = KeyBytes(key);
    const std::string plain = "caf\xC3\xA9 au lait, twice over";
    // Ours to theirs.
    const auto ours = Util::Base64String2LuaByteBuffer(HomeScreen::Encrypt(plain, key)).buffer;
    const std::vector<std::uint8_t> iv(ours.begin(), ours.begin() + 16);
    {
        std::ofstream file(folder.path() / "c.bin", std::ios::binary);
        file.write(reinterpret_cast<const char*>(ours.data() + 16), static_cast<std::streamsize>(ours.size() - 16));
    }
    EXPECT_EQ(RunCommand("openssl enc -d -aes-256-cbc -K " + HexOf(keyBytes) + " -iv " + HexOf(iv) + " -in " +
                         (folder.path() / "c.bin").string()),
              plain);
    // Theirs to ours: a leading byte-order mark is dropped (only a leading one), and bytes that
    // are not UTF-8 become U+FFFD.
    struct Case {
        std::string theirs;
        std::string ours;
    };
    const Case cases[] = {
        {plain, plain},
        {"\xEF\xBB\xBF" + plain, plain},
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        {"ok \xFF\xC3(", "ok \xEF\xBF\xBD\xEF\xBF\xBD("},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theirs);
        EXPECT_EQ(HomeScreen::Decrypt(OpensslCipherText(folder, c.theirs, key), key), c.ours);
    }
    EXPECT_EQ(Util::Base64String2LuaByteBuffer(OpensslCipherText(folder, "", key)).buffer.size(), 32u);
}

}  // namespace
}  // namespace sdktest
