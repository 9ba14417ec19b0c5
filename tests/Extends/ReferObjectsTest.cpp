// Named object references as scripts see them: the lazy scan, its duplicate report, the edges of
// Get and Set, unset lists, and a scene that fills the references with an object, a component and
// an asset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForwarderFixture.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/scene/SceneManager.h"
#include "src/Extends/ReferObjects.h"

namespace {

using Lines = std::vector<std::string>;

// Runs short Lua expressions against a ReferObjects component held in the global `refer` and turns
// each outcome, errors included, into text that can be compared.
class ReferObjectsLua : public extendstest::ForwarderFixture {
protected:
    ReferObjectsLua() {
        // `call` catches a raised error and returns it as "error: ...", so one failing step does
        // not end the test. `show` reduces an engine object to its name; numbers and strings go
        // through tostring.
        host.RunLua(R"(
            function show(o)
                if o == nil then return 'nil' end
                if type(o) == 'userdata' then return o.name end
                return tostring(o)
            end
            function call(f) local ok, result = pcall(f) if ok then return show(result) end return 'error: ' .. result end
        )");
    }

    // A holder named "Holder" with the names, and an object per entry of `objects` (none for "-").
    ReferObjects& Holder(const std::vector<std::string>& names, const std::vector<std::string>& objects) {
        // The two lists are filled separately and may differ in length: ExtraNamesMapToNil passes
        // three names and one object. An entry of "-" becomes a null reference that still takes up
        // its index.
        ReferObjects* refer = Object("Holder").AddComponent<ReferObjects>();
        refer->names = std::make_shared<ReferObjects::Names>(names);
        refer->monos = std::make_shared<ReferObjects::Objects>();
        for (const std::string& name : objects) refer->monos->emplace_back(name == "-" ? nullptr : &Object(name));
        SetGlobal("refer", refer);
        return *refer;
    }

    // Each step's result ("nil", an object's name, or "error: ..."), joined by spaces.
    std::string Steps(const std::vector<std::string>& steps) {
        // Steps share one Lua state and one component, so the order matters: what an earlier step
        // scanned, set or destroyed is what the next one meets. Each step follows a `return`, so
        // it must be an expression; a call that returns nothing, such as refer:Set, shows up as
        // "nil".
        std::string results;
        for (const std::string& step : steps) {
            if (!results.empty()) results += " ";
            results += host.Eval<std::string>("call(function() return " + step + " end)");
        }
        return results;
    }
};

// `results` is the text Steps gives for `steps`, `scanIndex` is how many names have been scanned
// after the last step, and `errors` must match exactly, so an empty list also forbids reports.
struct ScanCase {
    const char* name;
    std::vector<std::string> names;
    std::vector<std::string> objects;
    std::vector<std::string> steps;
    std::string results;
    int scanIndex;
    Lines errors;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ReferObjectsScan : public ReferObjectsLua, public testing::WithParamInterface<ScanCase> {};

TEST_P(ReferObjectsScan, ScansOnlyAsFarAsTheNameAndNeverBack) {
    const ScanCase& c = GetParam();
    ReferObjects& refer = Holder(c.names, c.objects);
    // Not in the holder's lists; it is the object that a step passes to refer:Set as `d`.
    Object("d");
    Errors();
    EXPECT_EQ(Steps(c.steps), c.results);
    EXPECT_EQ(refer.scan_index, c.scanIndex);
    EXPECT_EQ(Errors(), c.errors);
}

// scan_index counts the names already entered in the map. In StopsAtTheName, Get('B') scans A and
// B and leaves it at 2, and Get('A') is then answered from the map without moving it. In the
// duplicate case Get('A') stops at 1 with x; looking for 'missing' runs to the end, reports the
// second A and replaces the entry, so the next Get('A') gives z. A destroyed entry counts as not
// found, so the scan goes on from scan_index: with a second B at index 3 it finds b2 and ends at
// 4.
const ScanCase kScanCases[] = {
    {"StopsAtTheName", {"A", "B", "C"}, {"a", "b", "c"},
     {"refer:Get('B')", "refer.name2mono_map.Count", "refer:Get('A')"}, "b 2 a", 2, {}},
    {"AnsweredFromTheMapThenScansOnePast", {"A", "B", "C"}, {"a", "b", "c"},
     {"refer:Get('B')", "refer:Get('A')", "refer:Get('C')"}, "b a c", 3, {}},
    {"DuplicateReportedWhenTheScanPassesIt", {"A", "B", "A"}, {"x", "y", "z"},
     {"refer:Get('A')", "refer:Get('missing')", "refer:Get('A')"}, "x nil z", 3,
     {"Holder的RefObject name-->A重复了！"}},
    {"SetAfterTheScanLeavesTheMap", {"A", "B", "C"}, {"a", "b", "c"},
     {"refer:Get('B')", "refer:Set(1, 'D', d)", "refer:Get('B')", "refer:Get('D')", "refer.names[1]"}, "b nil b nil D", 3,
     {}},
    {"DestroyedEntryRescansFromScanIndex", {"A", "B", "C"}, {"a", "b", "c"},
     {"refer:Get('B')", "Object.DestroyImmediate(b)", "refer:Get('B')"}, "b nil nil", 3, {}},
    {"DestroyedEntryFoundAgainFurtherOn", {"A", "B", "C", "B"}, {"a", "b", "c", "b2"},
     {"refer:Get('B')", "Object.DestroyImmediate(b)", "refer:Get('B')"}, "b nil b2", 4,
     {"Holder的RefObject name-->B重复了！"}},
    {"FindObjectSkipsTheMap", {"A", "B", "C"}, {"a", "b", "c"},
     {"refer:Get('A')", "refer:findObject('A')", "refer:Get('A')"}, "a nil a", 3, {}},
    {"ExtraNamesMapToNil", {"A", "B", "C"}, {"a"}, {"refer:Get('C')", "refer:Get('A')", "refer.Length"}, "nil a 1", 3, {}},
    {"NamesCompareOrdinally", {"a", "A"}, {"lower", "upper"}, {"refer:Get('A')"}, "upper", 2, {}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, ReferObjectsScan, testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferObjectsLua, GetAndSetEdges) {
    ReferObjects& refer = Holder({"A", "B", "C"}, {"a", "b", "c"});
    Object("d");
    // A fraction is cut off, not rounded: 2.9 reads index 2 and gives c, where rounding would give
    // 3 and nil. An index outside the list gives nil, not an error.
    EXPECT_EQ(Steps({"refer:Get(-1)", "refer:Get(3)", "refer:Get(2.9)", "refer:Get(0)", "refer.Length"}), "nil nil c a 3");
    // nil and a table fail differently: nil is taken as a missing name and reported by Get, while
    // a table fits no accepted argument type.
    EXPECT_EQ(Steps({"refer:Get(nil)"}), "error: ReferObjects.Get: null argument: name must not be nil");
    EXPECT_EQ(Steps({"refer:Get({})"}), "error: invalid arguments to method: ReferObjects.Get");
    EXPECT_EQ(refer.scan_index, 0) << "an index lookup never scans";

    // Set outside either list does nothing and touches neither the map nor the scan.
    host.RunLua("refer:Set(3, 'X', d) refer:Set(-1, 'X', d)");
    // Leaves two names beside three objects, so index 2 exists in one list and not in the other.
    // Set must then change neither: Get(2) still gives c below.
    refer.names->pop_back();
    host.RunLua("refer:Set(2, 'X', d)");
    EXPECT_EQ(*refer.names, (ReferObjects::Names{"A", "B"}));
    EXPECT_EQ(Steps({"refer:Get(2)", "refer.name2mono_map.Count"}), "c 0");
    EXPECT_EQ(refer.scan_index, 0);

    // The lists are shared: a change the component makes is seen in the script's list.
    host.RunLua("names = refer.names monos = refer.monos refer:Set(0, 'D', d)");
    EXPECT_EQ(Steps({"names[0]", "monos[0]"}), "D d");
}

TEST_F(ReferObjectsLua, UnsetListsFailWithNullReferences) {
    Holder({"A"}, {"a"});
    host.RunLua("refer.monos = nil");
    // Length treats an unset list as empty, while Get raises an error for it.
    EXPECT_EQ(host.Eval<int>("refer.Length"), 0);
    // Set without `monos` quietly does nothing, which is the lone "nil" between the two errors.
    EXPECT_EQ(Steps({"refer:Get(0)", "refer:Set(0, 'A', a)", "refer:Get('A')"}),
              "error: ReferObjects.Get: null reference: monos is not set nil "
              "error: ReferObjects.Get: null reference: monos is not set");
    // A lookup by index needs no names, so Get(0) works here, while Get by name and Set both fail
    // on the missing list.
    host.RunLua("refer.monos = List_Object.New() refer.monos:Add(a) refer.names = nil");
    EXPECT_EQ(Steps({"refer:Get(0)", "refer:Get('A')", "refer:Set(0, 'A', a)"}),
              "a error: ReferObjects.findObject: null reference: names is not set "
              "error: ReferObjects.Set: null reference: names is not set");
    // `names` is still unset here, yet the message is about the map: Get looks at the map before
    // it starts a scan.
    host.RunLua("refer.name2mono_map = nil");
    EXPECT_EQ(Steps({"refer:Get('A')"}), "error: ReferObjects.Get: null reference: name2mono_map is not set");
}

TEST_F(ReferObjectsLua, ASceneFillsObjectsComponentsAndAssets) {
    // Three pixels wide so that the width read through Lua at the end can show that this very
    // image was loaded.
    const auto png = engine::Texture2D(3, 1).EncodeToPNG();
    host.Game().Write("Resources/ui/dot.png", std::string(png.begin(), png.end()));
    // The three references take different forms: the id of an object, the id of the component that
    // holds the list, and an asset path relative to Resources.
    host.Game().Write("scenes/Refs.json", R"({"objects": [{"name": "Holder", "id": "holder", "components": [
        {"type": "ReferObjects", "id": "refer", "fields": {
            "names": ["self", "me", "icon"], "monos": ["holder", "refer", {"asset": "ui/dot.png"}]}}]}]})");
    engine::SceneManager scenes(host.World());
    scenes.LoadScene("Refs", engine::LoadSceneMode::Additive);
    // The holder comes from the scene file and not from the fixture's helper, so it is looked up
    // by name and made a global here.
    SetGlobal("refer", host.World().Find("Holder")->GetComponent<ReferObjects>());
    // tostring is used instead of `show` because the object and its component share the name
    // Holder; the type in brackets tells them apart.
    EXPECT_EQ(host.Eval<std::string>("tostring(refer:Get(0))"), "Holder (SceneObject)");
    EXPECT_EQ(host.Eval<std::string>("tostring(refer:Get('me'))"), "Holder (ReferObjects)");
    // rawequal ignores metamethods, so the reference must arrive as the very same userdata as the
    // global, not as a second wrapper that merely compares equal.
    EXPECT_TRUE(host.Eval<bool>("rawequal(refer:Get(1), refer)"));
    EXPECT_EQ(host.Eval<std::string>("tostring(refer:Get('icon'))"), "dot (Texture2D)");
    EXPECT_EQ(host.Eval<int>("refer:Get(2).width"), 3);
}

}  // namespace
