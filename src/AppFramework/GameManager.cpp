#include "src/AppFramework/GameManager.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/engine/render/Framebuffer.h"
#include "platform/engine/core/RunFolders.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Strings.h"
#include "platform/engine/assets/Texture2D.h"
#include "src/AppFramework/LuaCallback.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/Util.h"

namespace AppFramework {

void GameManager::Awake() {
    Instanse = this;
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void GameManager::OnResourceInited() {
    LuaManager* lua = LuaManager::Instanse.Get();
    if (!lua) throw std::logic_error("GameManager.OnResourceInited: there is no LuaManager to start");
    lua->InitStart();
    lua->DoFile("Main");
}

void GameManager::CaptureScreen(const std::string& fullpath, lua::Function luafunc) {
    // The old file goes first, so the shot is a delete and a write; a refusal reaches the caller.
    try {
        engine::RunFolders::Check(fullpath, engine::RunFolders::Act::Delete);
        engine::RunFolders::Check(fullpath, engine::RunFolders::Act::Write);
    } catch (const std::runtime_error&) {
        luafunc.Dispose();
        throw;
    }
    StartCoroutine(CaptureScreenRoutine(fullpath, std::move(luafunc)), "CaptureScreen callback for " + fullpath);
}

engine::Routine GameManager::CaptureScreenRoutine(std::string fullpath, lua::Function luafunc) {
    // Disposed however the routine ends: written, failed, or stopped with the component.
    struct DisposeFunction {
        lua::Function& function;
        ~DisposeFunction() { function.Dispose(); }
    } dispose{luafunc};
    std::error_code error;
    std::filesystem::remove(fullpath, error);
    if (error) {
        Util::LogError("CaptureScreen: cannot delete " + fullpath + ": " + error.message());
        co_return;
    }
    co_await engine::WaitForEndOfFrame{};

    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    engine::Texture2D shot(width, height, engine::TextureFormat::RGB24, false);
    shot.ReadPixels(engine::Framebuffer::Screen(),
                    engine::Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    shot.Apply();
    co_await engine::WaitForNextFrame{};

    const std::string extension = engine::AsciiLower(std::filesystem::path(fullpath).extension().string());
    const std::vector<std::uint8_t> bytes = extension == ".jpg" ? shot.EncodeToJPG() : shot.EncodeToPNG();
    std::ofstream out(fullpath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        Util::LogError("CaptureScreen: cannot write " + fullpath);
        co_return;
    }
    CallOnceAndDispose(luafunc);
}

void GameManager::OnDestroy() {
    if (LuaManager* lua = LuaManager::Instanse.Get()) lua->Close();
    Util::Log("~GameManager was destroyed");
    ResourceManager::UnloadUnusedAssets();
}

}  // namespace AppFramework
