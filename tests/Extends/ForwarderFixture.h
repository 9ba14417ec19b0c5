#pragma once
// A running Lua host with scene objects handed to scripts as globals, and a log table scripts
// append to: log("x") in a script, Log() here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/lua/State.h"
#include "src/AppFramework/LuaManager.h"
#include "tests/support/TestHost.h"

namespace extendstest {

class ForwarderFixture : public testing::Test {
protected:
    ForwarderFixture() {
        host.StartLua();
        host.RunLua(R"(
            calls = {}
            function log(entry) calls[#calls + 1] = entry end
        )");
    }

    // A new object, also reachable from Lua as the global `name`.
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* object = host.World().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        SetGlobal(name, object);
        return *object;
    }

    template <class T>
    void SetGlobal(const std::string& name, const T& value) {
        host.RunLua("return function(v) " + name + " = v end").at(0).As<lua::Function>().Call(value);
    }

    // What scripts logged since the last call, joined by spaces.
    std::string Log() {
        auto text = host.Eval<std::string>("table.concat(calls, ' ')");
        host.RunLua("calls = {}");
        return text;
    }

    lua::State& State() { return *AppFramework::LuaManager::Instanse->GetState(); }

    // The error a chunk raises, as a script's pcall sees it.
    std::string ErrorOf(const std::string& chunk) {
        return host.Eval<std::string>("select(2, pcall(function() " + chunk + " end))");
    }

    // Error lines of the console since the last call.
    std::vector<std::string> Errors() {
        auto lines = host.Console().Texts(engine::LogLevel::Error);
        host.Console().Clear();
        return lines;
    }

    testsupport::TestHost host;
};

}  // namespace extendstest
