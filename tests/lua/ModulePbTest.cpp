// "pb" through Lua. Schemas come two ways, as scripts meet them: descriptor sets protoc made at build time
// (proto/*.proto), and descriptor tables that the Lua fixture below hands to pb.encode and pb.load, the way a
// descriptor compiler written in Lua does.

#include "tests/lua/ModuleLuaState.h"
#include "tests/lua/ProtoCases.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

namespace {

namespace gpb = google::protobuf;

// t2 (proto2), t3 (proto3) and C, as such a compiler produces them: numeric labels and types, option tables
// with keys of every kind, json names, and default_value "nil" for fields written with options but no default.
const char* const schemas = R"lua(
  local OPT, REP = 1, 3
  local DOUBLE, FLOAT, INT64, UINT64, INT32, FIXED32, BOOL, STRING, MESSAGE, BYTES, ENUM, SINT32 =
    1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 14, 17
  local function f(name, number, type, extra)
    local t = {name = name, number = number, type = type, label = OPT, json_name = name}
    for k, v in pairs(extra or {}) do t[k] = v end
    return t
  end
  SCHEMAS = {
    {name = "t2.proto", package = "t2",
     enum_type = {{name = "Color", value = {{name = "RED", number = 1}, {name = "GREEN", number = 2}}}},
     message_type = {
       {name = "Sub", field = {f("x", 1, INT32)}},
       {name = "M2", oneof_decl = {{name = "o"}}, field = {
         f("i", 1, INT32), f("s", 2, STRING), f("c", 3, ENUM, {type_name = ".t2.Color"}), f("i64", 4, INT64),
         f("r", 5, INT32, {label = REP}), f("sub", 6, MESSAGE, {type_name = ".t2.Sub"}), f("b", 7, BOOL),
         f("d", 8, DOUBLE, {default_value = "1.5", options = {}}), f("u64", 9, UINT64), f("s32", 10, SINT32),
         f("f32", 11, FIXED32), f("fl", 12, FLOAT), f("by", 13, BYTES),
         f("c2", 14, ENUM, {type_name = ".t2.Color", default_value = "GREEN", options = {}}),
         f("oa", 15, INT32, {oneof_index = 0}), f("ob", 16, STRING, {oneof_index = 0}),
         f("di", 17, INT32, {default_value = "42", options = {}}),
         f("ds", 18, STRING, {default_value = "hi", options = {}}),
       }},
     }},
    {name = "t3.proto", package = "t3", syntax = "proto3",
     enum_type = {{name = "E", value = {{name = "Z", number = 0}, {name = "ONE", number = 1}}},
                  {name = "NoZero", value = {{name = "A", number = 1}, {name = "B", number = 2}}}},
     message_type = {
       {name = "Sub3", field = {f("v", 1, INT32)}},
       {name = "M3", oneof_decl = {{name = "o"}, {name = "_opt"}},
        nested_type = {{name = "MpEntry", options = {map_entry = true},
                        field = {f("key", 1, STRING), f("value", 2, INT32)}}},
        field = {
          f("i", 1, INT32), f("s", 2, STRING), f("e", 3, ENUM, {type_name = ".t3.E"}),
          f("r", 4, INT32, {label = REP}), f("sub", 5, MESSAGE, {type_name = ".t3.Sub3"}), f("b", 6, BOOL),
          f("d", 7, DOUBLE), f("sdep", 8, STRING, {options = {deprecated = true}, default_value = "nil"}),
          f("mp", 9, MESSAGE, {label = REP, type_name = ".t3.M3.MpEntry"}),
          f("oa", 10, INT32, {oneof_index = 0}), f("ob", 11, STRING, {oneof_index = 0}), f("i64", 12, INT64),
          f("ru", 13, INT32, {label = REP, options = {packed = false, custom_marker = "x"}, default_value = "nil"}),
          f("by", 14, BYTES), f("u64", 15, UINT64),
          f("opt", 16, INT32, {oneof_index = 1, proto3_optional = true}),
          f("nz", 17, ENUM, {type_name = ".t3.NoZero"}),
        }},
     }},
    {name = "c.proto",
     message_type = {{name = "C", field = {f("x", 1, INT32)}}},
     extension = {f("ext", 100, STRING, {extendee = ".C"})}},
  }
  function compile(files)
    return pb.load(pb.encode(".google.protobuf.FileDescriptorSet", {file = files}))
  end
)lua";

// Drives the pb modules by running Lua one-liners and comparing their results, written as text,
// with the expected text. PbLua prepares a state with the case helpers, a global pb and the schema
// tables; a test then gets its types through Compile, LoadProtoc or bytes it loads itself. The
// cases of one list run in order in the same state, so options and hooks are usually put back
// within a case, while loaded or cleared types carry over to the next. Longer checks run as one
// Lua chunk with asserts.
class PbLua : public ModuleLuaState {
 public:
  // pb and SCHEMAS become globals because locals would end with their chunk. compile looks up pb
  // when it is called, not when it is defined.
  PbLua() {
    EXPECT_EQ(Run(protoCaseHelpers), "");
    EXPECT_EQ(Run("pb = require 'pb'"), "");
    EXPECT_EQ(Run(schemas), "");
  }

  // descriptor.proto first, as the descriptor compiler loads it when required, then its compiled schemas.
  void Compile() { EXPECT_EQ(Run("assert(pb.load(readfile 'descriptor.pb')) assert(compile(SCHEMAS))"), ""); }
  // Loads a finished set, so no descriptor types are needed first, unlike Compile, which must
  // encode its tables as a FileDescriptorSet.
  void LoadProtoc() { EXPECT_EQ(Run("assert(pb.load(readfile 'all.pb'))"), ""); }

  // The length is passed along because serialized sets may hold zero bytes, which would cut a
  // plain C string short.
  void SetBytes(const char* global, const std::string& bytes) {
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, global);
  }
};

// Builds a set with one file for each text and serializes it without putting it into a descriptor
// pool. That is what lets tests make sets with unknown types, import cycles or clashing names. A
// text that does not parse is reported with its content, and the loop goes on.
std::string DescriptorSet(std::initializer_list<const char*> textFiles) {
  gpb::FileDescriptorSet set;
  for (const char* text : textFiles) {
    gpb::FileDescriptorProto* file = set.add_file();
    EXPECT_TRUE(gpb::TextFormat::ParseFromString(text, file)) << text;
  }
  return set.SerializeAsString();
}

TEST(ModulePb, LoadResults) {
  PbLua lua;
  // The number after the flag is a position counted from 1. On success it is one past the last
  // byte used, so two bytes give 3 and a whole file gives its size plus one. On failure it tells
  // where reading stopped: '\10\5ab' promises five bytes but holds two, and the 5 sits at position
  // 2. Lua escapes are decimal, and a tag is field number * 8 + wire type, so \10 is field 1 with
  // a length. The last case needs items.pb, loaded by the case before it.
  RunCases(lua, {
                    {"return pb.load('')", "true, 1"},
                    {"return pb.load('\\10\\0')", "true, 3"},
                    {"return pb.load('\\255')", "true, 1"},
                    {"return pb.load('\\16\\1')", "true, 3"},
                    {"return pb.load('\\10\\5ab')", "false, 2"},
                    {"return pb.load('\\1\\2\\3')", "false, 2"},
                    {"return pb.load(nil)", "error: bad argument #1 to '?' (string/buffer/slice expected, got nil)"},
                    {"return pb.loadfile('/nonexistent')", "nil, \"/nonexistent: No such file or directory\", 2"},
                    {"local ok, pos = pb.loadfile(PROTO_DIR .. '/items.pb') return ok, pos - #readfile 'items.pb'",
                     "true, 1"},
                    {"return pb.type('game.Item')", "\".game.Item\", \"Item\", \"message\""},
                });
}

// Field values follow Lua's rules before protobuf's. A bool is written by truth, so b = 0 gives 1;
// 1.5 for an int32 is cut to 1; and 4294967295 wraps to -1, which takes ten bytes as a negative
// varint. A string may stand for a number, with or without "#", but a number is not accepted for a
// string field.
TEST(ModulePb, EncodeCases) {
  PbLua lua;
  lua.Compile();
  // In t2 a zero, an empty string or false is written when the table holds it; in t3 it is left
  // out. Exceptions in t3 are a oneof member (oa = 0 gives 50 00), an empty submessage (2A 00) and
  // -0.0, whose sign bit is set. encode_order is switched on for the case with several fields,
  // since the order would otherwise not be fixed. pack takes values by field number, so nil leaves
  // a gap: the fifth value is r.
  RunCases(lua, {
      {"return pb.tohex(pb.encode('t2.M2', {b = 0}))", "\"38 01\""},
      {"return pb.tohex(pb.encode('t2.M2', {i = 1.5}))", "\"08 01\""},
      {"return pb.tohex(pb.encode('t2.M2', {i = 4294967295}))", "\"08 FF FF FF FF FF FF FF FF FF 01\""},
      {"return pb.tohex(pb.encode('t2.M2', {i = '-#12'}))", "\"08 F4 FF FF FF FF FF FF FF FF 01\""},
      {"return pb.tohex(pb.encode('t2.M2', {i = '0x10'})), pb.tohex(pb.encode('t2.M2', {i64 = '#18446744073709551615'}))",
       "\"08 10\", \"20 FF FF FF FF FF FF FF FF FF 01\""},
      {"return pb.encode('t2.M2', {i = '12a'})",
       "error: bad argument #2 to '?' (number/'#number' expected for field 'i', got string)"},
      {"return pb.encode('t2.M2', {i = 2^64})", "error: bad argument #2 to '?' (number has no integer representation)"},
      {"return pb.encode('t2.M2', {s = 12})",
       "error: bad argument #2 to '?' (string expected for field 's', got number)"},
      {"return pb.encode('t2.M2', {c = 'BLUE'})",
       "error: bad argument #2 to '?' (can not encode unknown enum 'BLUE' at field 'c')"},
      {"return pb.encode('t2.M2', {c = true})",
       "error: bad argument #2 to '?' (number/string expected at enum field 'c', got boolean)"},
      {"return pb.encode('t2.M2', {sub = 1})", "error: bad argument #2 to '?' (table expected at field 'sub', got number)"},
      {"return pb.encode('t2.M2', {r = 'x'})", "error: bad argument #2 to '?' (table expected at field 'r', got string)"},
      {"return pb.encode('t2.M2', {d = {}})",
       "error: bad argument #2 to '?' (number/'#number' expected for field 'd', got table)"},
      {"return pb.encode('t2.Nope', {})", "error: bad argument #1 to '?' (type 't2.Nope' does not exists)"},
      {"return pb.encode('t2.M2', 1)", "error: bad argument #2 to '?' (table expected, got number)"},
      {"return pb.tohex(pb.encode('t2.M2', {c = 5})), pb.tohex(pb.encode('t2.M2', {c = '7'}))", "\"18 05\", \"18 07\""},
      {"return pb.tohex(pb.encode('t2.M2', {i = 0})), pb.tohex(pb.encode('t2.M2', {s = ''})), "
       "pb.tohex(pb.encode('t2.M2', {b = false}))",
       "\"08 00\", \"12 00\", \"38 00\""},
      {"pb.option 'encode_order' local s = pb.encode('t3.M3', {i = 0, s = '', b = false, e = 'Z', r = {}, "
       "ru = {1, 2}, oa = 0, sub = {}}) pb.option 'no_encode_order' return pb.tohex(s)",
       "\"2A 00 50 00 68 01 68 02\""},
      {"return pb.tohex(pb.encode('t3.M3', {d = -0.0}))", "\"39 00 00 00 00 00 00 00 80\""},
      {"return pb.tohex(pb.encode('t3.M3', {r = {1, 2, 3}}))", "\"22 03 01 02 03\""},
      {"return pb.tohex(pb.encode('t3.M3', {mp = {a = 0}}))", "\"4A 03 0A 01 61\""},
      {"pb.option 'encode_default_values' local s = pb.encode('t3.M3', {i = 0, r = {}}) "
       "pb.option 'no_encode_default_values' return #s",
       "4"},
      {"return pb.tohex(pb.encode('t2.M2', {sub = {x = 1, nope = 2, [1] = 3}}))", "\"32 02 08 01\""},
      {"return pb.tohex(pb.pack('t2.M2', 5, 'x'))", "\"08 05 12 01 78\""},
      {"return pb.tohex(pb.pack('t2.M2', nil, nil, nil, nil, {1, 2}))", "\"28 01 28 02\""},
      {"local b = require('pb.buffer').new() return pb.encode('C', {x = 1}, b) == b, #b", "true, 2"},
  });
}

// An empty t2 message decodes to an empty table, while t3 fills in zeros, empty strings and empty
// containers. Submessages, oneof members and the optional field stay absent. Error offsets count
// from 1 and point behind the tag: '\13' is field 1 with wire type 5, so the mismatch is reported
// at offset 2.
TEST(ModulePb, DecodeCases) {
  PbLua lua;
  lua.Compile();
  // Packed and single elements may mix: '\42\2\1\2' adds 1 and 2 to r, then '\40\3' adds 3. When a
  // submessage comes twice, the later one replaces the earlier. Both oneof members stay in the
  // table, and o names the last one read. Unknown field 25 is skipped, also as a group with its
  // content. nz has no name for 0, so the number is returned. With int64_as_string, 5 stays a
  // number while 4294967296 becomes a "#" string.
  RunCases(lua, {
      {"return pb.decode('t2.M2', '')", "{}"},
      {"return pb.decode('t2.M2')", "{}"},
      {"return pb.decode('t3.M3', '')",
       "{b=false,by=\"\",d=0,e=\"Z\",i=0,i64=0,mp={},nz=0,r={},ru={},s=\"\",sdep=\"nil\",u64=0}"},
      {"return pb.decode('t2.M2', '\\24\\5')", "{c=5}"},
      {"return pb.decode('t2.M2', '\\42\\2\\1\\2\\40\\3')", "{r={1,2,3}}"},
      {"return pb.decode('t2.M2', '\\13\\0\\0\\0\\0')",
       "error: type mismatch for field 'i' at offset 2, varint expected for type int32, got 32bit"},
      {"return pb.decode('t2.M2', '\\42\\1\\1\\45\\0\\0\\0\\0')",
       "error: type mismatch for repeated field 'r' at offset 5, varint expected for type int32, got 32bit"},
      {"return pb.decode('t2.M2', '\\14')",
       "error: type mismatch for field 'i' at offset 2, varint expected for type int32, got <unknown>"},
      {"return pb.decode('t2.M2', '\\8')", "error: invalid varint value at offset 2"},
      {"return pb.decode('t2.M2', '\\18\\5ab')", "error: unfinished bytes (len 5 at offset 3)"},
      {"return pb.decode('t2.M2', '\\93\\1\\2')", "error: invalid fixed32 value at offset 2"},
      {"return pb.decode('t2.M2', '\\120\\1\\130\\1\\1x')", "{o=\"ob\",oa=1,ob=\"x\"}"},
      {"return pb.decode('t3.M3', '\\74\\0').mp", "{[\"\"]=0}"},
      {"return pb.decode('t3.M3', '\\128\\1\\0')._opt", "\"opt\""},
      {"return pb.decode('t3.M3', '').nz", "0"},
      {"return pb.decode('t2.M2', '\\50\\2\\8\\1\\50\\0')", "{sub={}}"},
      {"return pb.decode('t2.M2', '\\200\\1\\1\\8\\7')", "{i=7}"},
      {"return pb.decode('t2.M2', '\\203\\1\\8\\1\\204\\1\\8\\3')", "{i=3}"},
      {"return pb.decode('t2.M2', '\\7\\8\\3')", "{i=3}"},
      {"return pb.decode('t2.M2', '\\56\\2')", "{b=true}"},
      {"return pb.decode('C', pb.encode('C', {x = 1, ext = 'e'}))", "{ext=\"e\",x=1}"},
      {"local t = {keep = 1} return pb.decode('C', '\\8\\1', t) == t, t", "true, {keep=1,x=1}"},
      {"return pb.decode('t2.Nope', '')", "error: bad argument #1 to '?' (type 't2.Nope' does not exists)"},
      {"return pb.decode('t2.M2', {})", "error: bad argument #2 to '?' (string/buffer/slice expected, got table)"},
      {"local b = pb.encode('t3.M3', {i64 = -1, u64 = '#18446744073709551615'}) local d = pb.decode('t3.M3', b) "
       "return d.i64, d.u64",
       "-1, -1"},
      {"local b = pb.encode('t3.M3', {i64 = -2^40, u64 = '#18446744073709551615'}) pb.option 'int64_as_string' "
       "local d = pb.decode('t3.M3', b) pb.option 'int64_as_hexstring' local h = pb.decode('t3.M3', b) "
       "pb.option 'int64_as_number' return d.u64, d.i64, h.u64, h.i64",
       "\"#18446744073709551615\", \"#-1099511627776\", \"#0xFFFFFFFFFFFFFFFF\", \"#-0x10000000000\""},
      {"pb.option 'int64_as_string' local d = pb.decode('t3.M3', pb.encode('t3.M3', {u64 = 4294967296, i64 = 5})) "
       "pb.option 'int64_as_number' return d.u64, d.i64",
       "\"#4294967296\", 5"},
      {"pb.option 'enum_as_value' local d = pb.decode('t2.M2', '\\24\\2') pb.option 'enum_as_name' return d.c", "2"},
      {"return pb.unpack('t2.M2', pb.encode('t2.M2', {i = 5, s = 'x', r = {1, 2}}))",
       "5, \"x\", nil, nil, {1,2}, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil, nil"},
      {"return select('#', pb.unpack('t3.M3', '')), (select(3, pb.unpack('t3.M3', '')))", "17, \"Z\""},
  });
}

// An unknown type, field or enum value gives no results at all, shown as the empty string, whereas
// an unknown option raises an error. pb.types is collected into a table by name, so the case does
// not depend on the order of iteration.
TEST(ModulePb, DescribeCases) {
  PbLua lua;
  lua.Compile();
  // pb.field returns name, number, type, default and label, then the oneof's name and index if
  // there is one. Repeated numbers in t3 are "packed" unless the options say packed = false, as
  // for ru. Field numbers 1 to 18 add up to 171, which shows that each is visited once. fromhex
  // skips characters that are not hex digits and drops an odd last digit: '0 1x2' gives the single
  // byte 1.
  RunCases(lua, {
      {"return pb.type('t2.M2')", "\".t2.M2\", \"M2\", \"message\""},
      {"return pb.type('.t2.Color')", "\".t2.Color\", \"Color\", \"enum\""},
      {"return pb.type('t3.M3.MpEntry')", "\".t3.M3.MpEntry\", \"MpEntry\", \"map\""},
      {"return pb.type('t2.Nope')", ""},
      {"return pb.field('t2.M2', 15)", "\"oa\", 15, \"int32\", nil, \"optional\", \"o\", 0"},
      {"return pb.field('t2.M2', 'c2')", "\"c2\", 14, \".t2.Color\", \"GREEN\", \"optional\""},
      {"return pb.field('t3.M3', 'r')", "\"r\", 4, \"int32\", nil, \"packed\""},
      {"return pb.field('t3.M3', 'ru')", "\"ru\", 13, \"int32\", \"nil\", \"repeated\""},
      {"return pb.field('t3.M3', 'mp')", "\"mp\", 9, \".t3.M3.MpEntry\", nil, \"repeated\""},
      {"return pb.field('t3.M3', 'opt')", "\"opt\", 16, \"int32\", nil, \"optional\", \"_opt\", 1"},
      {"return pb.field('t2.M2', 'nope')", ""},
      {"return pb.enum('t2.Color', 'GREEN'), pb.enum('t2.Color', 1)", "2, \"RED\""},
      {"return pb.enum('t2.Color', 9)", ""},
      {"local n = 0 for name, number in pb.fields('t2.M2') do n = n + number end return n", "171"},
      {"local kinds = {} for name, base, kind in pb.types() do if name:match('^%.t[23]') then "
       "kinds[name] = kind end end return kinds",
       "{[\".t2.Color\"]=\"enum\",[\".t2.M2\"]=\"message\",[\".t2.Sub\"]=\"message\",[\".t3.E\"]=\"enum\","
       "[\".t3.M3\"]=\"message\",[\".t3.M3.MpEntry\"]=\"map\",[\".t3.NoZero\"]=\"enum\",[\".t3.Sub3\"]=\"message\"}"},
      {"return pb.typefmt('int32')", "\"i\", 0"},
      {"return pb.typefmt('i')", "\"int32\", 5"},
      {"return pb.typefmt('v')", "\"enum\", 14"},
      {"return pb.typefmt('s')", "\"bytes\", 12"},
      {"return pb.typefmt('?')", "\"!\", -1"},
      {"return pb.typefmt('t2.M2')", "\"message\", 2"},
      {"return pb.typefmt('string')", "\"t\", 2"},
      {"return pb.typefmt('group')", "\"g\", 6"},
      {"return pb.typefmt('64bit')", "\"q\", 1"},
      {"return pb.typefmt('gend')", "\"!\", 4"},
      {"return pb.typefmt('message')", "\"!\", 11"},
      {"return pb.typefmt('zzz')", "\"!\", 11"},
      {"return pb.tohex('\\1\\2\\255'), pb.tohex(''), pb.tohex('abc', 2)", "\"01 02 FF\", \"\", \"62 63\""},
      {"return pb.result('abcdef', 2, -2), pb.result('abc', 5)", "\"bcde\", \"\""},
      {"return pb.fromhex('0 1x2'), pb.fromhex('abc')", "\"\\1\", \"\\171\""},
      {"return pb.option('bogus')", "error: bad argument #1 to '?' (invalid option 'bogus')"},
  });
}

// The default mode fills t3 messages but leaves t2 ones bare. Because the mode is a setting of the
// shared state, cases that change it go back to auto_default_values before they return.
TEST(ModulePb, DefaultModes) {
  PbLua lua;
  lua.Compile();
  // With use_default_values t2 gains just the four fields that declare a default. With
  // use_default_metatable the decoded table stays empty and a.di finds 42 through the metatable;
  // containers are still made as real tables. pb.defaults with a second argument installs that
  // table and returns the previous one, and nil brings back a generated table. Switching
  // enum_as_value changes c2 from "GREEN" to 2 and back, so the defaults follow the option.
  RunCases(lua, {
      {"pb.option 'use_default_values' local a, b = pb.decode('t2.M2', ''), pb.decode('t3.M3', '') "
       "pb.option 'auto_default_values' return a, b.i",
       "{c2=\"GREEN\",d=1.5,di=42,ds=\"hi\"}, 0"},
      {"pb.option 'no_default_values' local a, b = pb.decode('t2.M2', ''), pb.decode('t3.M3', '') "
       "pb.option 'auto_default_values' return a, b",
       "{}, {}"},
      {"pb.option 'use_default_metatable' local a, b = pb.decode('t2.M2', ''), pb.decode('t3.M3', '') "
       "pb.option 'auto_default_values' return a, a.di, getmetatable(a) == pb.defaults('t2.M2'), b",
       "{}, 42, true, {mp={},r={},ru={}}"},
      {"pb.option 'decode_default_array' local a = pb.decode('t2.M2', '') pb.option 'no_decode_default_array' "
       "return a",
       "{r={}}"},
      {"pb.option 'decode_default_message' local a = pb.decode('t3.M3', '').sub pb.option 'no_decode_default_message' "
       "return a",
       "{v=0}"},
      {"return pb.defaults('t2.M2')", "{__index=<self>,c2=\"GREEN\",d=1.5,di=42,ds=\"hi\"}"},
      {"pb.option 'enum_as_value' local d = pb.defaults('t2.M2').c2 pb.option 'enum_as_name' "
       "return d, pb.defaults('t2.M2').c2",
       "2, \"GREEN\""},
      {"return pb.defaults('t3.M3').sdep, pb.defaults('t3.M3').e", "\"nil\", \"Z\""},
      {"return pb.defaults('t2.Nope')", "error: bad argument #1 to '?' (type not found)"},
      {"local mine = {__index = {i = 9}} local old = pb.defaults('t2.M2', mine) pb.option 'use_default_metatable' "
       "local d = pb.decode('t2.M2', '') pb.option 'auto_default_values' pb.defaults('t2.M2', nil) "
       "return old.di, d.i, pb.defaults('t2.M2') ~= mine",
       "42, 9, true"},
      {"local mt = {} pb.defaults('*array', mt) local d = pb.decode('t2.M2', '\\40\\1') pb.defaults('*array', false) "
       "return getmetatable(d.r) == mt, getmetatable(pb.decode('t2.M2', '\\40\\1').r)",
       "true, nil"},
      {"local mt = {} pb.defaults('*map', mt) local d = pb.decode('t3.M3', '') pb.defaults('*map', nil) "
       "return getmetatable(d.mp) == mt, getmetatable(d.r)",
       "true, nil"},
  });
}

TEST(ModulePb, HooksRunWhenEnabled) {
  PbLua lua;
  lua.Compile();
  // A registered hook does nothing until its option is on. A table or value it returns replaces
  // the decoded one; when it returns nothing, the decoded table is kept with the changes made to
  // it. The Color case reads 1 and then 9: the last value wins, and 9 has no name, so the hook
  // gets the number and makes "9!". pb.hook returns the previous hook. The failing hook is run
  // under pcall so that it can be removed before the final decode.
  RunCases(lua, {
      {"pb.hook('t2.Sub', function(t) return {hooked = t.x} end) local off = pb.decode('t2.M2', '\\50\\2\\8\\1') "
       "pb.option 'enable_hooks' local on = pb.decode('t2.M2', '\\50\\2\\8\\1') pb.option 'disable_hooks' "
       "pb.hook('t2.Sub', nil) return off, on",
       "{sub={x=1}}, {sub={hooked=1}}"},
      {"pb.option 'enable_hooks' pb.hook('t2.Color', function(v) return v .. '!' end) "
       "local d = pb.decode('t2.M2', '\\24\\1\\24\\9') pb.hook('t2.Color', nil) pb.option 'disable_hooks' return d",
       "{c=\"9!\"}"},
      {"pb.option 'enable_hooks' pb.hook('t2.M2', function(t) t.seen = true end) local d = pb.decode('t2.M2', '') "
       "pb.hook('t2.M2', nil) pb.option 'disable_hooks' return d",
       "{seen=true}"},
      {"pb.option 'enable_enchooks' pb.encode_hook('t2.Sub', function(v) return {x = v} end) "
       "local s = pb.encode('t2.M2', {sub = 5}) pb.option 'disable_enchooks' return pb.tohex(s)",
       "\"32 02 08 05\""},
      {"pb.option 'enable_enchooks' pb.encode_hook('t2.Color', function(v) return v == 'red' and 1 or nil end) "
       "local s = pb.encode('t2.M2', {c = 'red'}) pb.option 'disable_enchooks' return pb.tohex(s)",
       "\"18 01\""},
      {"local f = function() end return pb.hook('t2.Sub', f), pb.hook('t2.Sub') == f, pb.hook('t2.Sub', nil) == f",
       "nil, true, true"},
      {"return pb.hook('t2.Sub', 1)", "error: bad argument #2 to '?' (function expected, got number)"},
      {"return pb.encode_hook('t2.Nope', print)", "error: bad argument #1 to '?' (type not found)"},
      {"pb.option 'enable_hooks' pb.hook('t2.Sub', function() error('no subs') end) "
       "local ok, err = pcall(pb.decode, 't2.M2', '\\50\\0') pb.hook('t2.Sub', nil) pb.option 'disable_hooks' "
       "return ok, err:match('no subs'), pb.decode('t2.M2', '\\50\\2\\8\\1')",
       "false, \"no subs\", {sub={x=1}}"},
  });
}

TEST(ModulePb, LoadIsLenient) {
  PbLua lua;
  // compile encodes its tables as a FileDescriptorSet, so that type must exist. The shared SCHEMAS
  // are not loaded, since the cases bring their own files.
  EXPECT_EQ(lua.Run("assert(pb.load(readfile 'descriptor.pb'))"), "");
  // In dup.proto a and b share number 1. Encoding by the name a still writes field 1, and decoding
  // looks up the number, where b was added last, so the result is {b=4}. Reloading V changes a as
  // well as adding b: its default becomes "3". In the last case the first file fills bytes 1 to 6,
  // the second file's tag is byte 7 and its too large length is byte 8, hence position 8.
  RunCases(lua, {
      // a type used before its definition is an empty message until the definition fills it in
      {"assert(compile{{name = 'a.proto', package = 'fw', message_type = {{name = 'A', field = {"
       "{name = 'b', number = 1, label = 1, type = 11, type_name = '.fw.B'}}}}}}) "
       "local before = pb.decode('fw.A', '\\10\\2\\8\\7') "
       "local t = {pb.type('.fw.B')} "
       "assert(compile{{name = 'b.proto', package = 'fw', message_type = {{name = 'B', field = {"
       "{name = 'v', number = 1, label = 1, type = 5}}}}}}) "
       "return before, t, pb.decode('fw.A', '\\10\\2\\8\\7')",
       "{b={}}, {\".fw.B\",\"B\",\"message\"}, {b={v=7}}"},
      // the same name again merges: fields with a new name or number are added, old ones stay
      {"compile{{name = 'm1.proto', message_type = {{name = 'V', field = {{name = 'a', number = 1, label = 1, "
       "type = 5}}}}}} compile{{name = 'm1.proto', message_type = {{name = 'V', field = {{name = 'b', number = 2, "
       "label = 1, type = 9}, {name = 'a', number = 1, label = 1, type = 5, default_value = '3'}}}}}} "
       "return pb.decode('V', pb.encode('V', {a = 1, b = 'x'})), pb.field('V', 'a')",
       "{a=1,b=\"x\"}, \"a\", 1, \"int32\", \"3\", \"optional\""},
      {"compile{{name = 'dup.proto', message_type = {{name = 'D', field = {"
       "{name = 'a', number = 1, label = 1, type = 5}, {name = 'b', number = 1, label = 1, type = 5}}}}}} "
       "return pb.decode('D', pb.encode('D', {a = 4})), pb.field('D', 'a')",
       "{b=4}, \"a\", 1, \"int32\", nil, \"optional\""},
      // accepted: proto3 enums without zero, invalid UTF-8 names, odd labels and numbers
      {"return (compile{{name = 'odd.proto', syntax = 'proto3', package = 'odd', "
       "enum_type = {{name = 'E', value = {{name = 'ONE', number = 1}}}}, message_type = {{name = '\\255M', "
       "field = {{name = 'f', number = 0, label = 7, type = 5}, {name = 'g', number = -3, label = 2, type = 9}}}}}})",
       "true"},
      {"return pb.decode('odd.\\255M', pb.encode('odd.\\255M', {f = 1, g = 'x'}))", "{f=1,g=\"x\"}"},
      // a message field without its type name stops the load; what came before it stays
      {"local ok, pos = compile{{name = 'bad.proto', package = 'bad', message_type = {"
       "{name = 'Ok', field = {{name = 'a', number = 1, label = 1, type = 5}}}, "
       "{name = 'Bad', field = {{name = 'm', number = 1, label = 1, type = 11}}}}}} "
       "return ok, type(pos), pb.type('bad.Ok')",
       "false, \"number\", \".bad.Ok\", \"Ok\", \"message\""},
      {"return pb.load('\\10\\4\\18\\2ab\\10\\5ab')", "false, 8"},
  });
}

TEST(ModulePb, ClearKillsTypesAndFields) {
  PbLua lua;
  lua.Compile();
  // Once t2.Sub is cleared, M2's sub field is skipped in both directions, and compiling again
  // brings it back. Fields can be cleared by name or by number; 2 is s, so just c is left of the
  // three fields sent. pb.clear() without a name also removes the descriptor types, which is why
  // the last case loads descriptor.pb before it compiles.
  RunCases(lua, {
      {"pb.clear('t2.Sub') return pb.decode('t2.M2', '\\50\\2\\8\\1'), pb.type('t2.Sub'), "
       "pb.tohex(pb.encode('t2.M2', {sub = {x = 1}, i = 1}))",
       "{}, nil, \"08 01\""},
      {"compile(SCHEMAS) return pb.decode('t2.M2', '\\50\\2\\8\\1')", "{sub={x=1}}"},
      {"pb.clear('t2.M2', 'i') pb.clear('t2.M2', 2) return pb.decode('t2.M2', '\\8\\1\\18\\1x\\24\\1'), "
       "pb.field('t2.M2', 'i')",
       "{c=\"RED\"}"},
      {"pb.clear('t2.Nope') pb.clear('t2.M2', 'nope') pb.clear() return pb.type('t2.M2'), pb.types()()", "nil"},
      {"assert(pb.load(readfile 'descriptor.pb')) return (compile(SCHEMAS)), pb.type('t3.M3')",
       "true, \".t3.M3\", \"M3\", \"message\""},
  });
}

TEST(ModulePb, StatesAreSeparateTypeTables) {
  PbLua lua;
  lua.Compile();
  // pb.state(nil) puts an empty state in place and returns the old one, while pb.state() merely
  // returns the current one. A fresh state has no descriptor types, so they are loaded before
  // compile is called. Options belong to a state too: enum_as_value was set on the old one, so the
  // new one still returns "RED". Each case that swaps states puts the old one back for the next.
  RunCases(lua, {
      {"local old = pb.state(nil) local fresh = pb.type('t2.M2') local now = pb.state(old) "
       "return fresh, type(old), pb.type('t2.M2')",
       "nil, \"userdata\", \".t2.M2\", \"M2\", \"message\""},
      {"local s = pb.state() return getmetatable(s).setdefault == pb.state, s == pb.state()", "true, true"},
      {"pb.option 'enum_as_value' local old = pb.state(nil) pb.load(readfile 'descriptor.pb') compile(SCHEMAS) "
       "local here = pb.decode('t2.M2', '\\24\\1').c pb.state(old) local there = pb.decode('t2.M2', '\\24\\1').c "
       "pb.option 'enum_as_name' return here, there",
       "\"RED\", 1"},
      {"return pb.state(1)", "error: bad argument #1 to '?' (pb.State expected)"},
      {"local unsafe = require 'pb.unsafe' local old = pb.state(nil) local global = unsafe.use('global') "
       "local seen = pb.type('t2.M2') unsafe.use('local') local fresh = pb.type('t2.M2') pb.state(old) "
       "return global, seen, fresh",
       "true, \".t2.M2\", nil"},
  });
}

TEST(ModulePb, SlicesReadRawWireData) {
  // No schema is compiled here, because slices need none. The last case relies on that: the slice
  // is accepted as input and the missing type is what fails.
  PbLua lua;
  EXPECT_EQ(lua.Run("slice = require 'pb.slice'"), "");
  // The first case walks one message. 'vv' reads tag 8 and 150 (22 + 128), 'v@' reads tag 18 and
  // gives position 5, and enter opens the three bytes at 6 to 8. Two of them are read; leave then
  // moves past the unread one, so the next read starts at tag 29. In '*v+v' the star jumps to
  // position 2 and the plus skips one byte, giving 2 and 4. At the end of the data unpack gives
  // nil, but a varint cut in the middle is an error.
  RunCases(lua, {
      {"return pb.slice, pb.buffer, pb.conv", "nil, nil, nil"},
      {"local s = slice.new('\\8\\150\\1\\18\\3abc\\29\\1\\0\\0\\0') "
       "local a = {s:unpack('vv')} local b = {s:unpack('v@')} s:enter() local c = {s:level(), s:level(2)} "
       "local d = {s:unpack('c', 2), #s} local e = {select(2, s:leave())} local f = {s:unpack('vdv')} "
       "return a, b, c, d, e, f",
       "{8,150}, {18,5}, {2,6,6,8}, {\"ab\",1}, {1}, {29,1}"},
      {"local s = slice('\\3abc\\2de') return s:enter():result(), s:leave():unpack('s')", "\"abc\", \"de\""},
      {"return slice.unpack('\\1\\2\\3\\4', '*v+v', 2, 1)", "2, 4"},
      {"return slice.unpack('\\255\\255\\255\\255\\255\\255\\255\\255\\255\\1\\2', 'vi')", "-1, 2"},
      {"return slice.unpack('\\0\\0\\0\\0\\0\\0\\240\\63\\3', 'Fjj')", "1, -2, nil"},
      {"return slice.unpack('\\128', 'v')", "error: invalid varint value at offset 1"},
      {"return slice.unpack('\\5ab', 's')", "error: invalid bytes value at offset 1"},
      {"return slice.unpack('ab', 'c', 5)", "error: invalid sub string at offset 1"},
      {"return slice.unpack('ab', 'c')", "error: format argument exceed"},
      {"return slice.unpack('ab', 'z')", "error: bad argument #2 to '?' (invalid formater: 'z')"},
      {"local s = slice.new('\\9x') return pcall(s.enter, s)", "false, \"bytes wireformat expected at offset 1\""},
      {"local s = slice.new('ab') return pcall(s.leave, s, 3)", "false, \"level (3) exceed max level 1\""},
      {"local s = slice.new('abcdef', 2, -2) return s:result(), s:tohex(1, 2), #s", "\"bcde\", \"62 63\", 4"},
      {"local s = slice.new('ab') s:reset('xyz') local a = s:result() s:delete() return a, #s", "\"xyz\", 0"},
      {"return tostring(slice.new('')):match('^pb.Slice: ') ~= nil", "true"},
      {"return pb.decode('t2.M2', slice.new('\\8\\1'))", "error: bad argument #1 to '?' (type 't2.M2' does not exists)"},
  });
}

TEST(ModulePb, BuffersWriteRawWireData) {
  PbLua lua;
  lua.Compile();
  EXPECT_EQ(lua.Run("buffer = require 'pb.buffer'"), "");
  // In 'v(v)' the brackets write their content behind its length: 2 becomes 01 02. The value 300
  // becomes AC 02, as 300 = 44 + 2 * 128. For -1, 'i' needs ten bytes, 'j' gives 01 by zigzag and
  // 'u' stops at 32 bits with five bytes. Brackets must pair up, and 101 open ones exceed the
  // limit. Encoding twice into one buffer appends, and on decoding the later i wins. A deleted
  // buffer is empty but can be filled again.
  RunCases(lua, {
      {"return pb.tohex(buffer.pack('v(v)#c', 1, 2, 3, 'zz'))", "\"01 01 02 00 7A 7A\""},
      {"local b = buffer.new('ab', 'cd') b:pack('vds', 300, 7, 'xyz') return #b, b:tohex()",
       "14, \"61 62 63 64 AC 02 07 00 00 00 03 78 79 7A\""},
      {"return pb.tohex(buffer.pack('iju', -1, -1, -1))",
       "\"FF FF FF FF FF FF FF FF FF 01 01 FF FF FF FF 0F\""},
      {"return pb.tohex(buffer.pack('fFbtS', 1.5, 2.5, 0, 'hi', '\\8\\1'))",
       "\"00 00 C0 3F 00 00 00 00 00 00 04 40 01 02 68 69 02 08 01\""},
      {"return buffer.pack('z')", "error: bad argument #1 to '?' (invalid formater: 'z')"},
      {"return buffer.pack(')')", "error: unexpected ')' in format"},
      {"return buffer.pack('(')", "error: unmatch '(' in format"},
      {"return buffer.pack(string.rep('(', 101))", "error: format level overflow"},
      {"return buffer.pack('i', 'x')", "error: bad argument #2 to '?' (number/'#number' expected for type 'int32', got string)"},
      {"local b = buffer('q') b:reset('x', 'y') local r = b:result() b:delete() return r, #b, b:pack('v', 1):result()",
       "\"xy\", 0, \"\\1\""},
      {"local b = buffer.new() pb.encode('t2.M2', {i = 1}, b) pb.encode('t2.M2', {i = 2}, b) "
       "return pb.decode('t2.M2', b), pb.decode('t2.M2', require('pb.slice').new(b))",
       "{i=2}, {i=2}"},
      {"return tostring(buffer.new()):match('^pb.Buffer: ') ~= nil", "true"},
  });
}

TEST(ModulePb, ConvIoAndUnsafe) {
  PbLua lua;
  lua.Compile();
  EXPECT_EQ(lua.Run("conv, pio, unsafe = require 'pb.conv', require 'pb.io', require 'pb.unsafe'"), "");
  // Zigzag maps -1 to 1 and -2 to 3, so -2^40 becomes 2^41 - 1 = 2199023255551. encode_float and
  // encode_double return the bit pattern as an integer: 1065353216 is 1.0 as a float. The unsafe
  // functions take a pointer and a length where the others take a string, and a slice made that
  // way has no levels. unsafe.load reports positions like pb.load, one past the end.
  RunCases(lua, {
      {"return conv.encode_sint32(-1), conv.decode_sint32(1), conv.encode_sint64(-2), conv.decode_sint64(3)",
       "1, -1, 3, -2"},
      {"return conv.encode_float(1), conv.decode_float(1065353216), conv.encode_uint32(-1), conv.decode_int32(4294967295)",
       "1065353216, 1, 4294967295, -1"},
      {"return conv.decode_double(conv.encode_double(2.5)), conv.encode_int32('#0xFFFFFFFF')", "2.5, -1"},
      {"pb.option 'int64_as_string' local a, b = conv.encode_sint64(-2^40), conv.encode_double(1) "
       "pb.option 'int64_as_number' return a, b",
       "\"#2199023255551\", \"#4607182418800017408\""},
      {"return conv.encode_int32('x1')", "error: bad argument #1 to '?' (integer format error: 'x1')"},
      {"return conv.encode_int32({})", "error: bad argument #1 to '?' (number/string expected, got table)"},
      {"return pio.read('/nonexistent')", "nil, \"/nonexistent: No such file or directory\", 2"},
      {"return pio.dump('/nonexistent/x', 'a')", "nil, \"/nonexistent/x: No such file or directory\", 2"},
      {"local p, n = unsafe.touserdata(pb.encode('t2.M2', {i = 7})) return type(p), n, unsafe.decode('t2.M2', p, n)",
       "\"userdata\", 2, {i=7}"},
      {"local p, n = unsafe.touserdata('\\8\\7') local s = unsafe.slice(p, n) return {s:unpack('vv')}, pcall(s.level, s)",
       "{8,7}, false, \"unsupport operation for raw mode slice\""},
      {"local set = readfile 'items.pb' local p, n = unsafe.touserdata(set) local ok, pos = unsafe.load(p, n) "
       "return ok, pos - n",
       "true, 1"},
      {"return unsafe.use('elsewhere')", "error: bad argument #1 to '?' (invalid option 'elsewhere')"},
  });
  // pb.io.dump and pb.io.read round trip through a file, and write returns its last argument.
  EXPECT_EQ(lua.Run(R"lua(
    local path = os.tmpname()
    local last = require("pb.buffer").new("cd")
    assert(pio.dump(path, "ab", last) == last)
    assert(pio.read(path) == "abcd")
    os.remove(path)
    assert(pio.write("") == "")
  )lua"),
            "");
}

// The descriptor compiler's own round: descriptor.proto's set decodes into the tables it writes, and those
// encode back to a set that loads.
TEST(ModulePb, DescriptorSetsRoundTrip) {
  PbLua lua;
  lua.Compile();
  // The decoded tables are compared, not the bytes, since encoding need not keep the field order
  // of the input. Loading the new bytes then shows that they still work as a schema.
  EXPECT_EQ(lua.Run(R"lua(
    local bytes = readfile "descriptor.pb"
    local set = pb.decode("google.protobuf.FileDescriptorSet", bytes)
    assert(set.file[1].name == "google/protobuf/descriptor.proto")
    local again = pb.encode("google.protobuf.FileDescriptorSet", set)
    same(pb.decode("google.protobuf.FileDescriptorSet", again), set)
    assert(pb.load(again))
    local items = pb.decode("google.protobuf.FileDescriptorSet", readfile "items.pb")
    local player = items.file[1].message_type[2]
    assert(player.name == "Player" and player.field[1].label == "LABEL_REQUIRED" and player.field[1].type == "TYPE_STRING")
    assert(player.field[5].options.packed == true)
  )lua"),
            "");
}

TEST(ModulePb, DecodesWhatProtocEncoded) {
  PbLua lua;
  lua.LoadProtoc();
  // same compares in both directions, so a missing key and an extra key both fail. uid is above
  // the signed 64-bit range and comes back as a negative number, hence the subtraction of 2^64.
  // The nested friend_of gets its own zeros and empty lists, but no pos or phone, since messages
  // and oneof members have no filled-in value.
  EXPECT_EQ(lua.Run(R"lua(
    local p = pb.decode("game.test.Player", readfile "player.bin")
    same(p, {
      level = 42, gold = -1234567890123, uid = 18000000000000000000 - 2^64, delta = -7, big_delta = -9000000000,
      f32 = 4000000000, f64 = 1234567890123456, sf32 = -100, sf64 = -200, online = true, speed = 1.5,
      score = 2.25, name = "Hero \195\169", avatar = "\0\1\255", color = "BLUE", pos = {x = 0.5, y = -2},
      scores = {3, 1, 4, 1, 5}, tags = {"a", "", "long tag"},
      items = {{id = 1, name = "sword", count = 1}, {id = 2, name = "", count = 30}},
      palette = {"RED", "GREEN"}, phone = 5550100, contact = "phone", rank = 0, _rank = "rank",
      friend_of = {level = 3, name = "sidekick", gold = 0, uid = 0, delta = 0, big_delta = 0, f32 = 0, f64 = 0,
                   sf32 = 0, sf64 = 0, online = false, speed = 0, score = 0, avatar = "", color = "COLOR_NONE",
                   scores = {}, tags = {}, items = {}, palette = {}},
    })
    local bag = pb.decode("game.test.Bag", readfile "bag.bin")
    same(bag, {
      counts = {apple = 3, pear = -1},
      slots = {[7] = {id = 9, name = "shield", count = 0}, [-2] = {id = 0, name = "", count = 0}},
      flags = {[true] = "yes", [false] = "no"},
    })
    local s = pb.decode(".game.legacy.Settings", readfile "settings.bin")
    same(s, {version = 3, mode = "EASY", raw = {1, 2, 300}, dense = {4, 5}})
  )lua"),
            "");
}

TEST(ModulePb, EncodesWhatDecodesBackTheSame) {
  PbLua lua;
  lua.LoadProtoc();
  // Decoding adds zeros that were not in the input, for example in friend_of. The length check
  // shows that encoding leaves them out again and loses nothing else.
  EXPECT_EQ(lua.Run(R"lua(
    for _, case in ipairs{{"game.test.Player", "player.bin"}, {"game.test.Bag", "bag.bin"},
                          {"game.legacy.Settings", "settings.bin"}} do
      local decoded = pb.decode(case[1], readfile(case[2]))
      local bytes = pb.encode(case[1], decoded)
      same(pb.decode(case[1], bytes), decoded)
      -- the same fields, only (perhaps) in another order; map entries leave out zero keys
      assert(case[1] == "game.test.Bag" or #bytes == #readfile(case[2]), case[1] .. ": " .. #bytes)
    end
  )lua"),
            "");
}

TEST(ModulePb, ErrorsOfHooksPassThroughAndLeaveTheModuleUsable) {
  PbLua lua;
  lua.LoadProtoc();
  // The hook fails on an item inside a player, so the error leaves from the middle of a nested
  // message. The option stays on while the hook is removed, and the last line checks that encoding
  // and decoding work normally afterwards.
  EXPECT_EQ(lua.Run(R"lua(
    pb.option "enable_enchooks"
    pb.encode_hook("game.test.Item", function(item) error("no items: " .. item.name) end)
    local ok, err = pcall(pb.encode, "game.test.Player", {items = {{name = "sword"}}})
    assert(not ok and err:find("no items: sword", 1, true), err)
    pb.encode_hook("game.test.Item", nil)
    assert(pb.decode("game.test.Item", pb.encode("game.test.Item", {id = 3})).id == 3)
  )lua"),
            "");
}

TEST(ModulePb, NestingIsLimitedToWhatCanBeDecodedAgain) {
  PbLua lua;
  lua.LoadProtoc();
  // The looped table contains itself and would never end without the limit. The chain loop then
  // grows the depth until encoding refuses, and whatever was encoded must decode; the check for at
  // least 50 keeps it from passing after an early stop. The last part writes the bytes by hand,
  // past the encoder's own limit: "\194\1" is field 24 with a length, wrapped around itself 150
  // times. varint emits seven bits at a time, lowest first, and adds 128 while more follow, so 300
  // gives 172 and 2.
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

    local function varint(n)
      local s = ""
      repeat
        local low = n % 128
        n = (n - low) / 128
        s = s .. string.char(n > 0 and low + 128 or low)
      until n == 0
      return s
    end
    local bytes = ""
    for _ = 1, 150 do bytes = "\194\1" .. varint(#bytes) .. bytes end
    ok, err = pcall(pb.decode, "game.test.Player", bytes)
    assert(not ok and err:find("messages nested more than 100 deep", 1, true), err)
  )lua"),
            "");
}

// Descriptor sets made by protoc's own library, with what its pool would refuse.
TEST(ModulePb, LoadsSetsAStrictPoolRefuses) {
  PbLua lua;
  // Declares the same full enum name as common.pb. Loading merges the two, so PINK and BLUE can
  // both be looked up afterwards.
  lua.SetBytes("conflicting", DescriptorSet({R"(name: "other.proto" package: "game.common"
                                                enum_type { name: "Color" value { name: "PINK" number: 7 } })"}));
  // Nothing defines .bad.Missing. The field still decodes, but to an empty table, because the type
  // has no fields to match the content.
  lua.SetBytes("undefined", DescriptorSet({R"(name: "bad.proto" package: "bad"
      message_type { name: "M" field { name: "f" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".bad.Missing" } })"}));
  // Two files that import each other, which loads because imports are not followed.
  lua.SetBytes("cycle", DescriptorSet({R"(name: "a.proto" dependency: "b.proto")",
                                       R"(name: "b.proto" dependency: "a.proto")"}));
  // Refers to a type from a file that is not in the set, so at first Timestamp is known by name
  // alone.
  lua.SetBytes("stamped", DescriptorSet({R"(name: "stamped.proto" dependency: "google/protobuf/timestamp.proto"
      message_type { name: "Stamped"
        field { name: "at" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".google.protobuf.Timestamp" } })"}));
  // The order matters for Stamped. Before timestamp.pb is loaded, seconds is an unknown key, so
  // encoding drops it and at comes back empty. After the load the same message type carries both
  // values, without Stamped being loaded again.
  EXPECT_EQ(lua.Run(R"lua(
    assert(pb.load(readfile "game_only.pb"), "imports need not be loaded")
    assert(pb.load(readfile "common.pb"))
    assert(pb.load(conflicting))
    assert(pb.enum("game.common.Color", "PINK") == 7 and pb.enum("game.common.Color", "BLUE") == 3)
    assert(pb.load(undefined) and pb.load(cycle))
    same(pb.decode("bad.M", "\10\2\8\1"), {f = {}})
    assert(pb.load(stamped))
    same(pb.decode("Stamped", pb.encode("Stamped", {at = {seconds = 5}})), {at = {}})
    assert(pb.load(readfile "timestamp.pb"))
    same(pb.decode("Stamped", pb.encode("Stamped", {at = {seconds = 5, nanos = 7}})), {at = {seconds = 5, nanos = 7}})
  )lua"),
            "");
}

// Damaged descriptor sets and messages must fail cleanly, whatever the damage.
TEST(ModulePb, SurvivesDamagedInput) {
  PbLua lua;
  // The fixed seed makes a failing round repeatable. Types are cleared before each damaged load so
  // that leftovers of one round cannot help the next. Errors from the inner decode and encode are
  // ignored, as a broken schema may well refuse; what counts is that the calls return. The second
  // part uses the intact schema with damaged messages, then cuts the message at every length from
  // 0 up. Last, field 3 is nested 5000 deep inside fields 4 and 1, and loading must return false
  // instead of recursing to the bottom.
  EXPECT_EQ(lua.Run(R"lua(
    math.randomseed(7)
    local set, player = readfile "all.pb", readfile "player.bin"
    local sample = {level = 1, name = "n", items = {{id = 2}}, pos = {x = 1}}
    for _ = 1, 300 do
      pb.clear()
      local ok, pos = pb.load(damage(set, math.random(3)))
      assert(type(ok) == "boolean" and type(pos) == "number")
      for name, _, kind in pb.types() do
        if kind == "message" then
          pcall(pb.decode, name, player)
          pcall(pb.encode, name, sample)
        end
      end
    end
    pb.clear()
    assert(pb.load(set))
    for _ = 1, 2000 do
      local ok, result = pcall(pb.decode, "game.test.Player", damage(player, math.random(4)))
      assert(ok or type(result) == "string", result)
    end
    for n = 0, #player do pcall(pb.decode, "game.test.Player", player:sub(1, n)) end

    -- messages nested in messages thousands deep: refused, not followed down the C stack
    local buffer = require "pb.buffer"
    local nested = ""
    for _ = 1, 5000 do nested = buffer.pack("vs", 26, nested) end
    local ok, pos = pb.load(buffer.pack("vs", 10, buffer.pack("vs", 34, nested)))
    assert(ok == false and pos > 1, tostring(pos))
  )lua"),
            "");
}

}  // namespace
