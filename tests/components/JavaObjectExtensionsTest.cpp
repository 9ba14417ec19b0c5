// Java calls from scripts over the bridge, against a class of the test's own: results, argument
// kinds, wrong counts and every way a call fails; and the handles' counting.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/java/JavaBridge.h"
#include "platform/services/java/JavaClass.h"
#include "platform/services/java/JavaException.h"
#include "tests/support/TestHost.h"

namespace {

using services::JavaArgs;
using services::JavaBridge;
using services::JavaClassDef;
using services::JavaInstance;
using services::JavaType;
using services::JavaValue;
using T = JavaType;

// The counters sit at file scope so that the lambdas inside TestClass and the fixture reach the
// same two numbers. The fixture's constructor zeroes them, so each test counts from 0, but rows
// within one test share them.
int pings = 0;
int pokes = 0;

// Tries the variant's kinds in turn and falls through to "null" for whatever is left, such as the
// monostate that stands for null. That is how the describe row with nil for its String and its
// Object comes to expect "null" for both.
std::string Shown(const JavaValue& value) {
    if (const auto* v = std::get_if<std::int32_t>(&value)) return std::to_string(*v);
    if (const auto* v = std::get_if<double>(&value)) {
        std::string text = std::to_string(*v);
        // std::to_string writes six decimals: 2.5 comes as "2.500000" and is cut to "2.5", while 2
        // comes as "2.000000", is cut to "2." and then loses the point as well. The point also
        // stops the search, so zeros before it stay.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    if (const auto* v = std::get_if<bool>(&value)) return *v ? "true" : "false";
    if (const auto* v = std::get_if<std::string>(&value)) return *v;
    if (const auto* v = std::get_if<std::shared_ptr<JavaInstance>>(&value)) return (*v)->ClassName();
    return "null";
}

// Builds a new definition on each call, which lets the thread test register the class again while
// it is in use. Most members return a fixed value or bump a counter; others are there to be
// refused, to throw, or to break their own declaration.
JavaClassDef TestClass() {
    JavaClassDef c("com.test.Calls");
    c.Constructor({}, [](const JavaArgs&) { return std::make_shared<JavaInstance>("com.test.Calls"); });
    c.StaticMethod("add", T::Int, {T::Int, T::Int}, [](const JavaArgs& a) -> JavaValue {
        return std::get<std::int32_t>(a[0]) + std::get<std::int32_t>(a[1]);
    });
    c.StaticMethod("count", T::Int, {}, [](const JavaArgs&) -> JavaValue { return 7; });
    // Also looked up as an int method by one row, which must fail: the return type takes part in
    // finding a method, not the name and arguments alone.
    c.StaticMethod("hello", T::String, {}, [](const JavaArgs&) -> JavaValue { return std::string("hi"); });
    // A null String result, which a script receives as nil.
    c.StaticMethod("nothing", T::String, {}, [](const JavaArgs&) -> JavaValue { return std::monostate{}; });
    c.StaticMethod("describe", T::String, {T::Int, T::Double, T::Bool, T::String, T::Object},
                   [](const JavaArgs& a) -> JavaValue {
                       return "int:" + Shown(a[0]) + " double:" + Shown(a[1]) + " boolean:" + Shown(a[2]) +
                              " String:" + Shown(a[3]) + " Object:" + Shown(a[4]);
                   });
    c.StaticMethod("ping", T::Void, {}, [](const JavaArgs&) -> JavaValue {
        ++pings;
        return std::monostate{};
    });
    c.StaticMethod("pings", T::Int, {}, [](const JavaArgs&) -> JavaValue { return pings; });
    // The one instance method. It needs an object behind the handle, so calling it through the
    // JavaClass handle is a NullPointerException, and the static ping cannot be found by an
    // instance call.
    c.Method("poke", T::Void, {}, [](JavaInstance&, const JavaArgs&) -> JavaValue {
        ++pokes;
        return std::monostate{};
    });
    c.StaticMethod("pokes", T::Int, {}, [](const JavaArgs&) -> JavaValue { return pokes; });
    c.StaticMethod("boom", T::Int, {}, [](const JavaArgs&) -> JavaValue {
        throw services::JavaException("java.lang.IllegalStateException", "boom");
    });
    // Declares an int and returns a string. The lookup therefore succeeds and the mismatch shows
    // only once the result is there.
    c.StaticMethod("liar", T::Int, {}, [](const JavaArgs&) -> JavaValue { return std::string("not an int"); });
    c.StaticField("ANSWER", T::Int, []() -> JavaValue { return 42; });
    // Each read makes a new instance with the same class name rather than returning the object
    // itself, so the handle a test gets from it holds a reference of its own.
    c.Field("self", T::Object, [](JavaInstance& self) -> JavaValue {
        return std::make_shared<JavaInstance>(self.ClassName());
    });
    return c;
}

// Gives each test an empty bridge holding only TestClass, zeroed counters and a running Lua. The
// destructor's body resets the bridge while `host` still exists, since members are destroyed after
// it.
class JavaCalls : public testing::Test {
protected:
    JavaCalls() {
        JavaBridge::Reset();
        JavaBridge::Register(TestClass());
        pings = pokes = 0;
        host.StartLua();
        // Taken after Lua has started, so references already open by then belong to the baseline
        // and the tests compare only what they add.
        start = JavaBridge::OpenReferences();
    }
    ~JavaCalls() override { JavaBridge::Reset(); }

    // The chunk's first result as text, or its error's message.
    std::string Outcome(const std::string& chunk) {
        // The chunk becomes a function body, so it needs its own `return` to give a value; without
        // one, or for a void call, the text is "nil". The flag `ok` is dropped, so a failure is
        // told from a result by its text alone.
        return host.Eval<std::string>("(function() local ok, r = pcall(function() " + chunk +
                                      " end) return tostring(r) end)()");
    }

    testsupport::TestHost host;
    std::int64_t start = 0;
};

TEST_F(JavaCalls, ResultsAndErrorsFromScripts) {
    // Globals, because each row is evaluated as a chunk of its own and must still find the same
    // two handles.
    host.RunLua("c = JavaClass.New('com.test.Calls') o = JavaObject.New('com.test.Calls')");
    struct Case {
        const char* chunk;
        const char* outcome;
    };
    // Order matters: the first ping row leaves the counter at 1, so the next, which pings again,
    // reads 2. Counts and positions in the messages include the handle:
    // c:CallStaticNP_int('count', 1) has 3 arguments, and the table in c:CallStatic_int('add', 1,
    // {}) is #4. A whole number that fits 32 bits goes as int, while 2147483648 goes as double and
    // no longer matches add(int, int).
    const Case cases[] = {
        {"return c:CallStatic_int('add', 2, 3)", "5"},
        {"return c:CallStaticNP_int('count')", "7"},
        {"return c:CallStatic_int('count')", "7"},
        {"return o:CallStatic_int('add', 1, 1)", "2"},
        {"return c:CallStaticNP_string('hello')", "hi"},
        {"return c:CallStaticNP_string('nothing')", "nil"},
        {"return c:CallStatic_string('describe', 1, 2.5, true, 's', o)",
         "int:1 double:2.5 boolean:true String:s Object:com.test.Calls"},
        {"return c:CallStatic_string('describe', -1, 2, false, nil, nil)",
         "int:-1 double:2 boolean:false String:null Object:null"},
        {"return c:CallStaticNP('ping')", "nil"},
        {"c:CallStaticNP('ping') return c:CallStaticNP_int('pings')", "2"},
        {"o:CallNP('poke') return c:CallStaticNP_int('pokes')", "1"},
        {"return c:CallStaticNP_int('boom')", "java.lang.IllegalStateException: boom"},
        {"return c:CallStaticNP_int('missing')",
         "java.lang.NoSuchMethodError: com.test.Calls has no static method 'missing' returning int that takes ()"},
        {"return c:CallStaticNP_int('hello')",
         "java.lang.NoSuchMethodError: com.test.Calls has no static method 'hello' returning int that takes ()"},
        {"return c:CallStatic_int('add', 1, 'x')",
         "java.lang.NoSuchMethodError: com.test.Calls has no static method 'add' returning int that takes (int, "
         "String)"},
        {"return c:CallStatic_int('add', 2147483648, 0.5)",
         "java.lang.NoSuchMethodError: com.test.Calls has no static method 'add' returning int that takes (double, "
         "double)"},
        {"return o:CallNP('ping')",
         "java.lang.NoSuchMethodError: com.test.Calls has no method 'ping' returning void that takes ()"},
        {"return c:CallNP('poke')", "java.lang.NullPointerException: method 'poke' used on a null object"},
        {"local d = JavaObject.New('com.test.Calls') d:Dispose() return d:CallStaticNP_int('count')",
         "java.lang.NullPointerException: method 'count' used on a null object"},
        {"return c:CallStaticNP_int('count', 1)", "no form of JavaObject.CallStaticNP_int takes 3 arguments"},
        {"return c:CallNP()", "no form of JavaObject.CallNP takes 1 argument"},
        {"return c:CallStatic_string()", "no form of JavaObject.CallStatic_string takes 1 argument"},
        {"return c:CallStatic_int(5)", "bad argument #2 to 'JavaObject.CallStatic_int' (string expected, got number)"},
        {"return c:CallStatic_int('add', 1, {})",
         "bad argument #4 to 'JavaObject.CallStatic_int' (Java value expected, got table)"},
        {"return c:CallStatic_string('describe', 1, 2, true, 's', c)",
         "bad argument #7 to 'JavaObject.CallStatic_string' (a JavaClass holds no object to pass)"},
        {"return JavaObject.CallStaticNP(nil, 'ping')", "attempt to index CallStaticNP on a nil value"},
        {"return JavaClass.New('no.Such')", "java.lang.ClassNotFoundException: no.Such"},
        {"return JavaObject.New('no.Such', 1)", "java.lang.ClassNotFoundException: no.Such"},
        {"return JavaObject.New('com.test.Calls', 'x')",
         "java.lang.NoSuchMethodError: com.test.Calls has no constructor that takes (String)"},
        {"return JavaObject.New(1)", "bad argument #1 to 'JavaObject.New' (string expected, got number)"},
        {"return tostring(c) .. ' / ' .. tostring(o)", "JavaClass com.test.Calls / JavaObject com.test.Calls"},
    };
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.chunk), c.outcome) << c.chunk;
    // From here the bridge throws in place of running count, which returned 7 in the rows above.
    JavaBridge::Fail("com.test.Calls", "count", "java.lang.RuntimeException", "on demand");
    EXPECT_EQ(Outcome("return c:CallStaticNP_int('count')"), "java.lang.RuntimeException: on demand");
    // The handles live in Lua, so their references go only when the collector finalizes them.
    // Reaching the baseline again also shows that none of the failed calls above left a reference
    // open.
    host.RunLua("c = nil o = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(JavaBridge::OpenReferences(), start);
}

TEST_F(JavaCalls, HandlesCountUntilReleased) {
    {
        // The inner block ends the handles' lives before the count is compared with `start` again.
        services::JavaClass calls("com.test.Calls");
        EXPECT_EQ(calls.GetStatic<std::int32_t>("ANSWER"), 42);
        services::JavaObject object("com.test.Calls", {});
        services::JavaObject self = object.Get<services::JavaObject>("self");
        // One reference each for `calls`, `object` and `self`; a class handle counts like an
        // object handle.
        EXPECT_EQ(JavaBridge::OpenReferences(), start + 3);
        services::JavaObject moved = std::move(self);
        EXPECT_EQ(JavaBridge::OpenReferences(), start + 3) << "a move passes the reference on";
        EXPECT_TRUE(self.IsNull());
        EXPECT_EQ(moved.ClassName(), "com.test.Calls");
        EXPECT_THROW(calls.CallStatic<std::int32_t>("liar"), std::logic_error)
            << "a result of another type than declared is the implementation's fault";
        EXPECT_THROW(calls.Get<std::int32_t>("ANSWER"), services::JavaException) << "a static field read as instance";
    }
    EXPECT_EQ(JavaBridge::OpenReferences(), start);
    // "<init>" is the JVM's name for a constructor. The failure is set only now because the block
    // above needs the constructor to work.
    JavaBridge::Fail("com.test.Calls", "<init>", "java.lang.OutOfMemoryError", "no room");
    try {
        services::JavaObject refused("com.test.Calls", {});
        ADD_FAILURE() << "the constructor was to fail";
    } catch (const services::JavaException& e) {
        EXPECT_EQ(e.ExceptionClass(), "java.lang.OutOfMemoryError");
        EXPECT_EQ(e.Message(), "no room");
    }
    // A constructor that throws must not leave a reference behind, as no handle exists that could
    // release it.
    EXPECT_EQ(JavaBridge::OpenReferences(), start);
}

TEST_F(JavaCalls, ThreadsShareTheBridge) {
    std::vector<std::thread> threads;
    std::atomic<int> sum{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                services::JavaClass calls("com.test.Calls");
                services::JavaObject object("com.test.Calls", {});
                // Each round adds 1 + 1, plus 0 because IsNull is false; a null `self` would add 1
                // and spoil the total. The four threads add to the same sum, hence the atomic.
                sum += calls.CallStatic<std::int32_t>("add", {1, 1}) + object.Get<services::JavaObject>("self").IsNull();
                // Replaces the class at rounds 0, 50, 100 and 150 of each thread, while the others
                // may be in the middle of a call to it.
                if (i % 50 == 0) JavaBridge::Register(TestClass());
            }
        });
    }
    // The threads capture `sum` by reference, and their handles count as open until released, so
    // both checks have to wait for the joins.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(sum.load(), 4 * 200 * 2);
    EXPECT_EQ(JavaBridge::OpenReferences(), start);
}

}  // namespace
