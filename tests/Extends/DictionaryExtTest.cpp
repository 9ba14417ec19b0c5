// The dictionaries scripts create through DictionaryExt, and the add and remove members on them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/TestHost.h"

namespace {

// Checks the three string-keyed dictionary kinds that scripts can create, with most rules run once
// per kind. The constructor fills a Lua table, kinds, that pairs each kind's printed name with its
// create function and two values it accepts. The tests walk the same names in C++, paste them into
// Lua chunks and read the results back. Globals such as k and d set by one chunk are what the
// later checks in that pass read.
class DictionaryExtension : public testing::Test {
protected:
    DictionaryExtension() {
        host.StartLua();
        host.RunLua(R"(
            kinds = {
                Dictionary_string_string = {make = DictionaryExt.CreateStringDictonary, first = "one", second = "two"},
                Dictionary_string_object = {make = DictionaryExt.CreateObjectDictonary, first = 1, second = "two"},
                Dictionary_string_Object = {make = DictionaryExt.CreateEngineObjectDictonary,
                                            first = SceneObject.New("one"), second = SceneObject.New("two")},
            }
        )");
    }

    // The message of the Lua error the chunk raises; empty when it raises none.
    std::string ErrorOf(const std::string& chunk) {
        // After an error pcall returns false and the message, and select(2, ...) picks the
        // message. On success with no results there is no second value, so the `or ''` supplies
        // the empty string. A chunk that returns a value hands that value back here instead.
        return host.Eval<std::string>("select(2, pcall(function() " + chunk + " end)) or ''");
    }

    testsupport::TestHost host;
};

// Each name serves as the key into the Lua table, the expected tostring text and the prefix of the
// error messages, so it must match a key in kinds exactly.
const char* const kKinds[] = {"Dictionary_string_string", "Dictionary_string_object", "Dictionary_string_Object"};

TEST_F(DictionaryExtension, EachCreateGivesANewEmptyDictionaryOfItsKind) {
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        // Only a receives an entry, so counts of 1 and 0 show that the two dictionaries share no
        // storage.
        host.RunLua(std::string("k = kinds.") + kind + " a = k.make() b = k.make() a:AddExt('x', k.first)");
        EXPECT_EQ(host.Eval<std::string>("tostring(b)"), kind);
        EXPECT_FALSE(host.Eval<bool>("rawequal(a, b)"));
        EXPECT_EQ(host.Eval<int>("b.Count"), 0);
        EXPECT_EQ(host.Eval<int>("a.Count"), 1);
    }
}

TEST_F(DictionaryExtension, AddAndRemoveKeepToTheDictionaryRules) {
    for (const std::string kind : kKinds) {
        SCOPED_TRACE(kind);
        host.RunLua("k = kinds." + kind + " d = k.make() d:AddExt('a', k.first) d:AddExt('b', k.second)");
        EXPECT_EQ(ErrorOf("d:AddExt('a', k.second)"), kind + ".AddExt: duplicate key: 'a'");
        EXPECT_TRUE(host.Eval<bool>("d.a == k.first and d.Count == 2")) << "the first value stays";

        EXPECT_EQ(ErrorOf("return d:RemoveExt('missing')"), "") << "nothing raised, nothing returned";
        // Counting results tells no value from a returned nil, which the check above would also
        // turn into ''.
        EXPECT_EQ(host.Eval<int>("select('#', d:RemoveExt('missing'))"), 0);
        host.RunLua("d:RemoveExt('b')");
        EXPECT_TRUE(host.Eval<bool>("d.Count == 1 and not d:ContainsKey('b')"));

        EXPECT_EQ(ErrorOf("d:AddExt(nil, k.second)"), kind + ".AddExt: null argument: key must not be nil");
        EXPECT_EQ(ErrorOf("d:RemoveExt(nil)"), kind + ".RemoveExt: null argument: key must not be nil");
        // Only 'a' is left by now; both nil-key calls must fail without changing the count.
        EXPECT_EQ(host.Eval<int>("d.Count"), 1);
    }
}

TEST_F(DictionaryExtension, EngineObjectDictionaryRefusesOtherValues) {
    host.RunLua("d = DictionaryExt.CreateEngineObjectDictonary()");
    // The first member is Lua source, so the string needs its own quotes inside the C++ literal.
    const std::pair<std::string, std::string> values[] = {{"'text'", "string"}, {"5", "number"}, {"{}", "table"}};
    for (const auto& [literal, type] : values) {
        // The colon call passes the dictionary as argument 1 and the key as 2, which makes the
        // refused value argument 3.
        EXPECT_EQ(ErrorOf("d:AddExt('a', " + literal + ")"),
                  "bad argument #3 to 'Dictionary_string_Object.AddExt' (Object expected, got " + type + ")");
    }
    EXPECT_EQ(host.Eval<int>("d.Count"), 0);
}

}  // namespace
