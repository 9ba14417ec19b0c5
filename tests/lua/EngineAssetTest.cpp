// Built-in resources, textures, sprites and packs from scripts.
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/assets/Texture2D.h"
#include "tests/lua/EngineFixture.h"

namespace enginetest {
namespace {

// Loads assets from resource files, images, packs and file requests through scripts. Tests prepare
// input in C++, run a script that leaves its results in globals, and read those back with Eval.
// Asynchronous loads and requests finish only as the fixture's world is stepped, with the standard
// frame hooks installed on it beforehand.
class EngineAssetTest : public EngineTest {
protected:
    EngineAssetTest() { engine::InstallStandardFrameHooks(world); }
    // Runs before the base destructor disposes the Lua state. The list of loaded packs outlives a
    // test, so one left behind would upset the count of 1 expected below.
    ~EngineAssetTest() override { engine::AssetBundle::UnloadAllAssetBundles(true); }

    // The pack's bytes as a global Lua string.
    void SetBytes(const char* global, const std::vector<std::uint8_t>& bytes) {
        lua_State* L = state.LuaState();
        // The length is passed explicitly because pack bytes may contain zeros. Lua copies them,
        // so the caller's vector may be a temporary.
        lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
        lua_setglobal(L, global);
    }
};

TEST_F(EngineAssetTest, ResourcesLoadTextAssetsWithTheirRawBytes) {
    game.Write("Resources/lua/Main.lua", "return 42");
    // The explicit length of 4 keeps the zero byte and what follows; without it the string would
    // end after the a.
    game.Write("Resources/data/blob.bytes", std::string("a\0b\xff", 4));
    EXPECT_EQ(Eval<std::string>("Resources.Load('lua/Main.lua').text"), "return 42");
    // The extension may be left out, and the name carries neither folder nor extension.
    EXPECT_EQ(Eval<std::string>("Resources.Load('lua/Main').name"), "Main");
    EXPECT_TRUE(Eval<bool>("Resources.Load('data/blob').bytes == 'a\\0b\\255'"));
    EXPECT_TRUE(Eval<bool>("Resources.Load('nothing/here') == nil"));
    // A path that climbs out of the resource folder raises an error, while an unknown path merely
    // gives nil.
    EXPECT_NE(ErrorOf("Resources.Load('../outside')"), "");
}

TEST_F(EngineAssetTest, TexturesAndSpritesRoundTripThroughScripts) {
    Run(R"(
        tex = Texture2D.New(4, 2)
        tex:SetPixel(1, 0, Color.New(1, 0, 0, 1))
        tex:Apply()
        png = tex:EncodeToPNG()
        copy = Texture2D.New(1, 1)
        ok, reason = copy:LoadImage(png)
        bad, badReason = copy:LoadImage("not an image")
        sprite = Sprite.Create(tex, Rect.New(0, 0, 2, 2), Vector2.New(0.5, 0.5))
    )");
    // A PNG file has the letters PNG in its second to fourth bytes. On success the reason is an
    // empty string, not nil.
    EXPECT_TRUE(Eval<bool>("png:sub(2, 4) == 'PNG' and ok and reason == ''"));
    // LoadImage takes the size from the data, so the 1 by 1 copy has grown to 4 by 2.
    EXPECT_TRUE(Eval<bool>("copy.width == 4 and copy.height == 2 and copy:GetPixel(1, 0) == Color.New(1, 0, 0, 1)"));
    // A failed load returns a reason and leaves the earlier image in place.
    EXPECT_TRUE(Eval<bool>("not bad and #badReason > 0 and copy.width == 4"));
    EXPECT_TRUE(Eval<bool>("rawequal(sprite.texture, tex) and sprite.rect == Rect.New(0, 0, 2, 2)"));
    EXPECT_TRUE(Eval<bool>("tex.format == TextureFormat.RGBA32"));
    EXPECT_NE(ErrorOf("Sprite.Create(tex, Rect.New(0, 0, 9, 9), Vector2.New(0, 0))"), "");
}

TEST_F(EngineAssetTest, PacksGiveAssetsAtOnceOrOnALaterFrame) {
    engine::Texture2D texture(2, 2);
    // The sprite names its texture by the path under which the pack holds it.
    SetBytes("packBytes", engine::AssetBundleBuilder("ui.pack")
                              .AddText("texts/hello.txt", "hi there")
                              .AddTexture("images/icon.png", texture)
                              .AddSprite("images/icon_sprite", "images/icon.png", {0, 0, 2, 2})
                              .Build());
    SetBytes("junk", std::vector<std::uint8_t>{1, 2, 3});
    Run(R"(
        pack = AssetBundle.LoadFromMemory(packBytes)
        hello = pack:LoadAsset("hello", TextAsset)
        icon = pack:LoadAsset("icon.png", Texture2D)
        names = pack:GetAllAssetNames()
        nothing, why = AssetBundle.LoadFromMemory(junk)
    )");
    EXPECT_EQ(Eval<std::string>("hello.text"), "hi there");
    // Loading the sprite reuses the texture already loaded as icon, so both reach Lua as the same
    // userdata.
    EXPECT_TRUE(Eval<bool>("icon.width == 2 and rawequal(pack:LoadAsset('icon_sprite', Sprite).texture, icon)"));
    EXPECT_EQ(Eval<std::vector<std::string>>("names"),
              (std::vector<std::string>{"texts/hello.txt", "images/icon.png", "images/icon_sprite"}));
    EXPECT_TRUE(Eval<bool>("nothing == nil and #why > 0 and pack.name == 'ui.pack'"));
    EXPECT_TRUE(Eval<bool>("#AssetBundle.GetAllLoadedAssetBundles() == 1"));
    // The type argument must be an asset class: Vector3 is a value type, and SceneObject is a
    // class but no asset.
    EXPECT_NE(ErrorOf("pack:LoadAsset('hello', Vector3)"), "");
    EXPECT_NE(ErrorOf("pack:LoadAsset('hello', SceneObject)").find("is not a kind of asset"), std::string::npos);

    // The routine runs up to its yield inside StartCoroutine, at frame 0, so it logs false first.
    // It resumes in frame 1 with the asset ready.
    Run(R"(
        log = {}
        runner = SceneObject.New("loader"):AddComponent("Probe")
        runner:StartCoroutine(function()
            local request = pack:LoadAssetAsync("hello")
            log[#log + 1] = tostring(request.isDone)
            coroutine.yield(request)
            log[#log + 1] = request.asset.text .. " " .. Time.frameCount
        end)
    )");
    Step(0.1f, 3);
    EXPECT_EQ(Eval<std::vector<std::string>>("log"), (std::vector<std::string>{"false", "hi there 1"}));

    Run("pack:Unload(true)");
    // Unload(true) destroys the loaded assets as well, so the variable hello still exists but
    // indexing it fails as on nil.
    EXPECT_EQ(ErrorOf("return hello.text"), "attempt to index text on a nil value");
    EXPECT_NE(ErrorOf("pack:LoadAsset('hello')"), "");
}

TEST_F(EngineAssetTest, AFileRequestCompletesOnALaterFrame) {
    auto file = game.Write("StreamingAssets/config.json", R"({"main_version": "3"})");
    Run("url = 'file://" + file.string() + "'");
    Run(R"(
        request = WebRequest.Get(url)
        request:SendWebRequest()
        missing = WebRequest.Get(url .. ".none"):SendWebRequest()
        doneAtOnce = request.isDone
    )");
    EXPECT_FALSE(Eval<bool>("doneAtOnce"));
    // One frame completes both the good request and the one for a missing file.
    Step(0.1f);
    EXPECT_TRUE(Eval<bool>("request.isDone and request.responseCode == 200 and request.error == ''"));
    EXPECT_EQ(Eval<std::string>("request.downloadHandler.text"), R"({"main_version": "3"})");
    EXPECT_TRUE(Eval<bool>("request.result == WebRequest.Result.Success"));
    EXPECT_TRUE(Eval<bool>("missing.isDone and missing.error ~= '' and missing.result ~= WebRequest.Result.Success"));
    Run("request:Dispose()");
    // A disposed request raises an error both on reading its handler and on sending it again.
    EXPECT_NE(ErrorOf("return request.downloadHandler"), "");
    EXPECT_NE(ErrorOf("request:SendWebRequest()"), "");

    // A routine waits for a request it sent.
    Run(R"(
        got = nil
        SceneObject.New("net"):AddComponent("Probe"):StartCoroutine(function()
            local r = WebRequest.Get(url)
            coroutine.yield(r:SendWebRequest())
            got = r.downloadHandler.text
        end)
    )");
    Step(0.1f, 2);
    EXPECT_EQ(Eval<std::string>("got"), R"({"main_version": "3"})");
}

}  // namespace
}  // namespace enginetest
