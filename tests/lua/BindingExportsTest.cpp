// The listing of what a state was given (lua::ListExports) and the reference made from it: every
// kind of registration, argument forms in Lua terms, and that scripts cannot change what it says.
#include "BindingFixture.h"

#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/Exports.h"
#include "platform/lua/Library.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using bindingtest::BindingTest;

namespace exportstest {

// On is 2 rather than 1, so the listing has to show the real value and not the position.
enum class Mode { Off = 0, On = 2 };

struct Base {
    virtual ~Base() = default;
    int id = 0;
};

struct Widget : Base {
    Widget() = default;
    Widget(std::string n, int) : title(std::move(n)) {}
    std::string title;
    Mode mode = Mode::Off;
    std::vector<lua::Function> clicks;
};

// Crosses by reference but was never exported: the listing shows its C++ name.
struct Unexported {};

// Takes the Lua state directly, so its signature says nothing about its arguments; the reference
// therefore shows Dump(...). Returning 0 means no results.
int ReadsItself(lua_State*) { return 0; }

}  // namespace exportstest

namespace {

using namespace exportstest;
using Kind = lua::ExportedMember::Kind;

class BindingExports : public BindingTest {
protected:
    // The order here is what the tests expect back from ListExports, and Base must precede Widget
    // because it is its base. The tests do not call the functions registered here; what counts is
    // their parameter and result types, which the listing shows.
    BindingExports() {
        lua::Enum<Mode>(state, "Test.Mode").Value("Off", Mode::Off).Value("On", Mode::On);
        lua::Class<Base>(state, "Test.Base").Variable("id", &Base::id);
        lua::Class<Widget, Base>(state, "Test.Widget")
            .Constructor<>()
            .Constructor<std::string, int>()
            .Method("Resize", [](Widget&, float, std::optional<int>) {})
            .Method("Resize", [](Widget&, const engine::Vector2&) {})
            .Property("label", [](const Widget& w) { return w.title; })
            .Property("title", [](const Widget& w) { return w.title; },
                      [](Widget& w, const char* t) { w.title = t ? t : ""; })
            .Property("mode", [](const Widget& w) { return w.mode; }, [](Widget& w, Mode m) { w.mode = m; })
            .Static("Find", [](const std::string&) { return std::shared_ptr<Widget>(); })
            .Static("Split", [](const std::string&) { return std::tuple<bool, std::vector<std::string>>(); })
            .StaticProperty("count", [] { return 3; })
            .Event("onClick", [](Widget& w, lua::Function f) { w.clicks.push_back(std::move(f)); },
                   [](Widget& w, lua::Function) { w.clicks.clear(); })
            .Raw("Dump", &ReadsItself)
            .Method("Take", [](Widget&, const Unexported&) {})
            .Method("Each", [](Widget&, lua::Function, const std::map<std::string, double>&) {})
            .ToString([](const Widget& w) { return w.title; });
        lua::Library(state, "Test.Util").Constant("limit", 10).Constant("tag", std::string("x"));
        // Reopens Widget after its export was finished, so Extra is marked as an extension and the
        // reference puts it under a heading of its own.
        lua::Class<Widget>(state).Method("Extra", [](Widget&, bool) { return 1.5; });
    }

    // Returns a reference into the vector it is given, so that vector must outlive the result;
    // keeping the result of a call on a temporary list would leave it dangling. Throws when the
    // name is absent, which fails the test with the missing name.
    const lua::ExportedClass& ClassNamed(const std::vector<lua::ExportedClass>& all, const std::string& name) {
        for (const auto& cls : all)
            if (cls.name == name) return cls;
        throw std::runtime_error("no class " + name);
    }
};

TEST_F(BindingExports, ReferenceLinesInLuaTerms) {
    const std::string markdown = lua::ExportsMarkdown(lua::ListExports(state));
    // Types appear in Lua terms: float becomes number, int becomes integer, std::optional<int>
    // becomes integer?, and a tuple becomes several results. A shared_ptr result is marked with ?
    // because it may be nil. title reads as string but is set from string?, since its setter takes
    // const char*, which accepts nil.
    const char* const lines[] = {
        "Record, derives from `Test.Base`.",
        "- `base.id`: `integer`, read-write",
        "- `Test.Widget.New() → Test.Widget`",
        "- `Test.Widget.New(string, integer) → Test.Widget`",
        "- `widget:Resize(number, integer?)`",
        "- `widget:Resize(Vector2)`",
        "- `widget.label`: `string`, read-only",
        "- `widget.title`: `string`, read-write, set from `string?`",
        "- `widget.mode`: `Test.Mode`, read-write",
        "- `Test.Widget.Find(string) → Test.Widget?`",
        "- `Test.Widget.Split(string) → boolean, string[]`",
        "- `Test.Widget.count`: `integer`, read-only",
        "- `widget.onClick`: event; `widget.onClick = widget.onClick + fn` adds a function, `- fn` removes it",
        "- `Test.Widget.Dump(...)`",
        "- `widget:Take(exportstest::Unexported)`",
        "- `widget:Each(function, table<string, number>)`",
        "- `tostring(widget)` → string",
        "Extension members, added onto `Test.Widget` after its export:\n\n- `widget:Extra(boolean) → number`",
        "- `Test.Util.limit` = `10` (number)",
        "- `Test.Util.tag` = `\"x\"` (string)",
        "- `Test.Mode.On` = `2`",
    };
    // The newline appended to each text makes it match up to the end of a line, so extra trailing
    // words are caught. The order of the lines is not checked here.
    for (const char* line : lines) EXPECT_NE(markdown.find(std::string(line) + "\n"), std::string::npos) << line;
}

TEST_F(BindingExports, RegistrationOrderAndKinds) {
    const auto all = lua::ListExports(state);
    std::vector<std::string> names;
    for (const auto& cls : all) names.push_back(cls.name);
    // Classes come in the order of first registration; reopening Widget after Test.Util adds no
    // second entry.
    EXPECT_EQ(names, (std::vector<std::string>{"Test.Mode", "Test.Base", "Test.Widget", "Test.Util"}));
    EXPECT_EQ(ClassNamed(all, "Test.Mode").kind, lua::ExportedClass::Kind::Enum);
    EXPECT_EQ(ClassNamed(all, "Test.Util").kind, lua::ExportedClass::Kind::Library);

    const lua::ExportedClass& widget = ClassNamed(all, "Test.Widget");
    EXPECT_EQ(widget.base, "Test.Base");
    std::vector<std::pair<std::string, Kind>> members;
    for (const auto& m : widget.members) members.emplace_back(m.name, m.kind);
    // Overloads share one entry, so New and Resize appear once each although both were registered
    // twice. Comparing the whole list also checks the order, with the extension last.
    EXPECT_EQ(members, (std::vector<std::pair<std::string, Kind>>{
                           {"New", Kind::Constructor},   {"Resize", Kind::Method},       {"label", Kind::Property},
                           {"title", Kind::Property},    {"mode", Kind::Property},       {"Find", Kind::Function},
                           {"Split", Kind::Function},    {"count", Kind::StaticProperty}, {"onClick", Kind::Event},
                           {"Dump", Kind::Function},     {"Take", Kind::Method},         {"Each", Kind::Method},
                           {"__tostring", Kind::ToString}, {"Extra", Kind::Method}}));
    EXPECT_TRUE(widget.members.back().extension);
    EXPECT_FALSE(widget.members.front().extension);
}

TEST_F(BindingExports, ScriptsCannotChangeTheListing) {
    // Taken before the script removes Find, adds Added and drops the Test.Util table. The text
    // must be the same afterwards, so the listing cannot depend on the Lua tables that scripts can
    // edit.
    const std::string before = lua::ExportsMarkdown(lua::ListExports(state));
    Run("Test.Widget.Find = nil Test.Widget.Added = function() end Test.Util = nil");
    EXPECT_EQ(lua::ExportsMarkdown(lua::ListExports(state)), before);
}

}  // namespace
