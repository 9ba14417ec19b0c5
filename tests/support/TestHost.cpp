/*
 * Sets up the process-wide framework and engine state, builds a world with the frame hooks
 * installed, and undoes it all on destruction. Settings and the application host are put in place
 * before StartUp, and the world is created after it. Lua tests then go through WriteScript,
 * StartLua and RunLua, which finds the running manager through LuaManager's static instance.
 * Because so much of this state is static, two hosts alive at once would overwrite each other's
 * settings.
 */
#include "tests/support/TestHost.h"

#include "platform/engine/atlases/AtlasRegistry.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/timeline/TimelineDirector.h"
#include "platform/engine/tween/TweenRunner.h"
#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/EngineAppHost.h"
#include "src/AppFramework/FastFileLog/LoggerRegistry.h"
#include "src/AppFramework/FrameworkStartup.h"
#include "src/AppFramework/LuaBinder.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/NewLuaBinder.h"

#include <stdexcept>

namespace testsupport {

namespace {
// Runs at both ends of a host's life, so a test neither inherits values left by earlier code nor
// leaves its own behind.
void ResetFramework() {
    AppFramework::AppConst::ResetToInitialValues();
    AppFramework::DebugLog::Enabled = true;
    engine::AtlasRegistry::Reset();
    FastFileLog::LoggerRegistry::Reset();
}
}  // namespace

TestHost::TestHost() {
    ResetFramework();
    engine::Application::Settings settings;
    // Both folders are members and already exist when this body runs.
    settings.dataPath = game_.str();
    settings.persistentDataPath = persistent_.str();
    engine::Application::Configure(settings);
    AppFramework::AppHost::Install(std::make_shared<AppFramework::EngineAppHost>());
    AppFramework::StartUp();
    world_ = std::make_unique<engine::World>();
    // As the program's frame loop does: web requests move forward once per frame.
    world_->AddPhaseHook(engine::FramePhase::BeginFrame, "web requests", [] { engine::WebRequest::PollAll(); });
    // The tweens, and the physics step at each fixed step.
    engine::TweenRunner::Install(*world_);
    engine::AnimationSystem::Install(*world_);
    engine::TimelineDirector::Install(*world_);
    engine::PhysicsScene::Install(*world_);
    engine::InstallEventSystem(*world_);
    gameManager_ = world_->CreateObject("GameManager");
}

TestHost::~TestHost() {
    // The world goes first, while the host, settings and log sink it may use during shutdown are
    // still in place.
    world_.reset();
    AppFramework::DebugLog::SetSink({});
    AppFramework::AppHost::Install(nullptr);
    engine::Application::Reset();
    engine::Screen::Reset();  // the game manager keeps the screen awake
    // Undoes TrustCaFile, and is called even when no file was set.
    engine::WebRequest::ClearTrustedCa();
    ResetFramework();
}

void TestHost::TrustCaFile(const std::string& path) { engine::WebRequest::SetTrustedCaFile(path); }

std::string TestHost::PersistentPath() const { return persistent_.str(); }

void TestHost::Step(float seconds, int frames) {
    // The frames run one after another in this call; a count of zero or less runs none.
    for (int i = 0; i < frames; ++i) world_->Step(seconds);
}

}  // namespace testsupport

namespace testsupport {

std::string TestHost::ScriptFolder() const { return game_.str() + "/GameRes/lua/"; }

void TestHost::WriteScript(const std::string& name, const std::string& source) const {
    // A slash in the name becomes a subfolder: "ui/main" is written to GameRes/lua/ui/main.lua.
    game_.Write("GameRes/lua/" + name + ".lua", source);
}

AppFramework::LuaManager& TestHost::AddLuaHost() {
    // An existing binder is reused, but each call adds another LuaManager to the object.
    if (!AppFramework::LuaBinder::Instance()) world_->CreateObject("Binder")->AddComponent<AppFramework::NewLuaBinder>();
    return *gameManager_->AddComponent<AppFramework::LuaManager>();
}

AppFramework::LuaManager& TestHost::StartLua() {
    // Applies in debug mode only, and a folder the test chose itself is kept.
    if (AppFramework::AppConst::DebugMode && !AppFramework::AppConst::DebugLuaDir) {
        AppFramework::AppConst::DebugLuaDir = ScriptFolder();
    }
    AppFramework::LuaManager& manager = AddLuaHost();
    manager.InitStart();
    return manager;
}

std::vector<lua::Value> TestHost::RunLua(const std::string& chunk) {
    AppFramework::LuaManager* manager = AppFramework::LuaManager::Instanse.Get();
    // Covers both no manager at all and one that has no Lua state yet.
    if (!manager || !manager->GetState()) throw std::logic_error("TestHost::RunLua: no Lua host is running");
    // By Lua's convention the leading "=" makes the rest the chunk name as it stands, so errors
    // read "test:1:".
    return manager->GetState()->DoString(chunk, "=test");
}

}  // namespace testsupport
