#include "tests/support/TestHost.h"

#include "platform/engine/Application.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/AppHost.h"
#include "src/AppFramework/DebugLog.h"
#include "src/AppFramework/EngineAppHost.h"
#include "src/AppFramework/FrameworkStartup.h"

namespace testsupport {

namespace {
void ResetFramework() {
    AppFramework::AppConst::ResetToInitialValues();
    AppFramework::DebugLog::Enabled = true;
}
}  // namespace

TestHost::TestHost() {
    ResetFramework();
    engine::Application::Settings settings;
    settings.dataPath = game_.str();
    settings.persistentDataPath = persistent_.str();
    engine::Application::Configure(settings);
    AppFramework::AppHost::Install(std::make_shared<AppFramework::EngineAppHost>());
    AppFramework::StartUp();
    world_ = std::make_unique<engine::World>();
    gameManager_ = world_->CreateObject("GameManager");
}

TestHost::~TestHost() {
    world_.reset();
    AppFramework::DebugLog::SetSink({});
    AppFramework::AppHost::Install(nullptr);
    engine::Application::Reset();
    ResetFramework();
}

std::string TestHost::PersistentPath() const { return persistent_.str(); }

void TestHost::Step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(seconds);
}

}  // namespace testsupport
