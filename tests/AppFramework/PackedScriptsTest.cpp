// Scripts the pack tool packed, read back through the Lua host's loader once the first launch has
// installed them: md5 names and scrambling, or plain "lua/<module>.lua.bytes" files.
#include <gtest/gtest.h>

#include <string>

#include "src/AppFramework/AppConst.h"
#include "src/AppFramework/LuaManager.h"
#include "src/AppFramework/Util.h"
#include "src/tools/PackTool.h"
#include "tests/support/PackagedGame.h"
#include "tests/support/TestHost.h"

namespace {

using AppFramework::AppConst;

// One set of pack tool settings, with the name that labels its test case.
struct Packing {
    const char* name;
    const char* settings;  // pack.json
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const Packing& p, std::ostream* os) { *os << p.name; }

class PackedScripts : public testing::TestWithParam<Packing> {};

TEST_P(PackedScripts, RunThroughTheLoader) {
    testsupport::TestHost host;
    testsupport::TempFolder src;
    src.Write("pack.json", GetParam().settings);
    src.Write("config.json", R"({"main_version": 1})");
    // Main reaches the second script through require, so the loader has to resolve a top-level
    // name and a dotted one that stands for a subfolder.
    src.Write("lua/Main.lua", "order = {'main', require('ui.panel').name}");
    src.Write("lua/ui/panel.lua", "return {name = 'panel'}");
    const auto packaged = host.Game().path() / "StreamingAssets";
    tools::PackTool::Run(src.path(), packaged);
    // The scripts are read from the installed copy in the data folder, so this must come before
    // Lua starts.
    testsupport::InstallPackaged(packaged, AppFramework::Util::DataPath());
    AppConst::DebugMode = false;
    host.StartLua().DoFile("Main");
    // "panel" can only come from the table that ui/panel.lua returned.
    EXPECT_EQ(host.Eval<std::string>("table.concat(order, ' ')"), "main panel");
}

INSTANTIATE_TEST_SUITE_P(Settings, PackedScripts,
                         testing::Values(Packing{"Scrambled", R"({"usexor": true})"},
                                         Packing{"Md5Names", R"({"usexor": false})"},
                                         Packing{"PlainNames", R"({"md5names": false})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
