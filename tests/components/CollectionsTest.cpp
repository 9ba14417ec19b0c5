// The native lists and dictionaries scripts hold by reference, the integer list factory, and the
// request dictionary's JSON form, as scripts see them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lua/Collections.h"
#include "platform/lua/ObjectValue.h"
#include "src/AppFramework/LuaManager.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/records/RequestDictionary.h"
#include "tests/support/TestHost.h"

namespace {

// Points compare by value. That matters for Contains on a List_Point: the list holds copies, so a
// search could not go by identity.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

class Collections : public testing::Test {
protected:
    // Lua starts here so that each test body can run chunks and use State() straight away.
    Collections() { host.StartLua(); }

    void Run(const std::string& chunk) { host.RunLua(chunk); }
    // T picks the native view of the result: a plain int or string, or a shared_ptr to the
    // container behind a script's object.
    template <class T>
    T Eval(const std::string& expression) {
        return host.Eval<T>(expression);
    }
    // The message of the Lua error the chunk raises; empty when it raises none.
    std::string ErrorOf(const std::string& chunk) {
        // pcall gives true and the chunk's results, or false and the error message, and select(2,
        // ...) drops the flag. A chunk that raises nothing and returns nothing leaves no second
        // value, which `or ''` turns into an empty string. A chunk that succeeds and returns a
        // value would yield that value instead.
        return host.Eval<std::string>("select(2, pcall(function() " + chunk + " end)) or ''");
    }
    // The pointer is not checked, so this needs the StartLua call in the constructor to have run.
    lua::State& State() { return *AppFramework::LuaManager::Instanse->GetState(); }

    testsupport::TestHost host;
};

TEST_F(Collections, CreateIntListMakesANewEmptyListEachCallAndTakesNoArgument) {
    // Only a gets an item. If both calls returned one shared list, b.Count would read 1 as well.
    // The names are globals, so later Eval calls can reach them.
    Run("a = ListExt.CreateIntList() b = ListExt.CreateIntList() a:Add(7)");
    EXPECT_FALSE(Eval<bool>("rawequal(a, b)"));
    EXPECT_EQ(Eval<int>("a.Count"), 1);
    EXPECT_EQ(Eval<int>("b.Count"), 0);
    EXPECT_EQ(Eval<std::string>("tostring(a)"), "List_int");
    EXPECT_EQ(ErrorOf("ListExt.CreateIntList(1)"), "no form of ListExt.CreateIntList takes 1 argument");
}

TEST_F(Collections, ListsCountFromZeroAndRefuseIndicesOutsideThem) {
    // After the three Adds, Insert(0, 5) gives 5,10,20,30. Insert(4, 40) uses an index equal to
    // the count, which appends, and l[1] = 11 replaces the 10.
    Run("l = List_int.New() l:Add(10) l:Add(20) l:Add(30) l:Insert(0, 5) l:Insert(4, 40) l[1] = 11");
    EXPECT_EQ(Eval<std::string>("table.concat({l[0], l[1], l[2], l[3], l[4]}, ',')"), "5,11,20,30,40");
    EXPECT_EQ(Eval<int>("#l"), 5);
    EXPECT_EQ(Eval<int>("l[2.9]"), 20) << "an index truncates";
    EXPECT_EQ(Eval<int>("l:IndexOf(30)"), 3);
    EXPECT_EQ(Eval<int>("l:IndexOf(99)"), -1);
    EXPECT_TRUE(Eval<bool>("l:Contains(40) and not l:Contains(41)"));
    // Remove takes a value, not an index, and reports whether it found one. The single 20 goes on
    // the first call, so the second returns false and leaves 5,11,30,40.
    EXPECT_TRUE(Eval<bool>("l:Remove(20) and not l:Remove(20)"));
    Run("l:RemoveAt(0)");
    EXPECT_EQ(Eval<std::string>("table.concat({l[0], l[1], l[2]}, ',')"), "11,30,40");

    struct Case {
        const char* chunk;
        const char* error;
    };
    // The cases share the list 11,30,40, and the "count 3" in the messages holds only while every
    // refused call leaves it unchanged. Insert accepts 0 up to the count, so 4 is the first index
    // it refuses, while reads, writes and RemoveAt already refuse 3. In l:Add('x') the list itself
    // is argument 1, hence "argument #2".
    const Case cases[] = {
        {"return l[3]", "List_int: index out of range: 3 (count 3)"},
        {"return l[-1]", "List_int: index out of range: -1 (count 3)"},
        {"l[3] = 1", "List_int: index out of range: 3 (count 3)"},
        {"l:Insert(4, 1)", "List_int.Insert: index out of range: 4 (count 3)"},
        {"l:RemoveAt(3)", "List_int.RemoveAt: index out of range: 3 (count 3)"},
        {"l[0] = 'x'", "List_int: number expected, got string"},
        {"l:Add('x')", "bad argument #2 to 'List_int.Add' (number expected, got string)"},
        {"l.Count = 2", "List_int.Count is read-only"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.chunk), c.error) << c.chunk;
    EXPECT_EQ(Eval<int>("l.Count"), 3) << "refused changes change nothing";
    Run("l:Clear()");
    EXPECT_EQ(Eval<int>("l.Count"), 0);
}

TEST_F(Collections, AListIsSharedWithNativeCode) {
    Run("names = List_string.New() names:Add('a') names:Add('b')");
    // The pointer refers to the vector the script holds, so the push_back below shows up in Lua as
    // names[2] without setting anything back.
    auto names = Eval<std::shared_ptr<std::vector<std::string>>>("names");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"a", "b"}));
    names->push_back("c");
    EXPECT_EQ(Eval<std::string>("names[2]"), "c");

    // Engine-object lists hold nil and compare objects by identity.
    Run("objects = List_Object.New() objects:Add(SceneObject.New('x')) objects:Add(nil)");
    EXPECT_EQ(Eval<std::string>("objects[0].name"), "x");
    EXPECT_TRUE(Eval<bool>("objects[1] == nil and objects:IndexOf(nil) == 1 and objects:Contains(objects[0])"));
}

TEST_F(Collections, RecordListsHoldCopies) {
    lua::Class<Point>(State(), "Point").Constructor<>().Variable("x", &Point::x).Variable("y", &Point::y);
    lua::RegisterList<Point>(State(), "List_Point");
    Run("p = Point.New() p.x = 1 points = List_Point.New() points:Add(p) p.x = 2");
    EXPECT_EQ(Eval<int>("points[0].x"), 1) << "the list took a copy";
    Run("q = points[0] q.y = 5");
    EXPECT_EQ(Eval<int>("points[0].y"), 0) << "an item read is a copy too; set it back to change the list";
    // Writing the edited copy back replaces the whole record. points[0] is then x 1, y 5, equal to
    // q, which is why Contains finds it.
    Run("points[0] = q");
    EXPECT_EQ(Eval<int>("points[0].y"), 5);
    EXPECT_TRUE(Eval<bool>("points:Contains(q)"));
}

TEST_F(Collections, ObjectDictionaryKeepsInsertionOrderIntoItsJson) {
    // Add with nil keeps the key and stores a null, whereas assigning nil through the index
    // removes the key: 'none' reaches the JSON and 'gone' does not.
    Run(R"(
        d = Dictionary_string_object.New()
        d:Add('zeta', 'z') d:Add('alpha', 5) d:Add('flag', true) d:Add('none', nil)
        inner = Dictionary_string_object.New() inner:Add('k', 'v')
        ints = ListExt.CreateIntList() ints:Add(1) ints:Add(2)
        d:Add('inner', inner) d:Add('ints', ints)
        d['gone'] = 1 d['gone'] = nil
        d:Remove('alpha') d:Add('alpha', 2.5) d['zeta'] = 'zz')");
    EXPECT_EQ(Eval<std::string>("table.concat(d.Keys, ',')"), "zeta,flag,none,inner,ints,alpha")
        << "a key set again keeps its place; one removed and added again goes last";
    auto dictionary = Eval<std::shared_ptr<lua::ObjectDictionary>>("d");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(components::JsonMapper::ToJson(components::ToJsonData(*dictionary)),
              R"({"zeta":"zz","flag":true,"none":null,"inner":{"k":"v"},"ints":[1,2],"alpha":2.5})");
    EXPECT_TRUE(Eval<bool>("rawequal(d['inner'], inner)")) << "a native value comes back as itself";

    // The stored type decides the JSON form: the int64 prints as 7 and the double as 5.0. Both
    // entries go into the dictionary the script holds, so d['count'] sees them at once.
    dictionary->Add("count", std::int64_t{7});
    dictionary->Add("level", lua::ObjectValue(5.0));
    EXPECT_EQ(Eval<int>("d['count']"), 7);
    EXPECT_EQ(components::JsonMapper::ToJson(components::ToJsonData(*dictionary)),
              R"({"zeta":"zz","flag":true,"none":null,"inner":{"k":"v"},"ints":[1,2],"alpha":2.5,"count":7,"level":5.0})")
        << "native integers stay integers; a script's numbers are reals";

    // A scene object can be stored but has no JSON form, and the conversion throws instead of
    // dropping the key. This comes last because 'who' stays in the dictionary and would break
    // later conversions.
    Run("d:Add('who', SceneObject.New('x'))");
    EXPECT_THROW(components::ToJsonData(*dictionary), std::invalid_argument);
}

TEST_F(Collections, DictionariesRefuseDuplicateAndNilKeys) {
    for (const std::string type : {"Dictionary_string_object", "Dictionary_string_Object", "Dictionary_string_string"}) {
        SCOPED_TRACE(type);
        // The value must suit the dictionary type: the string dictionary gets 'v', and the other
        // two get an engine object.
        Run("d = " + type + ".New() v = " + (type == "Dictionary_string_string" ? "'v'" : "SceneObject.New('v')") +
            " d:Add('a', v)");
        EXPECT_EQ(ErrorOf("d:Add('a', v)"), type + ".Add: duplicate key: 'a'");
        EXPECT_TRUE(Eval<bool>("d['a'] == v and d.Count == 1")) << "a refused Add keeps the first value";
        for (const std::string member : {"Add(nil, v)", "ContainsKey(nil)", "TryGetValue(nil)", "Remove(nil)"}) {
            // Cuts the call down to its method name, so "Add(nil, v)" becomes "Add" and the
            // expected message starts with, for example, "Dictionary_string_string.Add".
            const std::string name = member.substr(0, member.find('('));
            EXPECT_EQ(ErrorOf("d:" + member), type + "." + name + ": null argument: key must not be nil");
        }
        // TryGetValue returns a flag and a value. The wrapping function catches both, so that a
        // missing key can be seen to give false and nil, not an error.
        EXPECT_TRUE(Eval<bool>("(function() local ok, x = d:TryGetValue('z') return ok == false and x == nil end)()"));
        EXPECT_TRUE(Eval<bool>("select(2, d:TryGetValue('a')) == v"));
        Run("d['b'] = v d['a'] = nil");
        EXPECT_EQ(Eval<std::string>("table.concat(d.Keys, ',')"), "b");
    }
    // The index form checks the value type too, and its message names the dictionary without a
    // method. Dictionary_string_object is no use here because it accepts numbers.
    EXPECT_EQ(ErrorOf("Dictionary_string_Object.New()['a'] = 1"),
              "Dictionary_string_Object: Object expected, got number");
}

}  // namespace
