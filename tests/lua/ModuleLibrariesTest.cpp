// The linked C modules and the embedded Lua halves, reached through require in a bare state.

#include "tests/lua/ModuleLuaState.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace {

// Checks that the native C modules and the embedded Lua scripts are complete and load from the
// program itself. The first tests walk the tables of native modules, comparing names and opening
// modules both directly and through require. Middle ones run short Lua chunks through
// ModuleLuaState, whose Run returns an empty string on success, so a failed Lua assert shows up as
// its message. Others compare the embedded scripts with the files on disk by name and by content.
TEST(ModuleLibraries, PreloadListsEveryNativeModule) {
  std::set<std::string> names;
  for (const lua::NativeModule& module : lua::NativeModules()) names.insert(module.name);
  EXPECT_EQ(names, (std::set<std::string>{"cjson", "cjson.safe", "socket.core", "mime.core", "lpeg", "struct",
                                          "pb", "pb.slice", "pb.buffer", "pb.conv", "pb.io", "pb.unsafe",
                                          "protobuf.c"}));

  ModuleLuaState lua;
  for (const std::string& name : names) {
    EXPECT_EQ(lua.Eval("return type(package.preload['" + name + "'])"), "function") << name;
    EXPECT_EQ(lua.Eval("return type(require '" + name + "')"), "table") << name;
  }
}

TEST(ModuleLibraries, EveryOpenerPushesItsTableWhenCalledDirectly) {
  for (const lua::NativeModule& module : lua::NativeModules()) {
    // A fresh state without the preload table is used for each opener, so none can lean on a
    // module opened earlier in the loop.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushcfunction(L, module.open);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0) << module.name << ": " << lua_tostring(L, -1);
    EXPECT_TRUE(lua_istable(L, -1)) << module.name;
    lua_close(L);
  }
}

TEST(ModuleLibraries, OwnModulesOpenedDirectlyAreTheOnesRequireReturns) {
  ModuleLuaState lua;
  for (const lua::NativeModule& module : lua::NativeModules()) {
    const std::string name = module.name;
    // Keeps struct, protobuf.c and the names that begin with "pb"; the other modules are skipped.
    // "protobuf.c" needs its own test because it does not begin with "pb".
    if (name != "struct" && name.rfind("pb", 0) != 0 && name != "protobuf.c") continue;
    lua_settop(lua.L, 0);
    lua_pushcfunction(lua.L, module.open);
    ASSERT_EQ(lua_pcall(lua.L, 0, 1, 0), 0) << lua_tostring(lua.L, -1);
    lua_setglobal(lua.L, "opened");
    // Comparing tables with == checks identity, so opening a module directly and requiring it must
    // end at one table, not two equal copies.
    EXPECT_EQ(lua.Eval("return require '" + name + "' == opened"), "true") << name;
  }
  EXPECT_EQ(lua.Eval("return struct == require 'struct'"), "true");
}

TEST(ModuleLibraries, PreloadNeedsThePackageLibrary) {
  lua_State* L = luaL_newstate();
  // No libraries were opened in this state, so there is no package table to put the loaders in.
  // The state stays usable enough to be closed afterwards.
  EXPECT_THROW(lua::PreloadNativeModules(L), std::logic_error);
  lua_close(L);
}

TEST(ModuleLibraries, CJsonEncodesAndDecodes) {
  ModuleLuaState lua;
  // JSON null becomes cjson.null, not nil, so the key c survives in the table. The escape for
  // U+00E9 must arrive as its two UTF-8 bytes, 195 and 169.
  EXPECT_EQ(lua.Run(R"lua(
    local cjson = require "cjson"
    local t = cjson.decode('{"a":[1,2,3],"b":"x\\u00e9","c":null,"d":true}')
    assert(#t.a == 3 and t.a[3] == 3)
    assert(t.b == "x\195\169")
    assert(t.c == cjson.null and t.d == true)
    assert(cjson.encode({1, 2, "three"}) == '[1,2,"three"]')
    assert(cjson.decode(cjson.encode({k = {n = 1.5}})).k.n == 1.5)
    assert(not pcall(cjson.decode, "{bad"))
  )lua"),
            "");
  // The safe variant returns nil and a message where the plain one raises, and it is a table of
  // its own, so loading it leaves cjson unchanged.
  EXPECT_EQ(lua.Run(R"lua(
    local safe = require "cjson.safe"
    local value, err = safe.decode("{bad")
    assert(value == nil and type(err) == "string", tostring(err))
    assert(safe.encode({x = 1}) == '{"x":1}')
    assert(safe ~= require "cjson")
  )lua"),
            "");
}

TEST(ModuleLibraries, SocketLoadsWithItsLuaHalvesFromTheProgram) {
  ModuleLuaState lua;
  // The extra parentheses around ltn12.sink.table(out) cut its two results to one. Otherwise the
  // table would be passed on as the pump's step function. The parsed port is a string, "8080".
  EXPECT_EQ(lua.Run(R"lua(
    local socket = require "socket"
    assert(socket == require "socket.core", "socket.lua extends the core table")
    local now = socket.gettime()
    assert(type(now) == "number" and now > 1.5e9, tostring(now))
    assert(type(socket.connect4) == "function")
    local url = require "socket.url"
    local parsed = url.parse("http://user@example.org:8080/a/b?q=1#f")
    assert(parsed.host == "example.org" and parsed.port == "8080" and parsed.path == "/a/b" and parsed.query == "q=1")
    local http = require "socket.http"
    assert(type(http.request) == "function")
    local ltn12 = require "ltn12"
    local out = {}
    ltn12.pump.all(ltn12.source.string("pumped"), (ltn12.sink.table(out)))
    assert(table.concat(out) == "pumped")
  )lua"),
            "");
}

TEST(ModuleLibraries, EmbeddedScriptsCarryTheirNamesAndErrorsFromUnknownOnes) {
  ASSERT_NE(lua::FindEmbeddedScript("socket.http"), nullptr);
  // Lua takes a chunk name that begins with "@" as a file name and shows it in error messages.
  EXPECT_STREQ(lua::FindEmbeddedScript("socket.http")->chunkName, "@socket/http.lua");
  EXPECT_EQ(lua::FindEmbeddedScript("socket.nope"), nullptr);
  for (const char* name : {"socket", "mime", "ltn12", "socket.url", "socket.headers", "socket.tp"}) {
    EXPECT_NE(lua::FindEmbeddedScript(name), nullptr) << name;
  }

  ModuleLuaState lua;
  lua_pushcfunction(lua.L, lua::OpenEmbeddedScript);
  lua_setglobal(lua.L, "open_embedded");
  EXPECT_EQ(lua.Eval("return select(2, pcall(open_embedded, 'socket.nope'))"), "no embedded Lua module 'socket.nope'");
}

// The embedded scripts are the installed package files, all of them and byte for byte.
TEST(ModuleLibraries, EmbeddedScriptsAreTheInstalledFiles) {
  const std::filesystem::path dir = GAMEHOST_LUA_SCRIPTS_DIR;
  // The four top-level names are listed by hand, since the loop below looks in the socket folder
  // only.
  std::set<std::string> installed = {"socket", "mime", "ltn12", "re"};
  for (const auto& entry : std::filesystem::directory_iterator(dir / "socket")) {
    if (entry.path().extension() == ".lua") installed.insert("socket." + entry.path().stem().string());
  }
  std::set<std::string> embedded;
  for (const lua::EmbeddedScript& script : lua::EmbeddedScripts()) {
    embedded.insert(script.name);
    // Skips the leading "@", so "@socket/http.lua" becomes the relative path "socket/http.lua".
    std::string file = script.chunkName + 1;
    std::ifstream in(dir / file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(script.data), script.size), bytes) << file;
  }
  // Comparing whole sets catches a script that was left out as well as one that has no installed
  // file.
  EXPECT_EQ(embedded, installed);
}

// ModuleLuaState's search path is empty, so nothing here can come from the system's Lua folder.
TEST(ModuleLibraries, EveryEmbeddedScriptLoadsWithoutALuaFolder) {
  ModuleLuaState lua;
  // With a search path left over, the loop below could load scripts from disk and prove nothing,
  // so the test stops here.
  ASSERT_EQ(lua.Eval("return package.path .. package.cpath"), "");
  for (const lua::EmbeddedScript& script : lua::EmbeddedScripts()) {
    EXPECT_EQ(lua.Eval(std::string("return type(require '") + script.name + "')"), "table") << script.name;
  }
}

TEST(ModuleLibraries, MimeConvertsBase64) {
  ModuleLuaState lua;
  // "\0\255" checks that a zero byte does not end the input: two bytes give three characters and
  // one pad.
  EXPECT_EQ(lua.Run(R"lua(
    local mime = require "mime"
    assert(mime.b64("hello") == "aGVsbG8=")
    assert(mime.unb64("aGVsbG8=") == "hello")
    assert((require "mime.core").b64("\0\255") == "AP8=")
  )lua"),
            "");
}

TEST(ModuleLibraries, LpegMatchesAndReCompiles) {
  ModuleLuaState lua;
  // A match is tied to the start of the subject, so "1abc" gives nil although letters follow.
  // re.match returns two captures here, and the comparison sees the first.
  EXPECT_EQ(lua.Run(R"lua(
    local lpeg = require "lpeg"
    local word = lpeg.C(lpeg.R("az") ^ 1)
    assert(lpeg.match(word, "abc1") == "abc")
    assert(lpeg.match(word, "1abc") == nil)
    local list = lpeg.Ct(word * ("," * word) ^ 0)
    local t = lpeg.match(list, "x,yy,zzz")
    assert(#t == 3 and t[3] == "zzz")
    local re = require "re"
    assert(re.match("key=val", "{[a-z]+} '=' {[a-z]+}") == "key")
  )lua"),
            "");
}

}  // namespace
