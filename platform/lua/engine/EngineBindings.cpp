/*
 * Fills a Lua state with the engine's classes and routes the binding layer's log lines to the
 * engine console. RegisterEngine calls one registration function per group of classes on the same
 * state, and the order of those calls matters. InstallConsoleLog takes no state: it only sets a
 * sink on Log, so it does not depend on RegisterEngine having run.
 */
#include "platform/lua/engine/EngineBindings.h"

#include "platform/engine/core/Console.h"
#include "platform/lua/Log.h"
#include "platform/lua/State.h"
#include "platform/lua/engine/EngineClasses.h"

namespace lua {

void RegisterEngine(State& state) {
    using namespace bindings;
    // Bases before the classes deriving from them.
    RegisterObject(state);
    RegisterCollections(state);
    RegisterSceneObject(state);
    RegisterComponent(state);
    RegisterTransform(state);
    RegisterLuaRoutine(state);
    RegisterBehaviour(state);
    RegisterStoredEvents(state);
    RegisterTime(state);
    RegisterApplication(state);
    RegisterScreen(state);
    RegisterDevice(state);
    RegisterRandom(state);
    RegisterConsole(state);
    RegisterStoredSettings(state);
    RegisterAsyncOperation(state);
    // Names Object as its base and is itself the base named by Texture2D, Sprite and Material, so
    // it stays between RegisterObject and those three.
    RegisterAsset(state);
    RegisterTexture2D(state);
    RegisterSprite(state);
    RegisterMaterial(state);
    RegisterResources(state);
    RegisterAssetBundle(state);
    RegisterWebRequest(state);
    RegisterLegacyDownload(state);
    RegisterSceneManager(state);
    RegisterCamera(state);
    RegisterSpriteRenderer(state);
    RegisterRectTransform(state);
    RegisterCanvas(state);
    RegisterGraphic(state);
    RegisterImage(state);
    RegisterText(state);
    RegisterUI(state);
    RegisterSortingGroup(state);
    RegisterColliders(state);
    RegisterColliders2D(state);
    RegisterCollisions(state);
    RegisterPhysics(state);
    RegisterParticleSystem(state);
    RegisterInput(state);
    RegisterPointerEventData(state);
    RegisterColliderPointerTester(state);
    RegisterScrollView(state);
    RegisterButton(state);
    RegisterTween(state);
}

void InstallConsoleLog() {
    Log::SetSink([](Log::Level level, std::string_view line) {
        engine::Console::Write(level == Log::Level::Error ? engine::LogLevel::Error : engine::LogLevel::Info, line);
    });
}

}  // namespace lua
