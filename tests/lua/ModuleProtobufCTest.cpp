// "protobuf.c" through Lua: directly, and under proto/protobuf_runtime.lua, the fixture that calls it the way
// the Lua half games ship with it does. Schemas are descriptor sets protoc made at build time.

#include "tests/lua/ModuleLuaState.h"
#include "tests/lua/ProtoCases.h"

namespace {

// One Lua state lives as long as the fixture object: what a chunk leaves in a global, such as `c`
// or `rt`, is there for the next chunk run on the same object, while a Lua `local` is gone when
// its chunk ends. Each test builds its own fixture, so no registered type or handle carries over
// to another test.
class ProtobufCLua : public ModuleLuaState {
 public:
  ProtobufCLua() {
    // The directory must be a global before a chunk loads the runtime, because the chunks build
    // its path from PROTO_SOURCE_DIR.
    lua_pushstring(L, GAMEHOST_LUA_PROTO_SOURCE_DIR);
    lua_setglobal(L, "PROTO_SOURCE_DIR");
    // EXPECT works in a constructor where ASSERT would not compile: GoogleTest's fatal assertions
    // return from the enclosing function.
    EXPECT_EQ(Run(protoCaseHelpers), "");
    EXPECT_EQ(Run("c = require 'protobuf.c'"), "");
  }
  // The runtime, with the game schema registered.
  void Runtime() {
    // `rt` stays a global so that later chunks can call the runtime and also hand `rt.env`, which
    // now knows the game types, straight to the `c` functions.
    EXPECT_EQ(Run("rt = dofile(PROTO_SOURCE_DIR .. '/protobuf_runtime.lua') rt.register(readfile 'items.pb')"), "");
  }
};

TEST(ModuleProtobufC, RegistersAsA51Module) {
  ProtobufCLua lua;
  // A 5.1 module with a dotted name appears in two places, package.loaded["protobuf.c"] and key
  // `c` of the global table `protobuf`, and both must be the table that `require` returns. Loading
  // the runtime afterwards has to keep that link, so `rt.c` is compared with `require` once more.
  EXPECT_EQ(lua.Run(R"lua(
    assert(package.loaded["protobuf.c"] == c and protobuf.c == c)
    assert(require "protobuf.c" == c)
    local names = {"_env_new", "_env_register", "_env_type", "_env_enum_id", "_rmessage_new", "_rmessage_delete",
      "_rmessage_integer", "_rmessage_int32", "_rmessage_int64", "_rmessage_int52", "_rmessage_uint52",
      "_rmessage_real", "_rmessage_string", "_rmessage_message", "_rmessage_size", "_wmessage_new",
      "_wmessage_delete", "_wmessage_integer", "_wmessage_real", "_wmessage_string", "_wmessage_message",
      "_wmessage_int32", "_wmessage_int64", "_wmessage_int52", "_wmessage_uint52", "_wmessage_buffer",
      "_wmessage_buffer_string", "_pattern_new", "_pattern_delete", "_pattern_size", "_pattern_pack",
      "_pattern_unpack", "_decode", "_last_error", "_gc", "_add_pattern", "_add_rmessage"}
    for _, name in ipairs(names) do assert(type(c[name]) == "function", name) end
    assert(#names == 37)
    -- the Lua half's module "protobuf" shares the table
    local rt = dofile(PROTO_SOURCE_DIR .. "/protobuf_runtime.lua")
    assert(rt == protobuf and require("protobuf.c") == rt.c)
  )lua"),
            "");
}

// Encoding converts or rejects values by field type. lv = 1.7 is cut to 1, lv = 2^31 wraps to
// -2^31 and is sign-extended to ten varint bytes, and u32 = 2^32 + 1 keeps its low 32 bits, which
// gives 1. A negative ubig, a number for an enum or an unknown enum name raises an error instead.
// Values equal to their default are left out, so lv = 0, ok = false and d = 0 leave no bytes,
// while the required name is still written as 0A 00.
TEST(ModuleProtobufC, RuntimeEdgeCases) {
  ProtobufCLua lua;
  // The game schema is not registered here because the first cases need it absent: one decodes
  // items.pb with the descriptor types the environment starts with, the next expects game.Player
  // to be unknown and then registers it. Cases further down rely on that registration, so the
  // order matters.
  EXPECT_EQ(lua.Run("rt = dofile(PROTO_SOURCE_DIR .. '/protobuf_runtime.lua')"), "");
  // Backslash numbers in Lua strings are decimal, so '\42' is byte 2A: field 5, length-delimited.
  // Decoding follows the schema's packing: packed pnums takes {1, 2} from 2A 02 01 02 and drops
  // the lone varint 28 03, while unpacked nums takes 20 01 and drops the chunk 22 01 02. Enum
  // numbers without a name are dropped too, so 9 and 1 in kinds become {"K_A"}. A sub-message
  // table holds its type name in slot 1 until the first field read decodes it and clears the slot;
  // rt.extract forces this without a read.
  RunCases(lua, {
      {"local set = rt.decode('google.protobuf.FileDescriptorSet', readfile 'items.pb') "
       "local field = set.file[1].message_type[2].field[1] return field.label, field.type, field.name",
       "\"LABEL_REQUIRED\", \"TYPE_STRING\", \"name\""},
      {"local before = rt.check('game.Player') rt.register(readfile 'items.pb') "
       "return before, rt.check('game.Player'), rt.check('game.Player', 'zz'), rt.check('game.Player', 'lv')",
       "false, true, false, true"},
      {"rt.register(readfile 'items.pb') return rt.check('game.Item')", "true"},
      {"local ok, err = pcall(rt.register, '') return (err:gsub('^.-:%d+: ', '')), rt.lasterror(), rt.lasterror()",
       "\"register fail\", \"register empty\", \"\""},
      {"local ok, err = pcall(rt.register, '\\255\\255') return (err:gsub('^.-:%d+: ', '')), rt.lasterror()",
       "\"register fail\", \"register open google.protobuf.FileDescriptorSet fail\""},
      {"return rt.decode('nope', '')", "false, \"Proto not found\""},
      {"return rt.decode('game.Player', '\\16')", "false, \"decode context error\""},
      {"return rt.decode('game.Player', '\\8\\1')", "false, \"\""},
      {"return rt.decode('game.Player', '\\42\\2\\1\\2\\40\\3')", "{pnums={1,2}}"},
      {"return rt.decode('game.Player', '\\32\\1\\34\\1\\2')", "{nums={1}}"},
      {"local p = rt.decode('game.Player', '\\96\\9') return p, p.kind", "{}, \"K_A\""},
      {"return rt.decode('game.Player', '\\160\\1\\9\\160\\1\\1')", "{kinds={\"K_A\"}}"},
      {"local p = rt.decode('game.Player', '') "
       "return p.name, p.lv, p.items, p.big, p.ok, p.kind, p.raw, p.f64, p.f32, p.best.id, p.d",
       "\"\", 0, {}, 0, false, \"K_A\", \"\", \"\\0\\0\\0\\0\\0\\0\\0\\0\", userdata: NULL, 3, 0"},
      {"local p = rt.decode('game.Player', '') local _ = p.items local _ = p.lv return p", "{items={}}"},
      {"local p = rt.decode('game.Player', '') return p.nope", "error: nope"},
      {"return rt.encode('game.Player', {zz = 1})", "error: zz"},
      {"return rt.encode('game.Player', {lv = 'x'})", "error: bad argument #3 to '?' (number expected, got string)"},
      {"return pb_hex(rt.encode('game.Player', {lv = 1.7}))", "\"10 01\""},
      {"return rt.encode('game.Player', {kind = 2})", "error: Write string error : 2"},
      {"return rt.encode('game.Player', {kind = 'K_Z'})", "error: Write string error : K_Z"},
      {"return pb_hex(rt.encode('game.Player', {name = 5}))", "\"0A 01 35\""},
      {"return rt.encode('game.Player', {f64 = 5})", "error: Need an int64 type"},
      {"return rt.encode('game.Player', {f64 = '123'})", "error: Need an 8 length string for int64"},
      {"return rt.encode('game.Player', {f32 = 5})", "error: Need a lightuserdata for int32"},
      {"return rt.encode('game.Player', {ubig = -1})", "error: negative number : -1 passed to unsigned field"},
      {"return rt.encode('nope', {})", "error: userdata 1 is nil"},
      {"return rt.encode('game.Item', {id = 3, name = 'none', kind = 'K_B'})", "\"\""},
      {"return pb_hex(rt.encode('game.Player', {name = '', lv = 0, ok = false, d = 0}))", "\"0A 00\""},
      {"return pb_hex(rt.encode('game.Player', {lv = 2^31}))", "\"10 80 80 80 80 F8 FF FF FF FF 01\""},
      {"return pb_hex(rt.encode('game.Player', {u32 = 2^32 + 1}))", "\"80 01 01\""},
      {"return pb_hex(rt.encode('game.Player', {pnums = {1, 2}, items = {{id = 9}}, lv = 5}))",
       "\"10 05 2A 02 01 02 1A 02 08 09\""},
      {"return rt.encode('game.Item', {id = 1}, function(p, l, x) return type(p), l, x end, 'x')", "\"userdata\""},
      {"return pb_hex(rt.pack('game.Player name lv items nums d ok big', 'A', 7, {rt.pack('game.Item id', 9)}, "
       "{1, 2}, 2.5, true, -3))",
       "\"0A 01 41 10 07 1A 02 08 09 20 01 20 02 30 FD FF FF FF FF FF FF FF FF 01 51 00 00 00 00 00 00 04 40 58 01\""},
      {"return rt.unpack('game.Player name lv kind', '')", "\"\", 0, 1"},
      {"return rt.unpack('game.Item id name kind', '')", "3, \"none\", 2"},
      {"return rt.unpack('game.Player zz', '')", "error: 0"},
      {"return rt.enum_id('game.Kind', 'K_B'), rt.enum_id('game.Kind', 'K_Z'), rt.enum_id('game.Nope', 'K_B')",
       "2, nil"},
      {"local t = rt.default('game.Player', {items = {{}}, best = {}}) return t.lv, t.items[1].id, t.best.name",
       "0, 3, \"none\""},
      {"local p = rt.decode('game.Player', rt.encode('game.Player', {best = {id = 5}})) "
       "local lazy = rawget(p, 'best') local before = rawget(lazy, 1) local id = p.best.id "
       "return before, id, rawget(lazy, 1), rawget(lazy, 'id')",
       "\"game.Item\", 5, nil, 5"},
      {"local p = rt.decode('game.Player', rt.encode('game.Player', {items = {{id = 1}, {id = 2}}})) rt.extract(p) "
       "return rawget(p.items[1], 'id'), rawget(p.items[2], 'id')",
       "1, 2"},
  });
}

TEST(ModuleProtobufC, RoundTripsProtocMessages) {
  ProtobufCLua lua;
  lua.Runtime();
  // 64-bit varints arrive as Lua numbers, and 18000000000000000000 compares equal because a double
  // holds it exactly. f64 arrives as eight raw little-endian bytes instead: \210\4 is 210 + 4 *
  // 256 = 1234. Both tables go through rt.extract before the final comparison, since a sub-message
  // not yet decoded does not hold its fields.
  EXPECT_EQ(lua.Run(R"lua(
    local bytes = readfile "hero.bin"
    local p = rt.decode("game.Player", bytes)
    assert(p.name == "Hero" and p.lv == 12 and p.big == -9000000000 and p.ubig == 18000000000000000000)
    assert(p.d == 2.5 and p.ok == true and p.kind == "K_A" and p.raw == "\0\1" and p.s32 == -5 and p.s64 == -6)
    assert(p.u32 == 4000000000 and p.fl == 0.25 and p.tags[2] == "b" and p.kinds[1] == "K_B")
    assert(p.f64 == "\210\4\0\0\0\0\0\0" and p.f32 == c._rmessage_int32(c._rmessage_new(rt.env, "game.Player", bytes), "f32", 0))
    same(p.nums, {1, 2, 3})
    same(p.pnums, {4, 5})
    assert(p.items[1].name == "sword" and p.items[2].id == 7 and p.items[2].name == "none" and p.items[2].kind == "K_A")
    assert(p.best.name == "shield" and p.best.id == 3)
    rt.extract(p)
    local again = rt.decode("game.Player", rt.encode("game.Player", p))
    rt.extract(again)
    same(again, p)
  )lua"),
            "");
}

// The function chosen decides how a field is seen. u32 = 4000000000 comes back whole from
// _rmessage_uint52 but as 4000000000 - 2^32 = -294967296 from _rmessage_integer, and kind reads as
// "K_A" or as 1. Indexes start at 0, so index 2 of nums is its third value, and _rmessage_size
// also answers for a singular field: 1 when it is set, as for raw.
TEST(ModuleProtobufC, ReadersAnswerByKeyAndIndex) {
  ProtobufCLua lua;
  lua.Runtime();
  // Failures take different forms. _rmessage_new returns nil and leaves the reason in
  // rt.lasterror(). Asking for lv as a sub-message returns a userdata that is not equal to nil, so
  // a nil test does not catch it. A nil handle, or one of another kind such as rt.env, raises
  // "userdata 1 is nil". _wmessage_buffer returns a pointer and a length, and _rmessage_new takes
  // that pair in place of a string.
  RunCases(lua, {
      {"local r = c._rmessage_new(rt.env, 'game.Player', readfile 'hero.bin') "
       "return c._rmessage_string(r, 'name', 0), c._rmessage_integer(r, 'lv', 0), c._rmessage_int52(r, 'big', 0), "
       "c._rmessage_uint52(r, 'u32', 0), c._rmessage_real(r, 'fl', 0), c._rmessage_integer(r, 'ok', 0), "
       "c._rmessage_string(r, 'kind', 0), c._rmessage_integer(r, 'kind', 0), c._rmessage_size(r, 'nums'), "
       "c._rmessage_integer(r, 'nums', 2), c._rmessage_size(r, 'raw'), c._rmessage_integer(r, 'u32', 0)",
       "\"Hero\", 12, -9000000000, 4000000000, 0.25, 1, \"K_A\", 1, 3, 3, 1, -294967296"},
      {"local r = c._rmessage_new(rt.env, 'game.Player', readfile 'hero.bin') local items = {} "
       "for i = 0, c._rmessage_size(r, 'items') - 1 do local item = c._rmessage_message(r, 'items', i) "
       "items[#items + 1] = c._rmessage_integer(item, 'id', 0) .. c._rmessage_string(item, 'name', 0) end "
       "local none = c._rmessage_message(r, 'lv', 0) "
       "return items, none == nil, type(none), c._rmessage_integer(c._rmessage_message(r, 'best', 0), 'id', 0)",
       "{\"1sword\",\"7none\"}, false, \"userdata\", 3"},
      {"local r = c._rmessage_new(rt.env, 'game.Item', '') return c._rmessage_integer(r, 'id', 0), "
       "c._rmessage_string(r, 'name', 0), c._rmessage_string(r, 'kind', 0), c._rmessage_size(r, 'id'), "
       "c._rmessage_integer(r, 'zz', 0)",
       "3, \"none\", \"K_B\", 0, 0"},
      {"local r = c._rmessage_new(rt.env, 'game.Player', '') local a = c._rmessage_message(r, 'best', 0) "
       "local b = c._rmessage_message(r, 'best', 0) return a == b, c._rmessage_string(a, 'name', 0)",
       "true, \"none\""},
      {"return c._rmessage_new(rt.env, 'game.Nope', ''), rt.lasterror()", "nil, \"Proto not found\""},
      {"return c._rmessage_new(rt.env, 'game.Player', '\\10\\9'), rt.lasterror()", "nil, \"rmessage decode context error\""},
      {"local p, n = c._wmessage_buffer(c._wmessage_new(rt.env, 'game.Item')) "
       "return c._rmessage_integer(c._rmessage_new(rt.env, 'game.Item', p, n), 'id', 0)",
       "3"},
      {"return c._rmessage_integer(nil, 'id', 0)", "error: userdata 1 is nil"},
      {"return c._rmessage_integer(rt.env, 'id', 0)", "error: userdata 1 is nil"},
  });
}

// Output comes in three groups: plain fields, then packed ones, then sub-messages. In the first
// case pnums gets 1 and 2 on either side of the items call, yet they come out as one run, 2A 02 01
// 02, after name and lv and before 1A 02 08 04. The bytes thus follow neither call order nor field
// numbers.
TEST(ModuleProtobufC, WritersOrderPlainPackedAndSubMessages) {
  ProtobufCLua lua;
  lua.Runtime();
  // An unknown key, or a string given to lv, writes nothing and raises nothing; the reason is
  // found in rt.lasterror(). An unknown enum name is skipped as well: of K_Z and K_B in pkinds
  // only K_B remains, as AA 01 (field 21, length-delimited), 01 (length) and 02 (value). Deleting
  // a writer also ends the sub-writers taken from it.
  RunCases(lua, {
      {"local w = c._wmessage_new(rt.env, 'game.Player') c._wmessage_integer(w, 'pnums', 1) "
       "local item = c._wmessage_message(w, 'items') c._wmessage_integer(item, 'id', 4) "
       "c._wmessage_integer(w, 'pnums', 2) c._wmessage_string(w, 'name', 'n') c._wmessage_integer(w, 'lv', -1) "
       "return pb_hex(c._wmessage_buffer_string(w))",
       "\"0A 01 6E 10 FF FF FF FF FF FF FF FF FF 01 2A 02 01 02 1A 02 08 04\""},
      {"local w = c._wmessage_new(rt.env, 'game.Player') c._wmessage_string(w, 'name', '') "
       "c._wmessage_integer(w, 'lv', 0) c._wmessage_string(w, 'kinds', 'K_A') c._wmessage_int64(w, 'f64', "
       "c._rmessage_int32(c._rmessage_new(rt.env, 'game.Player', '\\77\\5\\0\\0\\0'), 'f32', 0)) "
       "return pb_hex(c._wmessage_buffer_string(w))",
       "\"0A 00 A0 01 01 41 05 00 00 00 00 00 00 00\""},
      {"local w = c._wmessage_new(rt.env, 'game.Player') c._wmessage_integer(w, 'zz', 1) "
       "return c._wmessage_buffer_string(w), rt.lasterror()",
       "\"\", \"wmessage_integer query key error\""},
      {"local w = c._wmessage_new(rt.env, 'game.Player') c._wmessage_string(w, 'pkinds', 'K_Z') "
       "c._wmessage_string(w, 'pkinds', 'K_B') c._wmessage_string(w, 'tags', 'x') c._wmessage_string(w, 'lv', 'x') "
       "return pb_hex(c._wmessage_buffer_string(w)), rt.lasterror()",
       "\"92 01 01 78 AA 01 01 02\", \"wmessage_string type error\""},
      {"local w = c._wmessage_new(rt.env, 'game.Player') local s = c._wmessage_message(w, 'items') "
       "c._wmessage_delete(w) return pcall(c._wmessage_integer, s, 'id', 1)",
       "false, \"userdata 1 is nil\""},
      {"return c._wmessage_new(rt.env, 'game.Nope')", "userdata: NULL"},
  });
}

// Names in a pattern fix the order of the Lua values: an item packed as 'id name kind' and
// unpacked as 'kind id' gives 1, 5. Enums travel as numbers here, not names. A message field
// travels as a pointer and length pair: for best = {id = 4} it covers 08 04, length 2, and can be
// unpacked as a message or packed again, which puts tag and length in front: 6A 02 08 04.
TEST(ModuleProtobufC, PatternsPackAndUnpackFields) {
  ProtobufCLua lua;
  lua.Runtime();
  // The `c` calls take the format letters together with the byte size of the values, so a single
  // integer is 'i', 4. _pattern_new raises an error for an unknown type or a format that does not
  // suit the field, such as %s for id.
  RunCases(lua, {
      {"return c._pattern_size('bipr'), c._pattern_size('xuds'), c._pattern_size('mI')", "20, 40, 80"},
      {"local item = rt.pack('game.Item id name kind', 5, 'x', 1) return pb_hex(item), rt.unpack('game.Item kind id', item)",
       "\"08 05 12 01 78 18 01\", 1, 5"},
      {"local m = {rt.unpack('game.Player best items', rt.encode('game.Player', {best = {id = 4}, items = {{id = 6}}}))} "
       "return type(m[1][1]), m[1][2], #m[2], rt.unpack('game.Item id', m[1][1], m[1][2]), "
       "pb_hex(rt.pack('game.Player best', m[1]))",
       "\"userdata\", 2, 1, 4, \"6A 02 08 04\""},
      {"return rt.unpack('game.Player f64 f32 ok big ubig fl tags', rt.encode('game.Player', "
       "{f64 = '\\1\\0\\0\\0\\0\\0\\0\\0', ok = true, big = -2, ubig = 5, fl = 0.5, tags = {'a', 'b'}}))",
       "\"\\1\\0\\0\\0\\0\\0\\0\\0\", userdata: NULL, true, -2, 5, 0.5, {\"a\",\"b\"}"},
      {"return rt.unpack('game.Item id', '\\8')", ""},
      {"return c._pattern_new(rt.env, 'game.Item', '@id %s')", "error: create patten game.Item (@id %s) failed"},
      {"return c._pattern_new(rt.env, 'game.Nope', '@id %d')", "error: create patten game.Nope (@id %d) failed"},
      {"local p = c._pattern_new(rt.env, 'game.Item', '@id %d') return c._pattern_unpack(p, 'i', 4, {})",
       "error: Need a userdata"},
      {"local p = c._pattern_new(rt.env, 'game.Item', '@id %d') c._pattern_delete(p) "
       "return pcall(c._pattern_pack, p, 'i', 4, 1)",
       "false, \"userdata 1 is nil\""},
  });
}

// a.proto fails alone because b.proto is not known, but {a, b} registers although the dependent
// file comes first, so order within a set is free and the earlier failure does not block a retry.
// In the encoded pa.A, 0A 04 wraps field b, and 0A 02 01 02 inside it is v, packed because its
// options say so.
TEST(ModuleProtobufC, RegistrationFollowsDependencies) {
  ProtobufCLua lua;
  lua.Runtime();
  // Sets written the way a .proto parser in Lua writes them: enum names for labels and types.
  RunCases(lua, {
      {"local function set(files) return rt.encode('google.protobuf.FileDescriptorSet', {file = files}) end "
       "local a = {name = 'a.proto', package = 'pa', dependency = {'b.proto'}, message_type = {{name = 'A', "
       "field = {{name = 'b', number = 1, label = 'LABEL_OPTIONAL', type = 'TYPE_MESSAGE', type_name = '.pb_.B'}}}}} "
       "local b = {name = 'b.proto', package = 'pb_', message_type = {{name = 'B', field = {{name = 'v', number = 1, "
       "label = 'LABEL_REPEATED', type = 'TYPE_INT32', options = {packed = true}}}}}} "
       "local ok, err = pcall(rt.register, set{a}) local why = rt.lasterror() rt.register(set{a, b}) "
       "local w = rt.encode('pa.A', {b = {v = {1, 2}}}) "
       "return (err:gsub('^.-:%d+: ', '')), why, pb_hex(w), rt.decode('pa.A', w).b.v[2]",
       "\"register fail\", \"register dependency error\", \"0A 04 0A 02 01 02\", 2"},
      {"local set = rt.encode('google.protobuf.FileDescriptorSet', {file = {{name = 'x.proto', package = 'game', "
       "enum_type = {{name = 'Kind', value = {{name = 'K_Z', number = 9}}}}, "
       "extension = {{name = 'extra', number = 100, label = 'LABEL_OPTIONAL', type = 'TYPE_INT32', extendee = '.game.Item'}}, "
       "message_type = {{name = 'Item', field = {{name = 'weight', number = 4, label = 'LABEL_OPTIONAL', "
       "type = 'TYPE_INT32'}}}}}}}) rt.register(set) "
       "return rt.enum_id('game.Kind', 'K_Z'), rt.check('game.Item', 'weight'), "
       "rt.decode('game.Item', rt.encode('game.Item', {['game.extra'] = 5, weight = 6}))",
       "nil, true, {[\"game.extra\"]=5,weight=6}"},
      {"return rt.encode('google.protobuf.FieldOptions', {lazy = true})", "error: lazy"},
      {"return rt.check('google.protobuf.FieldDescriptorProto', 'oneof_index'), "
       "rt.check('google.protobuf.FileDescriptorProto', 'syntax')",
       "false, false"},
  });
}

TEST(ModuleProtobufC, HandlesDieWithTheirEnvironment) {
  ProtobufCLua lua;
  // Dropping `gc` ends the environment and the handles made from it, including `writer`, which was
  // not added to it. The reader is deleted by hand although `gc` also holds it, so the later
  // collection must cope with one already gone; `sub` dies with its reader at once. `gc = nil` is
  // needed because the local would keep the object alive. Lua finalizes a userdata in one
  // collection cycle and frees it in a later one.
  EXPECT_EQ(lua.Run(R"lua(
    local env = c._env_new()
    c._env_register(env, readfile "items.pb")
    local reader = c._rmessage_new(env, "game.Player", readfile "hero.bin")
    local sub = c._rmessage_message(reader, "best", 0)
    local pattern = c._pattern_new(env, "game.Item", "@id %d")
    local writer = c._wmessage_new(env, "game.Item")
    local gc = c._gc(env)
    c._add_rmessage(gc, reader)
    c._add_pattern(gc, pattern)
    assert(c._rmessage_integer(sub, "id", 0) == 3)

    c._rmessage_delete(reader)
    local ok, err = pcall(c._rmessage_integer, sub, "id", 0)
    assert(not ok and err == "userdata 1 is nil", err)

    gc = nil
    collectgarbage()
    collectgarbage()
    for _, call in ipairs{
      function() return c._env_type(env, "game.Item") end,
      function() return c._pattern_pack(pattern, "i", 4, 1) end,
      function() return c._wmessage_buffer_string(writer) end,
    } do
      local ok, err = pcall(call)
      assert(not ok and err == "userdata 1 is nil", err)
    end
    -- other environments are not touched
    local other = c._env_new()
    assert(c._env_type(other, "google.protobuf.FileDescriptorSet") == true)
    assert(c._env_type(other, "game.Item") == false)
  )lua"),
            "");
}

TEST(ModuleProtobufC, KeepsTypesApartFromPb) {
  ProtobufCLua lua;
  lua.Runtime();
  // Both modules live in one Lua state but keep separate type stores. game.Player can be asked for
  // after pb.clear() because Runtime() registered it through protobuf.c.
  EXPECT_EQ(lua.Run(R"lua(
    local pb = require "pb"
    assert(pb.load(readfile "all.pb"))
    assert(not rt.check("game.test.Player"), "types loaded into pb are pb's own")
    pb.clear()
    assert(rt.check("game.Player"), "and clearing pb leaves protobuf.c alone")
  )lua"),
            "");
}

// Damaged sets and messages must fail cleanly, whatever the damage.
TEST(ModuleProtobufC, SurvivesDamagedInput) {
  ProtobufCLua lua;
  lua.Runtime();
  // The fixed seed makes a failing run repeatable. The loops check no results: getting through
  // them is the test. Registering and extracting sit in pcall because both may raise, extracting
  // because nested bytes are first decoded there. The damaged sets go into the environment that
  // the message loop then uses. For the depth check, DescriptorProto can hold itself through
  // nested_type; past the limit the write to `sub` raises and ends the loop, and the cap of 5000
  // stops it if no limit applies.
  EXPECT_EQ(lua.Run(R"lua(
    math.randomseed(11)
    local set, hero = readfile "items.pb", readfile "hero.bin"
    for _ = 1, 200 do pcall(rt.register, damage(set, math.random(4))) end
    for _ = 1, 2000 do
      local bytes = damage(hero, math.random(4))
      local p = rt.decode("game.Player", bytes)
      if p then pcall(rt.extract, p) end
      local r = c._rmessage_new(rt.env, "game.Player", bytes)
      if r then c._rmessage_delete(r) end
      pcall(rt.unpack, "game.Player name items best", bytes)
    end

    -- writers nested in writers are bounded as decoding is
    local w = c._wmessage_new(rt.env, "google.protobuf.DescriptorProto")
    local depth = 0
    while depth < 5000 do
      local sub = c._wmessage_message(w, "nested_type")
      if not pcall(c._wmessage_string, sub, "name", "x") then break end
      w, depth = sub, depth + 1
    end
    assert(depth < 5000 and rt.lasterror() == "wmessage_message nested too deep", depth)
  )lua"),
            "");
}

}  // namespace
