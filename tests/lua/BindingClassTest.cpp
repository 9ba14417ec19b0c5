// Exporting C++ classes: constructors, methods, overloads and their error texts,
// properties, statics, inheritance, event tokens, enums, libraries and callables.
#include "BindingFixture.h"

#include "platform/lua/Class.h"
#include "platform/lua/Enum.h"
#include "platform/lua/Library.h"

#include <functional>
#include <memory>
#include <string>

using bindingtest::BindingTest;

namespace {

// A record of the kind scripts create and keep (held by shared_ptr).
struct Timer {
    Timer(float s, int loops, lua::Function f, bool unscaled) : second(s), looptime(loops), func(std::move(f)), isunscale(unscaled) {}
    void remove() { looptime = 0; }
    float second;
    int looptime;
    lua::Function func;
    bool isunscale;
};

// The functions behind the Lua name Format each put their own tag before the value, so the
// returned text tells which overload was picked: "number:1.5" can come from FormatNumber alone.
class Formatter {
public:
    std::string FormatNumber(double n) const { return "number:" + Trim(n); }
    std::string FormatString(const std::string& s) const { return "string:" + s; }
    std::string FormatPair(double a, double b) const { return "pair:" + Trim(a + b); }
    double Scale(double n) const { return n * factor; }
    int Echo(int n) const { return n; }
    void OnDone(lua::Function f) { done = std::move(f); }
    const std::string& GetPrefix() const { return prefix; }
    static std::string Join(const std::string& a, const std::string& b) { return a + b; }

    double factor = 2;
    std::string prefix = ">";
    lua::Function done;
    // These statics belong to the process, not to a fixture or a Lua state, so a value set by one
    // test is still there when a later test runs in the same process. A test that depends on one
    // should set it first, as the test of static members does with created.
    static inline int created = 0;
    static inline std::string version = "1.0";

private:
    // Shortens the fixed six decimals that std::to_string writes: 1.5 becomes "1.500000" and then
    // "1.5". The decimal point stops the erase, so the zeros of a whole number survive: 10 becomes
    // "10.000000", then "10.", and the next step drops the point to leave "10".
    static std::string Trim(double n) {
        std::string s = std::to_string(n);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

struct Shape {
    virtual ~Shape() = default;
    virtual double Area() const = 0;
    std::string label = "shape";
};
struct Circle : Shape {
    explicit Circle(double r) : radius(r) {}
    // Uses 3 in place of pi, which keeps the expected areas whole numbers: radius 2 gives 3 * 2 *
    // 2 = 12.
    double Area() const override { return 3 * radius * radius; }
    double radius;
};

class Button {
public:
    void AddClick(lua::Function f) { clicks.push_back(std::move(f)); }
    // Removes the first equal function and leaves later duplicates in place; no match leaves the
    // list unchanged. The return straight after erase matters, because erase invalidates the
    // iterator the loop would go on to increment.
    void RemoveClick(lua::Function f) {
        for (auto it = clicks.begin(); it != clicks.end(); ++it)
            if (*it == f) {
                clicks.erase(it);
                return;
            }
    }
    void Click() {
        // Walks a copy of the list, so a listener that adds or removes listeners while it runs
        // cannot invalidate the loop's iterators; such a change takes effect at the next Click.
        for (const auto& f : std::vector<lua::Function>(clicks)) f.Call();
    }
    std::vector<lua::Function> clicks;
    std::vector<lua::Function> hovers;
};

enum class LoadMode { Single = 0, Additive = 1 };

struct Callbacks {
    std::function<void(std::string)> OnCode_Lua;
    std::function<int(int)> transform;
};

class BindingClassTest : public BindingTest {
protected:
    // Runs again for each test, because GoogleTest builds a new fixture object every time. A C++
    // type exported here cannot be exported a second time by a test, but it can be reopened with
    // lua::Class<T>(state).
    BindingClassTest() {
        // The forms of Format differ in argument count or in Lua type: one number, string,
        // boolean, vector or Shape, or two numbers. The Shape form takes a pointer and so also
        // accepts nil, which it receives as null and reports as "shape:nil".
        lua::Class<Formatter>(state, "Tools.Formatter")
            .Constructor<>()
            .Method("Format", &Formatter::FormatNumber)
            .Method("Format", &Formatter::FormatString)
            .Method("Format", [](const Formatter&, bool b) { return std::string("bool:") + (b ? "true" : "false"); })
            .Method("Format", &Formatter::FormatPair)
            .Method("Format", [](const Formatter&, engine::Vector3 v) { return "vector:" + std::to_string(int(v.x + v.y + v.z)); })
            .Method("Format", [](const Formatter&, Shape* s) { return std::string("shape:") + (s ? s->label : "nil"); })
            .Method("Scale", &Formatter::Scale)
            .Method("Echo", &Formatter::Echo)
            .Method("OnDone", &Formatter::OnDone)
            .Property("prefix", &Formatter::GetPrefix)
            .Variable("factor", &Formatter::factor)
            .Static("Join", &Formatter::Join)
            .StaticProperty("created", &Formatter::created)
            .StaticVariable("version", &Formatter::version)
            .Constant("Limit", 10);
        lua::Class<Timer>(state, "Extends.Timer")
            .Constructor<float, int, lua::Function, bool>()
            .Method("remove", &Timer::remove)
            .Variable("second", &Timer::second)
            .Variable("looptime", &Timer::looptime)
            .Variable("func", &Timer::func)
            .Variable("isunscale", &Timer::isunscale);
        // Shape has to come before Circle: exporting a class whose base is not yet exported throws
        // lua::Error. It gets no constructor, since it is abstract.
        lua::Class<Shape>(state, "Geo.Shape").Method("Area", &Shape::Area).Variable("label", &Shape::label);
        lua::Class<Circle, Shape>(state, "Geo.Circle").Constructor<double>().Variable("radius", &Circle::radius);
        // The declared result type is the base pointer although the object is a Circle, which lets
        // a test check the class that Lua sees.
        lua::Library(state, "Geo.Factory").Static("MakeShape", [](double r) -> std::shared_ptr<Shape> {
            return std::make_shared<Circle>(r);
        });
        state.Collect();
    }
};

// The overloaded method Format fails with one general message, while Scale, with a single form,
// says which argument was wrong or how many it got. Constructors give a general message even with
// a single form. The object counts as the first argument: f:Scale() passes 1, and the 'x' in
// f:Scale('x') is argument #2.
TEST_F(BindingClassTest, OverloadsAndArgumentErrors) {
    Run("f = Tools.Formatter.New() v = Vector3.New(1, 2, 3) c = Geo.Circle.New(1)");
    struct Case {
        std::string code;
        std::string result;  // or the error message
    } cases[] = {
        {"return f:Format(1.5)", "number:1.5"},
        {"return f:Format('a')", "string:a"},
        {"return f:Format(true)", "bool:true"},
        {"return f:Format(1, 2)", "pair:3"},
        {"return f:Format(v)", "vector:6"},
        {"return f:Format({ x = 4 })", "vector:4"},
        {"return f:Format(c)", "shape:shape"},
        {"return f:Format(nil)", "shape:nil"},
        {"return f:Format(1, 2, 3)", "invalid arguments to method: Tools.Formatter.Format"},
        {"return f:Format('a', 'b')", "invalid arguments to method: Tools.Formatter.Format"},
        {"return f:Format(f)", "invalid arguments to method: Tools.Formatter.Format"},
        {"return f.Format()", "attempt to index Format on a nil value"},
        {"return Tools.Formatter.Format(nil, 1)", "attempt to index Format on a nil value"},
        {"return f:Scale(3)", "6"},
        {"return f:Scale('x')", "bad argument #2 to 'Tools.Formatter.Scale' (number expected, got string)"},
        {"return f:Scale()", "no form of Tools.Formatter.Scale takes 1 argument"},
        {"return f:Scale(1, 2)", "no form of Tools.Formatter.Scale takes 3 arguments"},
        {"return f.Scale(5, 2)", "bad argument #1 to 'Tools.Formatter.Scale' (Tools.Formatter expected, got number)"},
        {"return f.Scale(c, 2)", "bad argument #1 to 'Tools.Formatter.Scale' (Tools.Formatter expected, got Geo.Circle)"},
        {"return f:OnDone(5)", "bad argument #2 to 'Tools.Formatter.OnDone' (function expected, got number)"},
        {"return Tools.Formatter.Join('a', 'b')", "ab"},
        {"return Tools.Formatter.Join('a', 1)", "bad argument #2 to 'Tools.Formatter.Join' (string expected, got number)"},
        {"return Tools.Formatter.New(1)", "invalid arguments to ctor method: Tools.Formatter.New"},
        {"return Extends.Timer.New(1, 2, nil)", "invalid arguments to ctor method: Extends.Timer.New"},
        {"return Extends.Timer.New(1, 2, 3, false)", "invalid arguments to ctor method: Extends.Timer.New"},
        {"return Extends.Timer.New(1, 2, nil, false, 5)", "invalid arguments to ctor method: Extends.Timer.New"},
    };
    for (const auto& c : cases) {
        // pcall puts either the returned value or the error message into r, and tostring makes
        // both comparable with the one expected string. The outer function is called at once so
        // that the two statements fit where Eval takes an expression.
        std::string got = Eval<std::string>("(function() local ok, r = pcall(function() " + c.code +
                                            " end) return tostring(r) end)()");
        EXPECT_EQ(got, c.result) << c.code;
    }
}

// Values that fit lose their fraction; infinities, NaN (0/0) and numbers beyond the 32-bit range
// such as 1e10 become INT32_MIN, neither clamped to the nearest limit nor wrapped.
TEST_F(BindingClassTest, IntegerParametersTruncateTowardZero) {
    Run("f = Tools.Formatter.New()");
    struct Case {
        std::string arg;
        int expected;
    } cases[] = {
        {"2.9", 2},        {"-2.9", -2},           {"0.5", 0},
        {"2147483647", 2147483647}, {"math.huge", INT32_MIN}, {"-math.huge", INT32_MIN},
        {"0/0", INT32_MIN}, {"1e10", INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(Eval<int>("f:Echo(" + c.arg + ")"), c.expected) << c.arg;
    Run("t = Extends.Timer.New(1, 3, nil, false) t.looptime = 1/0");
    EXPECT_EQ(Eval<int>("t.looptime"), INT32_MIN) << "an infinite count becomes the smallest integer";
}

TEST_F(BindingClassTest, PropertiesVariablesAndTheirErrors) {
    Run("f = Tools.Formatter.New()");
    EXPECT_EQ(Eval<std::string>("f.prefix"), ">");
    EXPECT_EQ(Eval<double>("f.factor"), 2);
    Run("f.factor = 5");
    EXPECT_EQ(Eval<double>("f:Scale(2)"), 10);
    // Reading an unknown member yields nil, but writing one is an error, so a misspelt name in an
    // assignment is reported.
    EXPECT_TRUE(Eval<bool>("f.nothing == nil"));
    EXPECT_EQ(ErrorOf("f.prefix = '<'"), "Tools.Formatter.prefix is read-only");
    EXPECT_EQ(ErrorOf("f.nope = 1"), "Tools.Formatter has no member named 'nope'");
    EXPECT_EQ(ErrorOf("f.factor = 'big'"), "bad argument #2 to 'Tools.Formatter.factor' (number expected, got string)");
}

TEST_F(BindingClassTest, StaticMembersLiveOnTheClassTable) {
    Formatter::created = 4;
    EXPECT_EQ(Eval<int>("Tools.Formatter.created"), 4);
    // created went through StaticProperty with no setter and refuses writes; version went through
    // StaticVariable, so the next assignment changes the C++ variable itself.
    EXPECT_EQ(ErrorOf("Tools.Formatter.created = 1"), "Tools.Formatter.created is read-only");
    Run("Tools.Formatter.version = '2.0'");
    EXPECT_EQ(Formatter::version, "2.0");
    EXPECT_EQ(Eval<int>("Tools.Formatter.Limit"), 10);
    // Unlike an object, the class table accepts names it does not know, so scripts can add their
    // own helpers to it.
    Run("Tools.Formatter.helper = function() return 'script' end");
    EXPECT_EQ(Eval<std::string>("Tools.Formatter.helper()"), "script");
}

TEST_F(BindingClassTest, RecordsKeepTheirFieldsAndIdentity) {
    Run(R"(
        fired = 0
        t = Extends.Timer.New(0.5, 3, function() fired = fired + 1 end, true)
        same = t
    )");
    // Shares ownership with the userdata in Lua, so both sides work on one Timer: changes by the
    // script below show up through this pointer.
    auto timer = Eval<std::shared_ptr<Timer>>("t");
    EXPECT_FLOAT_EQ(timer->second, 0.5f);
    EXPECT_EQ(timer->looptime, 3);
    EXPECT_TRUE(timer->isunscale);
    timer->func.Call();
    EXPECT_EQ(Eval<int>("fired"), 1);
    Run("t:remove() t.second = 2 t.func = nil");
    EXPECT_EQ(timer->looptime, 0);
    EXPECT_FLOAT_EQ(timer->second, 2);
    EXPECT_FALSE(timer->func.IsSet());
    // Pushing the same record again gives the same userdata.
    lua::Library(state, "Keep").Static("Get", [timer] { return timer; });
    // rawequal skips any __eq metamethod, so this holds only if both are the very same userdata
    // and not two wrappers of one Timer.
    EXPECT_TRUE(Eval<bool>("rawequal(Keep.Get(), t)"));
    EXPECT_EQ(Eval<std::string>("tostring(t)"), "Extends.Timer");
}

TEST_F(BindingClassTest, DerivedRecordsSeeBaseMembersAndTheirOwnType) {
    EXPECT_DOUBLE_EQ(Eval<double>("Geo.Circle.New(2):Area()"), 12);
    EXPECT_EQ(Eval<std::string>("Geo.Circle.New(2).label"), "shape");
    // A base pointer to a derived object reaches Lua as the derived class.
    EXPECT_DOUBLE_EQ(Eval<double>("Geo.Factory.MakeShape(3).radius"), 3);
    EXPECT_EQ(Eval<std::string>("tostring(Geo.Factory.MakeShape(1))"), "Geo.Circle");
    EXPECT_DOUBLE_EQ(Eval<double>("Geo.Circle.Area(Geo.Circle.New(1))"), 3);
}

TEST_F(BindingClassTest, MembersAddedLaterReachDerivedClasses) {
    // A name is needed at the first export; without one, lua::Class<T>(state) reopens the class. A
    // lambda that takes the object first can stand in for a member pointer.
    lua::Class<Shape>(state)
        .Method("Describe", [](const Shape& s) { return "a " + s.label; })
        .Property("twice", [](const Shape& s) { return 2 * s.Area(); });
    EXPECT_EQ(Eval<std::string>("Geo.Circle.New(1):Describe()"), "a shape");
    EXPECT_DOUBLE_EQ(Eval<double>("Geo.Circle.New(1).twice"), 6);
    // Circle's own Describe takes the place of the inherited one; the form added to Shape
    // afterwards must not overwrite it in the derived class.
    lua::Class<Circle>(state).Method("Describe", [](const Circle&) { return std::string("a circle"); });
    EXPECT_EQ(Eval<std::string>("Geo.Circle.New(1):Describe()"), "a circle");
    lua::Class<Shape>(state).Method("Describe", [](const Shape&, int n) { return std::to_string(n); });
    EXPECT_EQ(Eval<std::string>("Geo.Circle.New(1):Describe()"), "a circle") << "own members stay";
    lua::Class<Shape>(state).ToString([](const Shape& s) { return "<" + s.label + ">"; });
    EXPECT_EQ(Eval<std::string>("tostring(Geo.Circle.New(1))"), "<shape>");
}

TEST_F(BindingClassTest, SelectPicksOneOfSeveralCppOverloads) {
    struct Clip {
        std::string Play(int n) { return "int " + std::to_string(n); }
        std::string Play(const std::string& s) { return "name " + s; }
        int Length() const { return 3; }
        int Length(int extra) const { return 3 + extra; }
    };
    // &Clip::Play alone is ambiguous, so Select picks the overload from a written signature; for a
    // const member function the const belongs to that signature.
    lua::Class<Clip>(state, "Media.Clip")
        .Constructor<>()
        .Method("Play", lua::Select<std::string(int)>(&Clip::Play))
        .Method("Play", lua::Select<std::string(const std::string&)>(&Clip::Play))
        .Method("Length", lua::Select<int() const>(&Clip::Length))
        .Method("Length", lua::Select<int(int) const>(&Clip::Length));
    EXPECT_EQ(Eval<std::string>("Media.Clip.New():Play(2)"), "int 2");
    EXPECT_EQ(Eval<std::string>("Media.Clip.New():Play('intro')"), "name intro");
    EXPECT_EQ(Eval<int>("Media.Clip.New():Length() + Media.Clip.New():Length(1)"), 7);
}

TEST_F(BindingClassTest, BoundCallsWorkInsideCoroutines) {
    // The first co() runs to the yield and returns 2 * 2 = 4; the second goes on after it, stores
    // the function and returns the formatted text, which ends the coroutine.
    Run(R"(
        f = Tools.Formatter.New()
        co = coroutine.wrap(function()
          local a = f:Scale(2)
          coroutine.yield(a)
          f:OnDone(function() return 'done' end)
          return f:Format('late')
        end)
    )");
    EXPECT_EQ(Eval<double>("co()"), 4);
    EXPECT_EQ(Eval<std::string>("co()"), "string:late");
    auto formatter = Eval<std::shared_ptr<Formatter>>("f");
    // OnDone received this function on the coroutine's own Lua thread, which has finished by now,
    // so the handle must work without relying on that thread's stack.
    EXPECT_EQ(formatter->done.Call<std::string>(), "done") << "a handle made in a finished coroutine";
}

TEST_F(BindingClassTest, RegistrationMistakesAreReported) {
    EXPECT_THROW(lua::Class<Formatter>(state, "Tools.Again"), lua::Error) << "exported twice";
    struct Orphan {};
    struct Child : Orphan {};
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // argument in two.
    EXPECT_THROW((lua::Class<Child, Orphan>(state, "Bad.Child")), lua::Error) << "base not exported";
    EXPECT_THROW(lua::Class<Orphan>(state.LuaState()), lua::Error) << "never exported";
    EXPECT_THROW(lua::Class<Formatter>(state).Method("Join", &Formatter::Scale), lua::Error) << "a static named so";
}

// In Lua, b.onClick = b.onClick + f is a read, an add and an assignment, but together they amount
// to one call to AddClick; the minus form ends in RemoveClick. A function added twice is kept
// twice, so clicks holds f, g, f after the first script.
TEST_F(BindingClassTest, EventTokensAddAndRemoveThroughAssignment) {
    auto button = std::make_shared<Button>();
    lua::Class<Button>(state, "UI.Button")
        .Event("onClick", &Button::AddClick, &Button::RemoveClick)
        .Event("onHover", [](Button& b, lua::Function f) { b.hovers.push_back(f); }, [](Button&, lua::Function) {});
    lua::Library(state, "UI.Screen").Static("Main", [button] { return button; });
    Run(R"(
        b = UI.Screen.Main()
        log = {}
        f = function() log[#log + 1] = 'f' end
        g = function() log[#log + 1] = 'g' end
        b.onClick = b.onClick + f
        b.onClick = b.onClick + g
        b.onClick = b.onClick + f
    )");
    EXPECT_EQ(button->clicks.size(), 3u);
    button->Click();
    EXPECT_EQ(Eval<std::string>("table.concat(log)"), "fgf");
    Run("b.onClick = b.onClick - f");
    ASSERT_EQ(button->clicks.size(), 2u);
    Run("log = {}");
    button->Click();
    EXPECT_EQ(Eval<std::string>("table.concat(log)"), "gf") << "the first matching listener goes";
    // This function expression creates a new function value, so it equals none of the kept
    // listeners and removes nothing.
    Run("b.onClick = b.onClick - function() end");
    EXPECT_EQ(button->clicks.size(), 2u);

    const std::string misuse =
        "event UI.Button.onClick may only be used on the left of an add or remove: obj.onClick = obj.onClick + fn or "
        "obj.onClick = obj.onClick - fn";
    EXPECT_EQ(ErrorOf("b.onClick = f"), misuse);
    EXPECT_EQ(ErrorOf("b.onClick = 5"), misuse);
    // The value is a valid add, but made from another event's token; the assignment must notice
    // the mismatch and not add f to onClick.
    EXPECT_EQ(ErrorOf("b.onClick = b.onHover + f"), misuse);
    EXPECT_NE(ErrorOf("b.onClick = b.onClick + 5").find("only a Lua function can be added to event UI.Button.onClick"),
              std::string::npos);
    EXPECT_EQ(button->clicks.size(), 2u);
    Run("b.onHover = b.onHover + f");
    EXPECT_EQ(button->hovers.size(), 1u);
}

TEST_F(BindingClassTest, EnumsAndLibrariesAreTablesOfValuesAndFunctions) {
    lua::Enum<LoadMode>(state, "Scene.LoadMode").Value("Single", LoadMode::Single).Value("Additive", LoadMode::Additive);
    // Starts at the value the call does not pass, so the later check proves that Load ran. The
    // lambdas hold it by reference, so they may be called only while this test body runs.
    LoadMode seen = LoadMode::Single;
    lua::Library(state, "Scene.Manager")
        .Static("Load", [&seen](const std::string&, LoadMode mode) { seen = mode; })
        .Static("Mode", [&seen] { return seen; })
        .StaticProperty("count", [] { return 3; });
    Run("Scene.Manager.Load('a', Scene.LoadMode.Additive)");
    EXPECT_EQ(seen, LoadMode::Additive);
    EXPECT_EQ(Eval<int>("Scene.Manager.Mode()"), 1);
    EXPECT_EQ(Eval<int>("Scene.Manager.count"), 3);
    EXPECT_EQ(ErrorOf("Scene.Manager.Load('a')"), "no form of Scene.Manager.Load takes 1 argument");
}

TEST_F(BindingClassTest, NamespacesNestAndMergeWithLaterClasses) {
    struct Inner {};
    struct Outer {};
    // Exporting Inner first creates Deep.Space as a bare namespace table; exporting a class under
    // that same name must reuse the table, or Inner would be lost.
    lua::Class<Inner>(state, "Deep.Space.Inner");
    lua::Class<Outer>(state, "Deep.Space").Constructor<>();
    EXPECT_TRUE(Eval<bool>("type(Deep.Space.Inner) == 'table' and type(Deep.Space.New) == 'function'"));
}

TEST_F(BindingClassTest, LuaFunctionsBecomeCallablesAndBack) {
    auto callbacks = std::make_shared<Callbacks>();
    lua::Class<Callbacks>(state, "MySdk.Callbacks")
        .Variable("OnCode_Lua", &Callbacks::OnCode_Lua)
        .Variable("transform", &Callbacks::transform);
    lua::Library(state, "MySdk.Home").Static("Get", [callbacks] { return callbacks; });
    Run(R"(
        got = nil
        cb = MySdk.Home.Get()
        handler = function(code) got = code end
        cb.OnCode_Lua = handler
        cb.transform = function(n) return n * 3 end
    )");
    callbacks->OnCode_Lua("INV-1");
    EXPECT_EQ(Eval<std::string>("got"), "INV-1");
    EXPECT_EQ(callbacks->transform(5), 15);
    // Reading the field gives back the original function rather than a new wrapper, so scripts can
    // compare it with ==.
    EXPECT_TRUE(Eval<bool>("cb.OnCode_Lua == handler")) << "the same Lua function comes back";
    callbacks->transform = [](int n) { return n + 1; };
    EXPECT_EQ(Eval<int>("cb.transform(1)"), 2) << "a C++ callable is callable from Lua";
    Run("cb.OnCode_Lua = nil");
    // nil becomes an empty std::function, and an empty one reads as nil in Lua, so a script can
    // test whether a callback is set.
    EXPECT_FALSE(callbacks->OnCode_Lua);
    EXPECT_TRUE(Eval<bool>("cb.OnCode_Lua == nil"));
    EXPECT_NE(ErrorOf("cb.transform('x')").find("number expected, got string"), std::string::npos);
    // The accessors name the variable when they are reached without an object.
    EXPECT_EQ(ErrorOf("return getmetatable(cb).__index(nil, 'OnCode_Lua')"), "attempt to index OnCode_Lua on a nil value");
    EXPECT_EQ(ErrorOf("getmetatable(cb).__newindex(nil, 'OnCode_Lua', handler)"),
              "attempt to index OnCode_Lua on a nil value");
}

}  // namespace
