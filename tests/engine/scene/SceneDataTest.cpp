// Scene data beyond plain values: records and lists of records, asset references resolved through
// the run's asset table, generic object references, data assets, stored events with persistent
// calls, and the validate hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTestSupport.h"
#include "engine/scene/SceneFixture.h"
#include "platform/engine/assets/AssetBundleBuilder.h"
#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/StoredEvent.h"
#include "platform/engine/core/StoredRecord.h"
#include "platform/engine/scene/Instantiate.h"

namespace scenedata {

// A plain struct with no engine base class, stored as a JSON object of its fields. It mixes simple
// values with a scene reference, which has to be resolved after loading and redirected when
// copied.
struct Waypoint {
    std::string name;
    engine::Vector3 at;
    // Starts at 1 rather than 0, so a default that was kept can be told from a value that was
    // merely zeroed.
    int weight = 1;
    engine::Ref<engine::SceneObject> marker;
};

// A data asset read from JSON with a "type" and its "fields". The next member lets one asset name
// another, which the chain and self-reference cases need.
class Palette : public engine::DataAsset {
public:
    std::string title;
    std::vector<engine::Color> colors;
    std::shared_ptr<Palette> next;
};

// Registered but never stored in a file, so that a reference can ask for a known type the file
// does not hold.
class Other : public engine::DataAsset {};

// One log for all Route components, in call order. The static outlives each test, so the fixture's
// constructor empties it.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Carries one field for each kind of stored data under test. Its three operations differ in what
// they take: the event's own text, nothing, or an int the event cannot supply.
class Route : public engine::Behaviour {
public:
    Waypoint start;
    std::vector<Waypoint> stops;
    std::shared_ptr<engine::Texture2D> icon;
    std::shared_ptr<engine::Sprite> badge;
    std::shared_ptr<engine::Material> skin;
    std::shared_ptr<engine::Font> font;
    std::shared_ptr<Palette> palette;
    // These references do not keep an asset alive by themselves; the run's asset table does that.
    std::vector<engine::Ref<engine::Object>> things;
    engine::StoredEvent<std::string> onArrive;
    int speed = 0;

    // This counter and the two flags are not registered as fields, so a clone starts again from 0
    // instead of inheriting the count of its source.
    int validations = 0;
    bool validatedBeforeAwake = false;
    bool markerSeenAtValidate = false;

    // Records what it saw before it may throw, so a rejected speed still counts as one validation.
    void OnValidate() override {
        ++validations;
        validatedBeforeAwake = !IsAwake();
        markerSeenAtValidate = static_cast<bool>(start.marker);
        if (speed < 0) throw std::invalid_argument("speed must not be negative");
    }
    // The object's name goes into each entry, which is how the tests tell a call on the original
    // from one on its clone.
    void Announce(const std::string& text) { Calls().push_back(GetSceneObject().GetName() + ".Announce(" + text + ")"); }
    void Stop() { Calls().push_back(GetSceneObject().GetName() + ".Stop()"); }
    void Go(int count) { Calls().push_back(GetSceneObject().GetName() + ".Go(" + std::to_string(count) + ")"); }
};

}  // namespace scenedata

// Marks Waypoint as a stored record. The language wants a specialization declared before the first
// use that would instantiate the general template, so it stands above the fixture that registers
// the type.
template <>
inline constexpr bool engine::kStoredRecord<scenedata::Waypoint> = true;

namespace {

using engine::SceneObject;
using scenedata::Calls;
using scenedata::Palette;
using scenedata::Route;
using Json = nlohmann::ordered_json;

// Registers the types and fills a resource folder before each test. The world, scene manager,
// folder and console used below come from the base fixture.
class SceneData : public enginetest::SceneFixture {
protected:
    SceneData() {
        engine::StoredRecord<scenedata::Waypoint>::Register("Waypoint")
            .Field("name", &scenedata::Waypoint::name)
            .Field("at", &scenedata::Waypoint::at)
            .Field("weight", &scenedata::Waypoint::weight)
            .Field("marker", &scenedata::Waypoint::marker);
        engine::DataAssetRegistry::Register<Palette>("Palette")
            .Field("title", &Palette::title)
            .Field("colors", &Palette::colors)
            .Field("next", &Palette::next);
        engine::DataAssetRegistry::Register<scenedata::Other>("Other");
        // Ties each JSON key to a member. A member not listed here is not stored, and a stored
        // event can name only the methods listed as callable.
        engine::ComponentRegistry::Register<Route>("Route")
            .Field("start", &Route::start)
            .Field("stops", &Route::stops)
            .Field("icon", &Route::icon)
            .Field("badge", &Route::badge)
            .Field("skin", &Route::skin)
            .Field("font", &Route::font)
            .Field("palette", &Route::palette)
            .Field("things", &Route::things)
            .Field("onArrive", &Route::onArrive)
            .Field("speed", &Route::speed)
            .Callable("Announce", &Route::Announce)
            .Callable("Stop", &Route::Stop)
            .Callable("Go", &Route::Go);
        // Points the application at the temporary folder, so a reference to "ui/dot.png" is looked
        // up as Resources/ui/dot.png inside it.
        engine::Application::Settings settings;
        settings.dataPath = folder.str();
        engine::Application::Configure(settings);
        const auto png = assettest::PatternTexture(4, 2)->EncodeToPNG();
        // Built from a pair of iterators because PNG data contains zero bytes, at which a string
        // made from a plain char pointer would end.
        folder.Write("Resources/ui/dot.png", std::string(png.begin(), png.end()));
        folder.Write("Resources/ui/skin.json", R"({"shader": "Unlit", "textures": {"_MainTex": "ui/dot.png"}})");
        folder.Write("Resources/ui/title.json", R"({"fontSize": 24})");
        folder.Write("Resources/data/warm.json", R"({"type": "Palette", "fields": {"title": "warm", "colors": ["#FF0000"]}})");
        // This palette names itself as its next, the smallest possible cycle, while chain.json
        // below it names another file and must load.
        folder.Write("Resources/data/loop.json", R"({"type": "Palette", "fields": {"next": {"asset": "data/loop.json"}}})");
        folder.Write("Resources/data/chain.json", R"({"type": "Palette", "fields": {"next": {"asset": "data/warm.json"}}})");
        folder.Write("Resources/notes.txt", "just text");
        Calls().clear();
    }
    ~SceneData() override {
        // Loaded packs and application settings are reached through static calls and would
        // otherwise carry over into the next test; more than one test here loads a pack called
        // "ui".
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::Application::Reset();
    }

    // Gives null both when the path finds no object and when the object has no Route, so callers
    // check the result before using it.
    Route* RouteOn(std::string_view path) const {
        SceneObject* object = world.Find(path);
        return object ? object->GetComponent<Route>() : nullptr;
    }
    // Pastes the text in unchanged, so it must be a complete JSON object. The ids "a" for the
    // object and "r" for its component are what event targets in the table of bad references point
    // to. An exception from the load passes through to the caller.
    void LoadOne(const std::string& fields) {
        WriteScene("One", R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Route", "id": "r", "fields": )" + fields +
                              "}]}]}");
        scenes.LoadScene("One");
    }
};

TEST_F(SceneData, RecordsAndListsOfRecordsAreObjectsOfTheirFields) {
    WriteScene("Main", R"({"objects": [
      {"name": "A", "components": [{"type": "Route", "fields": {
         "start": {"name": "home", "at": [1, 2, 3], "marker": "flag"},
         "stops": [{"name": "mill", "weight": 4}, {}]}}],
       "children": [{"name": "Flag", "id": "flag"}]}]})");
    // The marker names an id that appears only later in the file, on a child, so it cannot be
    // resolved until the objects exist.
    scenes.LoadScene("Main");
    Route* route = RouteOn("A");
    ASSERT_TRUE(route);
    EXPECT_EQ(route->start.name, "home");
    EXPECT_TRUE(engine::Approximately(route->start.at, {1, 2, 3}));
    EXPECT_EQ(route->start.weight, 1) << "a key left out keeps the record's default";
    EXPECT_EQ(route->start.marker.Get(), world.Find("A/Flag")) << "a reference inside a record resolves";
    ASSERT_EQ(route->stops.size(), 2u);
    EXPECT_EQ(route->stops[0].name, "mill");
    EXPECT_EQ(route->stops[0].weight, 4);
    EXPECT_EQ(route->stops[1].name, "");
    // Reading a field by name gives JSON again, so a list of records comes back as an array of
    // objects keyed by field name.
    EXPECT_EQ(engine::ComponentRegistry::GetField(*route, "stops")[0]["name"], "mill");

    SceneObject* copy = engine::Instantiate(route->GetSceneObject());
    Route* copied = copy->GetComponent<Route>();
    EXPECT_EQ(copied->stops[0].name, "mill");
    EXPECT_EQ(copied->start.marker.Get(), &copy->GetTransform().GetChild(0).GetSceneObject())
        << "a reference inside a copied record moves to the copy";
}

TEST_F(SceneData, AssetReferencesGiveOneObjectPerPathWithinARun) {
    // Has to be loaded before the second scene, since a reference into a pack that is not loaded
    // makes the scene fail.
    auto pack = engine::AssetBundle::LoadFromMemory(
        engine::AssetBundleBuilder("ui")
            .AddTexture("icons/coin.png", *assettest::PatternTexture(2, 2))
            .AddText("data/cold.json", R"({"type": "Palette", "fields": {"title": "cold"}})")
            .Build());
    ASSERT_TRUE(pack);
    const std::string fields = R"({
        "icon": {"asset": "ui/dot.png"}, "badge": {"asset": "ui/dot.png"}, "skin": {"asset": "ui/skin.json"},
        "font": {"asset": "ui/title.json"}, "palette": {"asset": "data/warm.json"}})";
    WriteScene("First", R"({"objects": [{"name": "A", "components": [{"type": "Route", "id": "r", "fields": )" + fields + "}]}]}");
    WriteScene("Second", R"({"objects": [
      {"name": "B", "components": [{"type": "Route", "fields": {"icon": {"asset": "ui/dot.png"}, "palette": {"asset": "data/warm.json"}}}]},
      {"name": "C", "components": [{"type": "Route", "fields": {"icon": {"pack": "ui", "asset": "coin"},
                                                               "palette": {"pack": "ui", "asset": "data/cold.json"}}}]},
      {"name": "D", "components": [{"type": "Route", "fields": {"palette": {"asset": "data/chain.json"}}}]}]})");
    scenes.LoadScene("First");
    // Additive keeps A from the first scene alive, which the comparisons between A and B rely on.
    scenes.LoadScene("Second", engine::LoadSceneMode::Additive);
    Route* a = RouteOn("A");
    Route* b = RouteOn("B");
    Route* c = RouteOn("C");
    ASSERT_TRUE(a && b && c);

    ASSERT_TRUE(a->icon);
    EXPECT_EQ(a->icon->width(), 4);
    EXPECT_EQ(a->icon, b->icon) << "the same path, the same texture, across loads";
    ASSERT_TRUE(a->badge);
    // Comparing the pointers, not the pixels, proves that the image was not decoded a second time
    // for the sprite.
    EXPECT_EQ(a->badge->texture(), a->icon) << "a sprite of an image shares the path's texture";
    EXPECT_EQ(a->badge->rect().width, 4);
    ASSERT_TRUE(a->skin);
    EXPECT_EQ(a->skin->shaderName(), "Unlit");
    EXPECT_EQ(a->skin->mainTexture(), a->icon);
    EXPECT_EQ(a->font->fontSize(), 24);
    ASSERT_TRUE(a->palette);
    EXPECT_EQ(a->palette->title, "warm");
    EXPECT_EQ(a->palette->GetName(), "warm");
    EXPECT_EQ(a->palette, b->palette) << "a data asset is shared by identity";
    // D names only chain.json, whose own next leads to warm.json, so sharing must hold one step
    // further in as well.
    ASSERT_TRUE(RouteOn("D") && RouteOn("D")->palette);
    EXPECT_EQ(RouteOn("D")->palette->next, a->palette) << "assets a data asset names resolve through the same table";
    // The short name "coin" finds the entry added as icons/coin.png, and asking the pack directly
    // gives the very object the scene got.
    EXPECT_EQ(c->icon, pack->LoadAsset<engine::Texture2D>("coin"));
    EXPECT_EQ(c->palette->title, "cold") << "a data asset in a pack is a text entry holding its JSON";
}

TEST_F(SceneData, GenericReferencesKeepExactlyWhatIsNamed) {
    // The returned handle is dropped at once, yet the pack stays loaded, and the scene below can
    // refer to it by name.
    ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(engine::AssetBundleBuilder("ui").AddText("notes.txt", "packed").Build()));
    WriteScene("Main", R"({"objects": [
      {"name": "A", "id": "a", "components": [
         {"type": "Plain", "id": "plain"},
         {"type": "Route", "fields": {"things": ["a", "plain", {"asset": "ui/dot.png"}, {"asset": "notes.txt"},
                                                 {"asset": "ui/dot.png", "type": "Sprite"}, {"asset": "data/warm.json"}, null,
                                                 {"pack": "ui", "asset": "notes"}]}}]}]})");
    scenes.LoadScene("Main");
    Route* route = RouteOn("A");
    ASSERT_TRUE(route);
    // The null counts as an entry, so eight written items give eight slots and the later indices
    // still match the file.
    ASSERT_EQ(route->things.size(), 8u);
    EXPECT_EQ(route->things[0].Get(), world.Find("A"));
    EXPECT_EQ(route->things[1].Get(), world.Find("A")->GetComponent<enginetest::Plain>()) << "a component id stays the component";
    // The field accepts any object and gives no hint of the kind wanted, so an image without a
    // "type" comes in as a texture; item 4 asks for a sprite of the same file.
    EXPECT_TRUE(route->things[2].As<engine::Texture2D>());
    EXPECT_EQ(route->things[3].As<engine::TextAsset>()->text(), "just text");
    EXPECT_TRUE(route->things[4].As<engine::Sprite>()) << "a reference may name the kind";
    EXPECT_EQ(route->things[5].As<Palette>()->title, "warm");
    EXPECT_FALSE(route->things[6]);
    EXPECT_EQ(route->things[7].As<engine::TextAsset>()->text(), "packed");
    // Sweeps out assets nobody holds. The packed text is held by no strong reference in this test,
    // which makes it the one to check afterwards.
    engine::AssetBundle::DestroyUnusedAssets();
    EXPECT_TRUE(route->things[7]) << "the run's table keeps what scenes name, though the field holds it weakly";
}

// One faulty field set for Route, with the part of the message that is particular to it. The
// shared start of the message is checked by the test itself.
struct BadReference {
    const char* name;
    const char* fields;
    const char* fragment;  // after "object 'A': component 'Route': field '...': "
};

void PrintTo(const BadReference& c, std::ostream* os) { *os << c.name; }

// SceneData already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadAssetReference : public SceneData, public testing::WithParamInterface<BadReference> {};

TEST_P(BadAssetReference, FailsNamingFileObjectComponentAndField) {
    const BadReference& c = GetParam();
    try {
        LoadOne(c.fields);
        FAIL() << "the scene loaded";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The expected start breaks off just after the opening quote of the field name, so that
        // one check fits rows failing in different fields.
        EXPECT_EQ(message.rfind(ScenePath("One") + ": object 'A': component 'Route': field '", 0), 0u) << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
    // A failed load is all or nothing: object A must not stay behind half built.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// Positions in these messages count from 0: in the "stops" row the empty first item is valid, so
// the fault is in item 1. The event passes a text, which is why a dynamic call to Go, taking an
// int, is refused while the scene loads and not when the event fires.
const BadReference kBadReferences[] = {
    {"MissingBuiltIn", R"({"icon": {"asset": "ui/missing.png"}})", "field 'icon': no built-in resource 'ui/missing.png'"},
    {"PackNotLoaded", R"({"icon": {"pack": "nope", "asset": "coin"}})", "pack 'nope' is not loaded"},
    {"NotAnImage", R"({"icon": {"asset": "notes.txt"}})", "the image does not decode"},
    {"BadDescription", R"({"font": {"asset": "ui/skin.json"}})", "built-in resource 'ui/skin.json': "},
    {"WrongDataType", R"({"palette": {"asset": "data/warm.json", "type": "Other"}})", "holds a Palette, not a Other"},
    {"WrongKindForField", R"({"icon": {"asset": "ui/dot.png", "type": "Sprite"}})", "the reference asks for a Sprite"},
    {"UnknownKey", R"({"icon": {"asset": "ui/dot.png", "path": 1}})", "unknown asset reference key 'path'"},
    {"NotAReference", R"({"icon": "ui/dot.png"})", "expects an asset reference to a Texture2D"},
    {"DataAssetCycle", R"({"palette": {"asset": "data/loop.json"}})", "'data/loop.json' refers back to itself"},
    {"RecordUnknownKey", R"({"start": {"nme": "x"}})", "field 'start': record 'Waypoint' has no field 'nme'"},
    {"RecordFieldWrong", R"({"stops": [{}, {"weight": "x"}]})", "field 'stops': item 1: field 'weight': expects an integer"},
    {"UnknownOperation", R"({"onArrive": [{"target": "r", "method": "Fly"}]})", "call 0: 'Route' has no callable operation 'Fly'"},
    {"ArgumentMissing", R"({"onArrive": [{"target": "r", "method": "Go"}]})", "'Go' takes an int: give \"argument\""},
    {"ArgumentWrong", R"({"onArrive": [{"target": "r", "method": "Go", "argument": "x"}]})", "\"argument\": expects an integer"},
    {"EventValueOfOtherKind", R"({"onArrive": [{"target": "r", "method": "Go", "dynamic": true}]})",
     "'Go' takes an int, but the event passes a text"},
    {"ArgumentForNoArgument", R"({"onArrive": [{"target": "r", "method": "Stop", "argument": 1}]})",
     "'Stop' takes nothing: give no \"argument\""},
    {"TargetMissing", R"({"onArrive": [{"target": "zz", "method": "Stop"}]})", "no object or component has id \"zz\""},
    {"ObjectOffersOnlySetActive", R"({"onArrive": [{"target": "a", "method": "Stop"}]})",
     "object 'A' has no callable operation 'Stop'"},
};

// Each row runs on its own fixture, with a new world and folder, and shows up under the row's
// name.
INSTANTIATE_TEST_SUITE_P(Inputs, BadAssetReference, testing::ValuesIn(kBadReferences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneData, PersistentCallsRunInStoredOrderThenRunTimeListeners) {
    // A dynamic call receives whatever Invoke is given, while the others carry a fixed argument
    // from the file or none. Two targets are on B, one being its component and one the object
    // itself.
    WriteScene("Main", R"({"objects": [
      {"name": "A", "id": "a", "components": [{"type": "Route", "id": "route", "fields": {"onArrive": [
         {"target": "route", "method": "Announce", "dynamic": true},
         {"target": "broute", "method": "Go", "argument": 3},
         {"target": "b", "method": "SetActive", "argument": false},
         {"target": "route", "method": "Stop"}]}}]},
      {"name": "B", "id": "b", "components": [{"type": "Route", "id": "broute"}]}]})");
    scenes.LoadScene("Main");
    Route* route = RouteOn("A");
    SceneObject* b = world.Find("B");
    ASSERT_TRUE(route && b);
    EXPECT_EQ(route->onArrive.GetPersistentEventCount(), 4u);
    route->onArrive.AddListener([](std::string text) { Calls().push_back("listener(" + text + ")"); });
    route->onArrive.Invoke("port");
    // Four stored calls leave only three entries before the listener's, because SetActive writes
    // nothing to the log; its effect is checked on B just below.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Announce(port)", "B.Go(3)", "A.Stop()", "listener(port)"}))
        << "a scene object offers SetActive";
    EXPECT_FALSE(b->IsActiveSelf());

    SceneObject* copy = engine::Instantiate(route->GetSceneObject());
    Calls().clear();
    copy->GetComponent<Route>()->onArrive.Invoke("again");
    // B has been inactive since the first Invoke, and its Go still runs: a stored call does not
    // depend on the target being active.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A(Clone).Announce(again)", "B.Go(3)", "A(Clone).Stop()"}))
        << "the copy calls its own copy, keeps the target outside the tree, and takes no run-time listener";
    // The first call's target was the original's own Route. In the clone it must be the clone's
    // Route, since that component lies inside the copied tree.
    EXPECT_EQ(copy->GetComponent<Route>()->onArrive.PersistentCalls()[0].target.Get(), copy->GetComponent<Route>());

    // Takes away the targets of two calls at once, Go on B's component and SetActive on B itself,
    // which leaves only the clone's own two.
    world.DestroyImmediate(b);
    Calls().clear();
    copy->GetComponent<Route>()->onArrive.Invoke("gone");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A(Clone).Announce(gone)", "A(Clone).Stop()"}))
        << "a call whose target is gone is skipped";
}

TEST_F(SceneData, ValidateRunsOnceAfterLoadCloneAndFieldSetByName) {
    WriteScene("Main", R"({"objects": [{"name": "A", "components": [
         {"type": "Route", "fields": {"start": {"marker": "flag"}}}, {"type": "Route"}],
       "children": [{"name": "Flag", "id": "flag"}]}]})");
    scenes.LoadScene("Main");
    // Both components sit on the same object and come back in file order: the first has stored
    // fields, the second none.
    auto routes = world.Find("A")->GetComponents<Route>();
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0]->validations, 1);
    EXPECT_TRUE(routes[0]->validatedBeforeAwake);
    EXPECT_TRUE(routes[0]->markerSeenAtValidate) << "every reference is resolved by then";
    EXPECT_EQ(routes[1]->validations, 1) << "also a component without stored fields";

    // Setting a field by name runs the validate hook again, so the count goes from 1 to 2; the
    // clone made next still starts at its own 1.
    engine::ComponentRegistry::SetField(*routes[0], "speed", 5);
    EXPECT_EQ(routes[0]->validations, 2);

    Route* copy = engine::Instantiate(*routes[0]);
    EXPECT_EQ(copy->validations, 1) << "a copy validates once, with its fields copied";
    EXPECT_TRUE(copy->markerSeenAtValidate);

    // Leaves only what the next load writes, as the error list is compared in full.
    console.Clear();
    // Loads over the earlier scene, so the A found next is a new object, and the pointers taken
    // above must not be used from here on.
    LoadOne(R"({"speed": -1})");
    ASSERT_TRUE(RouteOn("A"));
    // The count is 1 although the hook threw, because it is raised before the speed is checked.
    EXPECT_EQ(RouteOn("A")->validations, 1);
    EXPECT_EQ(console.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Exception in Route.OnValidate on 'A': speed must not be negative"}))
        << "a failing validate is reported and the load goes on";
}

}  // namespace
