/*
 * Checks how GameBegin turns its fields into AppConst settings and how its static Init builds the
 * set of managers. Init finds the object named "GameManager" through AppGameManager and adds the
 * managers to it in a fixed order; each then answers through its static Instanse. The cached
 * manager object and the Instanse handles are static state, so several tests destroy a component
 * and check that the matching static lets go. The last test adds the same components by type name,
 * the way a scene does.
 */
#include "src/AppFramework/GameBegin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Application.h"
#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/GameManager.h"
#include "src/AppFramework/LocationManager.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/ResourceManager.h"
#include "src/AppFramework/NewLuaBinder.h"
#include "src/AppFramework/TimerManager.h"
#include "src/AppFramework/WebRequestManager.h"
#include "tests/support/TestHost.h"

using AppFramework::AppConst;
using AppFramework::GameBegin;
using AppFramework::LocationManager;
using AppFramework::LuaManager;
using AppFramework::GameManager;
using AppFramework::TimerManager;
using AppFramework::WebRequestManager;

namespace {

// Lists the type names by component index. Init's test relies on this being the order in which the
// components were added, with the object's own Transform first.
std::vector<std::string> ComponentNames(const engine::SceneObject& object) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        names.emplace_back(object.GetComponentAt(i).TypeName());
    }
    return names;
}

class GameBeginTest : public testing::Test {
protected:
    testsupport::TestHost host;
    // Declared after host because its initializer creates the object in the host's world; members
    // are initialized in declaration order.
    engine::SceneObject* scene = host.World().CreateObject("Launcher");
};

TEST_F(GameBeginTest, SetAppConfigFillsTheDebugFoldersAndCopiesThreeSettings) {
    auto* begin = scene->AddComponent<GameBegin>();
    begin->LuaPath = "scripts";
    begin->DebugMode = false;
    begin->IsOpenUpdate = true;
    begin->ConfName = "release.json";
    begin->setAppConfig();

    // Each debug folder is the root, the component's folder name and a closing slash, so LuaPath
    // "scripts" gives ".../GameRes/scripts/".
    const std::string root = engine::Application::dataPath() + "/GameRes/";
    EXPECT_EQ(AppConst::DebugLuaDir, root + "scripts/");
    EXPECT_EQ(AppConst::DebugPbDir, root + "pb/");
    EXPECT_EQ(AppConst::DebugResDir, root + "res/");
    EXPECT_FALSE(AppConst::DebugMode);
    EXPECT_TRUE(AppConst::IsOpenUpdate);
    EXPECT_EQ(AppConst::ConfName, "release.json");
    EXPECT_EQ(AppConst::LuaPath, "lua");  // the component's folder names feed the debug folders only
}

TEST_F(GameBeginTest, DefaultsComeFromTheSettingsAtConstruction) {
    // The settings must change before AddComponent, since the component copies them while it is
    // constructed. LuaPath is left alone and shows the plain default.
    AppConst::ConfName = "other.json";
    AppConst::DebugMode = false;
    auto* begin = scene->AddComponent<GameBegin>();
    EXPECT_EQ(begin->ConfName, "other.json");
    EXPECT_FALSE(begin->DebugMode);
    EXPECT_EQ(begin->LuaPath, "lua");
}

TEST_F(GameBeginTest, AppGameManagerIsCachedUntilGameBeginGoes) {
    auto* begin = scene->AddComponent<GameBegin>();
    engine::SceneObject* first = GameBegin::AppGameManager();
    ASSERT_EQ(first, &host.GameManager());
    EXPECT_EQ(GameBegin::AppGameManager(), first);

    // After the rename, a search for "GameManager" would no longer find this object, so getting
    // the same pointer back proves that the cache answered.
    first->SetName("OldManagers");
    EXPECT_EQ(GameBegin::AppGameManager(), first);  // cached: no new search
    // Destroying the GameBegin component drops the cached pointer. The next call searches again
    // and finds the new object, as the old one now has another name.
    host.World().DestroyImmediate(begin);
    engine::SceneObject* second = host.World().CreateObject("GameManager");
    EXPECT_EQ(GameBegin::AppGameManager(), second);
}

TEST_F(GameBeginTest, InitAddsTheManagersInTheirOrder) {
    // The binder is in the world before Init runs, because Init adds LuaManager and the test
    // expects its state to exist straight afterwards.
    scene->AddComponent<AppFramework::NewLuaBinder>();
    scene->AddComponent<GameBegin>();
    GameBegin::Init();
    // Compares the whole list, so a missing, extra or reordered manager fails the test. A manager
    // can rely only on those added before it.
    EXPECT_EQ(ComponentNames(host.GameManager()),
              (std::vector<std::string>{"Transform", "LocationManager", "WebRequestManager", "TimerManager",
                                        "LuaManager", "ResourceManager", "GameManager"}));
    EXPECT_EQ(LocationManager::Instanse.Get(), host.GameManager().GetComponent<LocationManager>());
    EXPECT_EQ(WebRequestManager::Instanse.Get(), host.GameManager().GetComponent<WebRequestManager>());
    EXPECT_EQ(TimerManager::Instanse.Get(), host.GameManager().GetComponent<TimerManager>());
    // ASSERT stops the test here if there is no LuaManager, because a later check calls GetState
    // through Instanse.
    ASSERT_EQ(LuaManager::Instanse.Get(), host.GameManager().GetComponent<LuaManager>());
    EXPECT_EQ(GameManager::Instanse.Get(), host.GameManager().GetComponent<GameManager>());
    EXPECT_NE(LuaManager::Instanse->GetState(), nullptr);  // the state exists once Init has added it
    EXPECT_EQ(AppFramework::ResourceManager::Instanse.Get(),
              host.GameManager().GetComponent<AppFramework::ResourceManager>());
    EXPECT_TRUE(host.Console().Texts(engine::LogLevel::Error).empty());
}

TEST_F(GameBeginTest, InitFailsWithoutAnActiveGameManagerObject) {
    scene->AddComponent<GameBegin>();
    // An inactive object does not count as found, so Init throws and names the object it looked
    // for.
    host.GameManager().SetActive(false);
    try {
        GameBegin::Init();
        FAIL() << "Init went on without a GameManager object";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"GameManager\""), std::string::npos) << error.what();
    }
    // The one component left is the Transform: Init fails before it adds the first manager, so no
    // half-built set remains.
    EXPECT_EQ(host.GameManager().GetComponentCount(), 1u);
}

TEST_F(GameBeginTest, LocationManagerKeepsItsInstanceWhileItLives) {
    auto* manager = host.GameManager().AddComponent<LocationManager>();
    EXPECT_EQ(LocationManager::Instanse.Get(), manager);
    // Instanse must read as null once its component is gone, or later callers would reach a
    // destroyed object.
    host.World().DestroyImmediate(manager);
    EXPECT_EQ(LocationManager::Instanse.Get(), nullptr);
}

}  // namespace

namespace {

TEST(FrameworkComponents, ScenesCanCreateThemByName) {
    testsupport::TestHost host;  // registers them, as the program's start-up does
    engine::SceneObject* object = host.World().CreateObject("FromScene");
    object->AddComponent("NewLuaBinder");  // the binder first, as the first scene carries it
    // The names are added in this order on one object, and each must come back with exactly the
    // type name that was asked for.
    for (const char* name : {"GameBegin", "LocationManager", "WebRequestManager", "TimerManager", "LuaManager",
                             "GameManager", "WWWManager"}) {
        engine::Component* component = object->AddComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->TypeName(), name);
    }
    EXPECT_NE(object->GetComponent<LuaManager>()->GetState(), nullptr);
}

}  // namespace
