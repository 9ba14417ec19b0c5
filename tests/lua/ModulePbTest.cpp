// "pb" against protoc: the fixtures in proto/ are compiled and encoded by protoc at build time.

#include "tests/lua/ModuleLuaState.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

namespace {

namespace gpb = google::protobuf;

class PbLua : public ModuleLuaState {
 public:
  PbLua() { EXPECT_EQ(Run("pb = require 'pb'"), ""); }

  void LoadAll() { EXPECT_EQ(Run("assert(pb.load(readfile 'all.pb'))"), ""); }

  void SetBytes(const char* global, const std::string& bytes) {
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, global);
  }
};

std::string DescriptorSet(std::initializer_list<const char*> textFiles) {
  gpb::FileDescriptorSet set;
  for (const char* text : textFiles) {
    gpb::FileDescriptorProto* file = set.add_file();
    EXPECT_TRUE(gpb::TextFormat::ParseFromString(text, file)) << text;
  }
  return set.SerializeAsString();
}

TEST(ModulePb, DecodesWhatProtocEncoded) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local p = pb.decode("game.test.Player", readfile "player.bin")
    same(p, {
      level = 42, gold = -1234567890123, uid = 18000000000000000000, delta = -7, big_delta = -9000000000,
      f32 = 4000000000, f64 = 1234567890123456, sf32 = -100, sf64 = -200, online = true, speed = 1.5,
      score = 2.25, name = "Hero \195\169", avatar = "\0\1\255", color = "BLUE", pos = {x = 0.5, y = -2},
      scores = {3, 1, 4, 1, 5}, tags = {"a", "", "long tag"},
      items = {{id = 1, name = "sword", count = 1}, {id = 2, count = 30}},
      palette = {"RED", "GREEN"}, phone = 5550100, rank = 0, friend_of = {level = 3, name = "sidekick"},
    })
    local bag = pb.decode("game.test.Bag", readfile "bag.bin")
    same(bag, {
      counts = {apple = 3, pear = -1},
      slots = {[7] = {id = 9, name = "shield"}, [-2] = {}},
      flags = {[true] = "yes", [false] = "no"},
    })
    local s = pb.decode(".game.legacy.Settings", readfile "settings.bin")
    same(s, {version = 3, mode = "EASY", raw = {1, 2, 300}, dense = {4, 5}})
  )lua"),
            "");
}

TEST(ModulePb, EncodesTheBytesProtocEncoded) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    for _, case in ipairs{{"game.test.Player", "player.bin"}, {"game.legacy.Settings", "settings.bin"}} do
      local bytes = readfile(case[2])
      assert(pb.encode(case[1], pb.decode(case[1], bytes)) == bytes, case[1])
    end
    -- map entries have no fixed order on the wire, so the bag is compared decoded
    local bag = pb.decode("game.test.Bag", readfile "bag.bin")
    same(pb.decode("game.test.Bag", pb.encode("game.test.Bag", bag)), bag)
  )lua"),
            "");
}

TEST(ModulePb, AcceptsTypeNamesWithOrWithoutTheLeadingDot) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local item = {id = 5, name = "x"}
    assert(pb.encode(".game.test.Item", item) == pb.encode("game.test.Item", item))
    same(pb.decode(".game.test.Item", pb.encode("game.test.Item", item)), item)
    same({pb.type("game.test.Item")}, {".game.test.Item", "Item", "message"})
    same({pb.type(".game.common.Color")}, {".game.common.Color", "Color", "enum"})
    same({pb.type("game.test.Bag.CountsEntry")}, {".game.test.Bag.CountsEntry", "CountsEntry", "map"})
    assert(pb.type("game.test.Nope") == nil)
    assert(pb.decode("game.test.Item") and next(pb.decode("game.test.Item")) == nil, "no data is an empty message")
  )lua"),
            "");
}

TEST(ModulePb, DescribesTypesFieldsAndEnums) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local types = {}
    for name, base, kind in pb.types() do types[#types + 1] = name .. " " .. base .. " " .. kind end
    same(types, {
      ".game.common.Color Color enum", ".game.common.Vec Vec message", ".game.test.Item Item message",
      ".game.test.Player Player message", ".game.test.Bag Bag message",
      ".game.test.Bag.CountsEntry CountsEntry map", ".game.test.Bag.SlotsEntry SlotsEntry map",
      ".game.test.Bag.FlagsEntry FlagsEntry map", ".game.legacy.Mode Mode enum",
      ".game.legacy.Settings Settings message",
    })

    same({pb.field("game.test.Player", "scores")}, {"scores", 17, "int32", nil, "packed"})
    same({pb.field("game.test.Player", "email")}, {"email", 21, "string", nil, "optional", "contact"})
    same({pb.field("game.test.Player", 15)}, {"color", 15, ".game.common.Color", nil, "optional"})
    same({pb.field("game.test.Player", "rank")}, {"rank", 23, "int32", nil, "optional"})
    same({pb.field("game.test.Bag", "counts")}, {"counts", 1, ".game.test.Bag.CountsEntry", nil, "repeated"})
    same({pb.field("game.legacy.Settings", "mode")}, {"mode", 3, ".game.legacy.Mode", "HARD", "optional"})
    same({pb.field("game.legacy.Settings", "version")}, {"version", 1, "int32", nil, "required"})
    same({pb.field("game.legacy.Settings", "raw")}, {"raw", 5, "int32", nil, "repeated"})
    assert(pb.field("game.test.Player", "nope") == nil and pb.field("game.test.Nope", "x") == nil)

    local fields = {}
    for name, number, type, default in pb.fields("game.legacy.Settings") do
      fields[#fields + 1] = number .. " " .. name .. " " .. type .. " " .. tostring(default)
    end
    same(fields, {"1 version int32 nil", "2 title string untitled", "3 mode .game.legacy.Mode HARD",
                  "4 volume int32 7", "5 raw int32 nil", "6 dense int32 nil", "7 ratio double 0.5",
                  "8 sound bool true"})

    assert(pb.enum("game.common.Color", "GREEN") == 2)
    assert(pb.enum(".game.common.Color", 3) == "BLUE")
    assert(pb.enum("game.common.Color", "PURPLE") == nil and pb.enum("game.common.Color", 9) == nil)
    assert(pb.enum("game.common.Nope", 1) == nil)

    same(pb.defaults("game.legacy.Settings"),
         {version = 0, title = "untitled", mode = "HARD", volume = 7, ratio = 0.5, sound = true})
    local d = pb.defaults("game.test.Player")
    assert(d.level == 0 and d.name == "" and d.color == "COLOR_NONE" and d.online == false)
    assert(d.scores == nil and d.pos == nil, "only singular scalars have defaults")
  )lua"),
            "");
}

TEST(ModulePb, OptionsChangeHowMessagesDecode) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local bytes = readfile "player.bin"
    pb.option "enum_as_value"
    local p = pb.decode("game.test.Player", bytes)
    assert(p.color == 3 and p.palette[2] == 2)
    pb.option "enum_as_name"

    -- 64-bit integers are exact as strings, both ways
    pb.option "int64_as_string"
    p = pb.decode("game.test.Player", bytes)
    assert(p.gold == "-1234567890123" and p.uid == "18000000000000000000" and p.f64 == "1234567890123456")
    assert(p.level == 42, "32-bit fields stay numbers")
    assert(pb.encode("game.test.Player", p) == bytes)
    local exact = pb.decode("game.test.Player", pb.encode("game.test.Player",
        {gold = "9007199254740993", uid = "18446744073709551615", sf64 = "-9223372036854775808"}))
    assert(exact.gold == "9007199254740993" and exact.uid == "18446744073709551615")
    assert(exact.sf64 == "-9223372036854775808")
    pb.option "int64_as_number"
    assert(pb.decode("game.test.Player", pb.encode("game.test.Player", {gold = "9007199254740993"})).gold
           == 9007199254740992, "numbers round to doubles")

    pb.option "use_default_values"
    local s = pb.decode("game.legacy.Settings", pb.encode("game.legacy.Settings", {version = 1}))
    same(s, {version = 1, title = "untitled", mode = "HARD", volume = 7, ratio = 0.5, sound = true})
    p = pb.decode("game.test.Player", "")
    assert(p.level == 0 and p.color == "COLOR_NONE" and p.email == nil and p.pos == nil)
    pb.option "no_default_values"
    assert(next(pb.decode("game.test.Player", "")) == nil)
  )lua"),
            "");
}

TEST(ModulePb, EncodesPresenceEnumsAndOneofs) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local function trip(t) return pb.decode("game.test.Player", pb.encode("game.test.Player", t)) end
    -- zero proto3 scalars are not sent; an explicitly optional one keeps its presence
    same(trip({level = 0, name = "", online = false, rank = 0}), {rank = 0})
    -- enums by number, including numbers the enum does not name
    same(trip({color = 2, palette = {1, "BLUE", 7}}), {color = "GREEN", palette = {"RED", "BLUE", 7}})
    -- numeric strings and integral floats are integers; numbers are strings
    same(trip({level = "12", score = "0.5", name = 15}), {level = 12, score = 0.5, name = "15"})
    -- one member of a oneof at a time
    same(trip({email = "a@b"}), {email = "a@b"})
    -- keys that are not fields are ignored
    same(trip({nonsense = 1, [3] = "x"}), {})
    -- a closed enum keeps an unknown number out of the known fields
    local s = pb.decode("game.legacy.Settings", pb.encode("game.legacy.Settings", {version = 1, mode = 9}))
    same(s, {version = 1})
  )lua"),
            "");
}

struct ErrorCase {
  const char* call;
  const char* message;
};

const ErrorCase errorCases[] = {
    {"pb.encode('game.test.Nope', {})", "pb.encode: unknown message type 'game.test.Nope'"},
    {"pb.encode('game.test.Player', 'nope')", "bad argument #2 to 'encode' (table expected, got string)"},
    {"pb.encode('game.test.Player', {level = 'x'})", "pb.encode: field 'level': expects an integer, got string 'x'"},
    {"pb.encode('game.test.Player', {level = 1.5})", "field 'level': expects an integer, got 1.5"},
    {"pb.encode('game.test.Player', {level = 2^31})",
     "field 'level': 2147483648 is out of range for a 32-bit signed integer"},
    {"pb.encode('game.test.Player', {level = 0/0})", "field 'level': expects an integer, got nan"},
    {"pb.encode('game.test.Player', {uid = -1})", "field 'uid': -1 is out of range for a 64-bit unsigned integer"},
    {"pb.encode('game.test.Player', {uid = '18446744073709551616'})",
     "field 'uid': 1.8446744073709552e+19 is out of range for a 64-bit unsigned integer"},
    {"pb.encode('game.test.Item', {count = 2^32})", "field 'count': 4294967296 is out of range for a 32-bit unsigned"},
    {"pb.encode('game.test.Player', {online = 1})", "field 'online': expects a boolean, got 1"},
    {"pb.encode('game.test.Player', {name = {}})", "field 'name': expects a string, got table"},
    {"pb.encode('game.test.Player', {name = 'caf\\233'})",
     "field 'name': text is not valid UTF-8; binary data belongs in a bytes field"},
    {"pb.encode('game.test.Player', {avatar = true})", "field 'avatar': expects a string, got boolean"},
    {"pb.encode('game.test.Player', {speed = 'fast'})", "field 'speed': expects a number, got string 'fast'"},
    {"pb.encode('game.test.Player', {color = 'PURPLE'})",
     "field 'color': string 'PURPLE' is not a value of enum game.common.Color"},
    {"pb.encode('game.test.Player', {color = true})", "field 'color': expects an enum name or number, got boolean"},
    {"pb.encode('game.test.Player', {pos = 5})", "field 'pos': expects a table for message game.common.Vec, got 5"},
    {"pb.encode('game.test.Player', {scores = {1, 'a'}})", "field 'scores[2]': expects an integer, got string 'a'"},
    {"pb.encode('game.test.Player', {items = {{id = 'q'}}})", "field 'items[1].id': expects an integer"},
    {"pb.encode('game.test.Player', {tags = 'x'})",
     "field 'tags': repeated field needs an array table, got string 'x'"},
    {"pb.encode('game.test.Player', {friend_of = {friend_of = {pos = {x = 'far'}}}})",
     "field 'friend_of.friend_of.pos.x': expects a number, got string 'far'"},
    {"pb.encode('game.test.Bag', {counts = {a = 'x'}})", "field 'counts[a]': expects an integer, got string 'x'"},
    {"pb.encode('game.test.Bag', {counts = 3})", "field 'counts': map field needs a table, got 3"},
    {"pb.encode('game.test.Bag', {slots = {x = {}}})", "field 'slots[x]': expects an integer, got string 'x'"},
    {"pb.encode('game.test.Bag', {slots = {[1] = 2}})",
     "field 'slots[1]': expects a table for message game.test.Item, got 2"},
    {"pb.encode('game.test.Bag', {flags = {[1] = 'a'}})", "field 'flags[1]': expects a boolean, got 1"},
    {"pb.decode('game.test.Player', '\\255\\255\\255')", "pb.decode: data is not a valid game.test.Player message"},
    {"pb.decode('game.test.Item', '\\8')", "pb.decode: data is not a valid game.test.Item message"},
    {"pb.decode('game.test.Nope', '')", "pb.decode: unknown message type 'game.test.Nope'"},
    {"pb.decode('game.test.Item', {})", "bad argument #2 to 'decode' (string expected, got table)"},
    {"pb.fields('game.test.Nope')", "pb.fields: unknown message type 'game.test.Nope'"},
    {"pb.defaults('game.test.Nope')", "pb.defaults: unknown message type 'game.test.Nope'"},
    {"pb.option('bogus')", "pb.option: unknown option 'bogus'"},
    {"pb.load(nil)", "bad argument #1 to 'load' (string expected, got nil)"},
};

TEST(ModulePb, BadValuesAndDataRaiseErrorsNamingTheField) {
  PbLua lua;
  lua.LoadAll();
  for (const ErrorCase& c : errorCases) {
    const std::string message = lua.Eval(std::string("return select(2, pcall(function() local r = ") + c.call +
                                         " return r end))");
    EXPECT_NE(message.find(c.message), std::string::npos) << c.call << "\n  gave: " << message;
  }
}

TEST(ModulePb, ErrorsOfTheTablesOwnMetamethodsPassThrough) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local trap = setmetatable({}, {__index = function(_, key) error("no reading " .. key) end})
    local ok, err = pcall(pb.encode, "game.test.Player", {items = {{}, trap}})
    assert(not ok and err:find("no reading id", 1, true), err)
    -- and the module is still usable afterwards
    assert(pb.decode("game.test.Item", pb.encode("game.test.Item", {id = 3})).id == 3)
  )lua"),
            "");
}

TEST(ModulePb, NestingIsLimitedToWhatCanBeDecodedAgain) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    local looped = {level = 1}
    looped.friend_of = looped
    local ok, err = pcall(pb.encode, "game.test.Player", looped)
    assert(not ok and err:find("messages nested more than 100 deep", 1, true), err)

    local deepest = 0
    for depth = 1, 120 do
      local chain = {level = depth}
      for _ = 2, depth do chain = {friend_of = chain} end
      local ok, bytes = pcall(pb.encode, "game.test.Player", chain)
      if not ok then break end
      deepest = depth
      assert(pcall(pb.decode, "game.test.Player", bytes), "encoded at depth " .. depth .. " but cannot decode")
    end
    assert(deepest >= 50, deepest)
  )lua"),
            "");
}

TEST(ModulePb, LoadReportsBadDescriptorSetsAndKeepsTheTypesItHad) {
  PbLua lua;
  lua.SetBytes("conflicting", DescriptorSet({R"(name: "other.proto" package: "game.common"
                                                enum_type { name: "Color" value { name: "X" number: 0 } })"}));
  lua.SetBytes("undefined", DescriptorSet({R"(name: "bad.proto" package: "bad"
      message_type { name: "M" field { name: "f" number: 1 label: LABEL_OPTIONAL type_name: "Missing" } })"}));
  lua.SetBytes("duplicateNumber", DescriptorSet({R"(name: "dup.proto" message_type { name: "D"
      field { name: "a" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
      field { name: "b" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 } })"}));
  lua.SetBytes("cycle", DescriptorSet({R"(name: "a.proto" dependency: "b.proto")",
                                       R"(name: "b.proto" dependency: "a.proto")"}));
  lua.SetBytes("nameless", DescriptorSet({R"(package: "x")"}));
  EXPECT_EQ(lua.Run(R"lua(
    local function fails(data, expected)
      local ok, err = pb.load(data)
      assert(ok == false and type(err) == "string", tostring(err))
      assert(err:find(expected, 1, true), err)
    end
    fails(readfile "game_only.pb", "'game.proto' imports 'common.proto', which is not loaded")
    fails("\255\255", "data is not a serialized FileDescriptorSet")
    assert(pb.load(readfile "common.pb"))
    assert(pb.load(readfile "game_only.pb"), "imports may come from an earlier load")
    fails(conflicting, "other.proto: game.common.Color: \"game.common.Color\" is already defined in file \"common.proto\"")
    fails(undefined, "bad.proto: bad.M.f: \"Missing\" is not defined.")
    fails(duplicateNumber, "Field number 1 has already been used")
    fails(cycle, "import cycle through")
    fails(nameless, "descriptor set holds a file without a name")
    -- none of the failures touched what was loaded
    same(pb.decode("game.test.Player", readfile "player.bin").pos, {x = 0.5, y = -2})
    assert(pb.type("bad.M") == nil)
  )lua"),
            "");
}

TEST(ModulePb, LoadingAFileAgainReplacesItsTypes) {
  PbLua lua;
  lua.SetBytes("v1", DescriptorSet({R"(name: "versioned.proto" message_type { name: "V"
      field { name: "a" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 } })"}));
  lua.SetBytes("v2", DescriptorSet({R"(name: "versioned.proto" message_type { name: "V"
      field { name: "b" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING } })"}));
  EXPECT_EQ(lua.Run(R"lua(
    assert(pb.load(v1))
    assert(pb.load(v1), "the same file twice")
    assert(pb.field("V", "a") == "a")
    assert(pb.load(v2))
    assert(pb.field("V", "a") == nil and pb.field("V", "b") == "b")
    same(pb.decode("V", pb.encode("V", {b = "two", a = 1})), {b = "two"})
  )lua"),
            "");
}

TEST(ModulePb, WellKnownImportsNeedNotBeInTheSet) {
  PbLua lua;
  lua.SetBytes("stamped", DescriptorSet({R"(name: "stamped.proto" dependency: "google/protobuf/timestamp.proto"
      message_type { name: "Stamped"
        field { name: "at" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".google.protobuf.Timestamp" } })"}));
  EXPECT_EQ(lua.Run(R"lua(
    assert(pb.load(stamped))
    same(pb.decode("Stamped", pb.encode("Stamped", {at = {seconds = 5, nanos = 7}})), {at = {seconds = 5, nanos = 7}})
  )lua"),
            "");
}

TEST(ModulePb, ClearForgetsAllTypesOrOneFileWithItsImporters) {
  PbLua lua;
  lua.LoadAll();
  EXPECT_EQ(lua.Run(R"lua(
    pb.clear("game.common.Vec")
    assert(pb.type("game.common.Color") == nil, "the whole file goes")
    assert(pb.type("game.test.Player") == nil, "and the file importing it")
    assert(pb.type("game.legacy.Settings"), "other files stay")
    pb.clear("game.nope")
    pb.clear()
    assert(pb.type("game.legacy.Settings") == nil)
    assert(pb.types()() == nil)
    assert(pb.load(readfile "all.pb"))
    assert(pb.type("game.test.Player"))
  )lua"),
            "");
}

// Damaged descriptor sets and messages must fail cleanly, whatever the damage.
TEST(ModulePb, SurvivesDamagedInput) {
  PbLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    math.randomseed(7)
    local function damage(s, hits)
      local bytes = {s:byte(1, -1)}
      for _ = 1, hits do
        local i = math.random(#bytes)
        bytes[i] = math.random(0, 255)
      end
      if math.random(4) == 1 then
        for _ = 1, math.random(#bytes) do table.remove(bytes) end
      end
      return string.char(unpack(bytes))
    end
    local set, player = readfile "all.pb", readfile "player.bin"
    local sample = pb.decode and {level = 1, name = "n", items = {{id = 2}}, pos = {x = 1}}
    for _ = 1, 300 do
      pb.clear()
      local ok, err = pb.load(damage(set, math.random(3)))
      assert(ok == true or type(err) == "string")
      for name, _, kind in pb.types() do
        if kind == "message" then
          pcall(pb.decode, name, player)
          pcall(pb.encode, name, sample)
        end
      end
    end
    pb.clear()
    assert(pb.load(set))
    for i = 1, 2000 do
      local ok, result = pcall(pb.decode, "game.test.Player", damage(player, math.random(4)))
      assert(ok or result:find("data is not a valid game.test.Player message", 1, true), result)
    end
    for n = 0, #player do pcall(pb.decode, "game.test.Player", player:sub(1, n)) end
  )lua"),
            "");
}

}  // namespace
