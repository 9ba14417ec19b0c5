#pragma once
// A running Lua host for the motion members, with helpers scripts share: V (Vector3.New), fmt(v)
// giving "(x,y,z)" rounded to 3 decimals, errorOf(fn) giving the error a call raises, and a count
// `done` that the callback `count` raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/ConsoleRecorder.h"
#include "tests/support/TestHost.h"

namespace motiontest {

class MotionFixture : public testing::Test {
protected:
    MotionFixture() {
        host.StartLua();
        host.RunLua(R"lua(
            V = Vector3.New
            local function r(x)
                x = math.floor(x * 1000 + 0.5) / 1000
                if x == 0 then x = 0 end
                return string.format("%g", x)
            end
            function fmt(v) return "(" .. r(v.x) .. "," .. r(v.y) .. "," .. r(v.z) .. ")" end
            function errorOf(fn)
                local ok, message = pcall(fn)
                return ok and "no error" or tostring(message)
            end
            done = 0
            function count() done = done + 1 end
        )lua");
    }

    std::string Eval(const std::string& expression) { return host.Eval<std::string>("tostring(" + expression + ")"); }

    // The error `call` raises holds `text`.
    void ExpectError(const std::string& call, const std::string& text) {
        const std::string error = Eval("errorOf(function() " + call + " end)");
        EXPECT_NE(error.find(text), std::string::npos) << call << " raised: " << error;
    }

    std::vector<std::string> Errors() {
        auto lines = host.Console().Texts(engine::LogLevel::Error);
        host.Console().Clear();
        return lines;
    }

    testsupport::TestHost host;
};

}  // namespace motiontest
