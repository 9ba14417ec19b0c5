// "protobuf.c": the same core as "pb" behind the entry points of a Lua-side protobuf runtime.

#include "tests/lua/ModuleLuaState.h"

namespace {

class ProtobufCLua : public ModuleLuaState {
 public:
  ProtobufCLua() { EXPECT_EQ(Run("c = require 'protobuf.c'"), ""); }
};

TEST(ModuleProtobufC, RoundTripsProtocMessages) {
  ProtobufCLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    assert(c.register(readfile "all.pb") == true)
    local bytes = readfile "player.bin"
    local p = c.decode("game.test.Player", bytes)
    assert(p.level == 42 and p.color == "BLUE" and p.items[1].name == "sword" and p.pos.y == -2)
    assert(c.encode("game.test.Player", p) == bytes)
    assert(c.encode(".game.test.Player", p) == bytes)
    local s = c.decode("game.legacy.Settings", readfile "settings.bin")
    assert(c.encode("game.legacy.Settings", s) == readfile "settings.bin")
    local bag = c.decode("game.test.Bag", readfile "bag.bin")
    same(c.decode("game.test.Bag", c.encode("game.test.Bag", bag)), bag)
  )lua"),
            "");
}

TEST(ModuleProtobufC, AnswersTypeAndEnumQueries) {
  ProtobufCLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    c.register(readfile "all.pb")
    assert(c.type("game.test.Player") == "message" and c.type(".game.common.Color") == "enum")
    assert(c.type("game.test.Bag.CountsEntry") == "map" and c.type("game.nope") == nil)
    assert(c.enum_id("game.common.Color", "GREEN") == 2 and c.enum_id("game.common.Color", "PINK") == nil)
    assert(c.enum_name("game.legacy.Mode", 2) == "HARD" and c.enum_name("game.legacy.Mode", 5) == nil)
    assert(c.enum_id("game.nope", "X") == nil)
    same(c.default("game.legacy.Settings"),
         {version = 0, title = "untitled", mode = "HARD", volume = 7, ratio = 0.5, sound = true})
    c.clear()
    assert(c.type("game.test.Player") == nil)
  )lua"),
            "");
}

TEST(ModuleProtobufC, ReportsBadInput) {
  ProtobufCLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    local ok, err = pcall(c.register, "\255\255")
    assert(not ok and err:find("protobuf.c.register: data is not a serialized FileDescriptorSet", 1, true), err)
    ok, err = pcall(c.register, readfile "game_only.pb")
    assert(not ok and err:find("imports 'common.proto', which is not loaded", 1, true), err)
    c.register(readfile "all.pb")

    -- decoding answers false and a message rather than raising
    local value, message = c.decode("game.test.Player", "\255\255\255")
    assert(value == false and message == "data is not a valid game.test.Player message", message)
    value, message = c.decode("game.nope", "")
    assert(value == false and message == "unknown message type 'game.nope'", message)

    ok, err = pcall(c.encode, "game.test.Player", {level = "high"})
    assert(not ok and err:find("protobuf.c.encode: field 'level': expects an integer, got string 'high'", 1, true), err)
    ok, err = pcall(c.encode, "game.nope", {})
    assert(not ok and err:find("protobuf.c.encode: unknown message type 'game.nope'", 1, true), err)
    ok, err = pcall(c.default, "game.nope")
    assert(not ok and err:find("unknown message type 'game.nope'", 1, true), err)
  )lua"),
            "");
}

TEST(ModuleProtobufC, KeepsTypesApartFromPb) {
  ProtobufCLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    local pb = require "pb"
    assert(pb.load(readfile "all.pb"))
    assert(c.type("game.test.Player") == nil, "types registered with pb are pb's own")
    c.register(readfile "common.pb")
    pb.clear()
    assert(c.type("game.common.Color") == "enum", "and clearing pb leaves protobuf.c alone")
  )lua"),
            "");
}

}  // namespace
