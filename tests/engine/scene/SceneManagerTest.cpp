/*
 * Checks the scene manager's bookkeeping around loads and unloads: which scenes count as loaded or
 * active, which objects survive, and in what order hooks and listeners run. Synchronous loads take
 * effect within the call, while asynchronous ones advance only through world.Step. Two records are
 * compared: the probe log for hooks on objects, and the fixture's events list for the loaded and
 * unloaded notifications.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneFixture.h"

using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneObject;
using enginetest::SceneFixture;
using Log = std::vector<std::string>;

namespace {

constexpr float kFrame = 0.02f;

// Loads the scene named in "next" from its first Update.
class SceneSwitcher : public engine::Behaviour {
public:
    std::string next;
    // The log entry comes first because the load may destroy the object this behaviour sits on;
    // nothing here touches a member after LoadScene returns. An empty next only logs.
    void Update() override {
        enginetest::ProbeLog().push_back(GetSceneObject().GetName() + ":Update");
        if (!next.empty()) engine::SceneManager::Current().LoadScene(next);
    }
};

class SceneManagement : public SceneFixture {
protected:
    // Each of A, B and C holds one root named after its scene with a Probe on it, so a log entry
    // such as "B:OnDestroy" tells which scene it came from. The listeners are added before any
    // load, so events covers the whole test.
    SceneManagement() {
        engine::ComponentRegistry::Register<SceneSwitcher>("SceneSwitcher").Field("next", &SceneSwitcher::next);
        for (const char* name : {"A", "B", "C"}) {
            WriteScene(name, std::string(R"({"objects": [{"name": ")") + name +
                                 R"(", "components": [{"type": "Probe"}]}]})");
        }
        scenes.AddSceneLoaded([this](const Scene& scene, LoadSceneMode mode) {
            // The text is built while the listener runs, so the list does not depend on the Scene
            // afterwards.
            events.push_back("loaded " + scene.name + " " + engine::ToString(mode));
        });
        scenes.AddSceneUnloaded([this](const Scene& scene) { events.push_back("unloaded " + scene.name); });
    }
    Log events;
};

TEST_F(SceneManagement, SingleReplacesEverythingButKeptObjectsAdditiveAdds) {
    const Scene a = scenes.LoadScene("A");
    const Scene b = scenes.LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.GetActiveScene(), a) << "an additive load leaves the active scene";
    EXPECT_EQ(scenes.GetSceneAt(1), b);
    EXPECT_EQ(scenes.GetSceneByName("B"), b);
    EXPECT_EQ(scenes.GetSceneAt(1).path, ScenePath("B"));
    EXPECT_EQ(scenes.GetRootObjects(b), std::vector<SceneObject*>{world.Find("B")});
    EXPECT_THROW(scenes.GetSceneAt(2), std::out_of_range);

    // A's object leaves the fate of its scene: the next Single load unloads scene A, yet its probe
    // logs no OnDestroy.
    engine::DontDestroyOnLoad(world.Find("A"));
    // Belongs to no scene file, yet the Single load removes it too. It carries no Probe, so only
    // the Find below can show that.
    world.CreateObject("MadeAtRuntime");
    // Lets the pending Start hooks run now, so that the log taken after the next load holds
    // nothing but the load's own hooks.
    world.Step(kFrame);
    TakeLog();

    const Scene c = scenes.LoadScene("C");
    // The old objects are destroyed before the new ones wake, so an Awake in C cannot find
    // anything of B.
    EXPECT_EQ(TakeLog(), (Log{"B:OnDestroy", "C:Awake", "C:OnEnable"}));
    EXPECT_NE(world.Find("A"), nullptr) << "kept across loads";
    EXPECT_EQ(world.Find("MadeAtRuntime"), nullptr);
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene(), c);
    EXPECT_FALSE(scenes.IsLoaded(a));
    EXPECT_FALSE(scenes.GetSceneByName("A").IsValid());
    // Scene A is reported as unloaded even though its only object lives on, and both unloads come
    // before the load of C is announced.
    EXPECT_EQ(events, (Log{"loaded A Single", "loaded B Additive", "unloaded A", "unloaded B", "loaded C Single"}));
}

TEST_F(SceneManagement, UnloadSceneDestroysOnlyItsObjects) {
    scenes.LoadScene("A");
    scenes.LoadScene("B", LoadSceneMode::Additive);
    TakeLog();
    EXPECT_TRUE(scenes.UnloadScene("B"));
    // Once unloaded, the name matches no loaded scene, and the call answers false instead of
    // throwing.
    EXPECT_FALSE(scenes.UnloadScene("B"));
    EXPECT_EQ(TakeLog(), Log{"B:OnDestroy"});
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_NE(world.Find("A"), nullptr);
}

// The load happens in the middle of the update pass. Menu updates first and replaces the scene, so
// Later is gone before its turn. B wakes inside the call, but its Start has to wait for the next
// Step.
TEST_F(SceneManagement, ASceneLoadedFromAnUpdateReplacesTheCallersScene) {
    WriteScene("Menu", R"({"objects": [{"name": "Menu", "components": [{"type": "SceneSwitcher", "fields": {"next": "B"}}]},
                                       {"name": "Later", "components": [{"type": "SceneSwitcher"}]}]})");
    scenes.LoadScene("Menu");
    world.Step(kFrame);
    EXPECT_EQ(TakeLog(), (Log{"Menu:Update", "B:Awake", "B:OnEnable"})) << "the destroyed Later gets no Update";
    EXPECT_EQ(world.Find("Menu"), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(TakeLog(), Log{"B:Start"});
    EXPECT_EQ(scenes.GetActiveScene().name, "B");
}

TEST_F(SceneManagement, AsyncLoadCompletesOnALaterFrameWithProgress) {
    scenes.LoadScene("A");
    TakeLog();
    auto operation = scenes.LoadSceneAsync("B");
    int completions = 0;
    operation->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(operation->progress(), 0.0f);

    world.Step(kFrame);
    EXPECT_FALSE(operation->isDone());
    // The first frame stops at 0.9 with nothing built: B cannot be found and A still gets its
    // Start. The swap takes place on the second frame.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_NE(world.Find("A"), nullptr);
    EXPECT_EQ(TakeLog(), Log{"A:Start"});

    world.Step(kFrame);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(operation->scene(), scenes.GetActiveScene());
    EXPECT_EQ(world.Find("A"), nullptr);
    // Unlike a scene loaded from an Update, B gets its Start in the very Step that builds it,
    // because the asynchronous swap comes before that frame's starts.
    EXPECT_EQ(TakeLog(), (Log{"A:OnDestroy", "B:Awake", "B:OnEnable", "B:Start"})) << "built before the frame's starts";
}

TEST_F(SceneManagement, AsyncLoadWaitsForActivationAndLoadsRunInCallOrder) {
    auto first = scenes.LoadSceneAsync("A");
    auto second = scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
    // Holds the first load at 0.9 however many frames pass, and the queued second load with it,
    // which has not even begun at 0.0.
    first->SetAllowSceneActivation(false);
    for (int i = 0; i < 4; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(first->progress(), 0.9f);
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(second->progress(), 0.0f) << "a later load waits for the one before";
    first->SetAllowSceneActivation(true);
    world.Step(kFrame);
    EXPECT_TRUE(first->isDone());
    // The second load needs two frames of its own, one to reach 0.9 and one to build, just like a
    // load with nothing ahead of it.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(events, (Log{"loaded A Single", "loaded B Additive"}));
    EXPECT_EQ(scenes.sceneCount(), 2);
}

TEST_F(SceneManagement, AsyncFailuresAreLoggedAndEndTheOperation) {
    scenes.LoadScene("A");
    auto missing = scenes.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->isDone()) << "an unknown name fails at once";
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("scene 'Nowhere' not found"), std::string::npos);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "scene 'Nowhere' not found"));

    // This scene exists, so the call itself does not fail. The unknown component comes to light
    // only while the queue is processed in later frames.
    WriteScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    auto broken = scenes.LoadSceneAsync("Broken");
    auto after = scenes.LoadSceneAsync("B", LoadSceneMode::Additive);
    // The bound of four frames turns an operation that never ends into a failed expectation
    // instead of an endless loop.
    for (int i = 0; i < 4 && !broken->isDone(); ++i) world.Step(kFrame);
    EXPECT_TRUE(broken->failed());
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "object 'X': unknown component 'Nope'"));
    EXPECT_NE(world.Find("A"), nullptr) << "the loaded scene stays";
    for (int i = 0; i < 4 && !after->isDone(); ++i) world.Step(kFrame);
    EXPECT_FALSE(after->failed()) << "the queue goes on after a failure";
}

TEST_F(SceneManagement, ProvidersServeScenesTheFolderLacks) {
    auto id = scenes.AddSceneProvider([](std::string_view name) -> std::optional<engine::SceneManager::Source> {
        // The provider also answers for "A", which exists in the folder. That overlap is what lets
        // the second load show which source wins; for other names nullopt means it has no such
        // scene.
        if (name != "Packed" && name != "A") return std::nullopt;
        return engine::SceneManager::Source{"pack:" + std::string(name),
                                            R"({"objects": [{"name": "FromPack"}]})"};
    });
    EXPECT_EQ(scenes.LoadScene("Packed").path, "pack:Packed");
    EXPECT_NE(world.Find("FromPack"), nullptr);
    EXPECT_EQ(scenes.LoadScene("A").path, ScenePath("A")) << "the game folder comes first";
    scenes.RemoveSceneProvider(id);
    EXPECT_THROW(scenes.LoadScene("Packed"), std::runtime_error);
}

TEST_F(SceneManagement, AThrowingListenerIsReportedAndTheOthersStillRun) {
    scenes.AddSceneLoaded([](const Scene&, LoadSceneMode) { throw std::runtime_error("listener broke"); });
    int after = 0;
    // Registered after the throwing listener, so its count rises only if the exception did not cut
    // the round short.
    const auto id = scenes.AddSceneLoaded([&](const Scene&, LoadSceneMode) { ++after; });
    scenes.LoadScene("A");
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Exception in sceneLoaded listener: listener broke"));
    scenes.RemoveSceneLoaded(id);
    // The throwing listener is still registered, so this load also shows that its exception does
    // not reach the caller.
    scenes.LoadScene("B");
    EXPECT_EQ(after, 1);
}

// Uses plain TEST because SceneFixture owns a manager of its own, which would keep TryCurrent from
// being null after the block.
TEST(SceneManagerCurrent, NewestManagerIsCurrentUntilDestroyed) {
    engine::World world;
    {
        engine::SceneManager manager(world);
        EXPECT_EQ(&engine::SceneManager::Current(), &manager);
    }
    EXPECT_EQ(engine::SceneManager::TryCurrent(), nullptr);
    EXPECT_THROW(engine::SceneManager::Current(), std::logic_error);
}

}  // namespace
