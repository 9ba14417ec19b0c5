// struct.pack, struct.unpack and struct.size, case tables checked from Lua.

#include "tests/lua/ModuleLuaState.h"

namespace {

// Requiring the module also sets the global `struct` that the cases use.
class StructLua : public ModuleLuaState {
 public:
  // EXPECT rather than ASSERT, because gtest's fatal checks return from the function, which a
  // constructor does not allow. A failed require is reported here and the cases still run, so read
  // this failure first.
  StructLua() { EXPECT_EQ(Run("require 'struct'"), ""); }
};

// The three texts are pasted into Lua source, so they follow Lua's quoting and escapes, not only
// those of C++. A row belongs here only if its values survive the round trip: 300 packed as a
// signed byte comes back as 44, so such rows go in the bytes table.
struct PackCase {
  const char* format;
  // Evaluated afresh for each use, as arguments to pack and as the table unpack is compared with,
  // so the expressions must have no side effects. An empty text means no arguments at all.
  const char* values;  // Lua expression list
  const char* bytes;   // hex, spaces ignored
};

// Each case packs to the bytes and unpacks back to the same values.
const PackCase packCases[] = {
    {"<i4", "1", "01000000"},
    {">i4", "1", "00000001"},
    {"<i4", "-2", "feffffff"},
    {"<I4", "0x01020304", "04030201"},
    {"<h", "-2", "feff"},
    {">H", "65535", "ffff"},
    {"<b B", "-1, 255", "ffff"},
    {"<l", "-1", "ffffffffffffffff"},
    {">L", "2^40", "0000010000000000"},
    {"<T", "3", "0300000000000000"},
    {"<i3", "-2", "feffff"},
    {">I2", "258", "0102"},
    {"<i", "7", "07000000"},
    {"<I8", "2^53", "0000000000002000"},
    {"<i8", "-(2^53)", "000000000000e0ff"},
    {">i16", "-5", "0000000000000000 fffffffffffffffb"},
    {"<I9", "2^40", "0000000000010000 00"},
    {"<f", "1.5", "0000c03f"},
    {">f", "-0.25", "be800000"},
    {">d", "1.5", "3ff8000000000000"},
    {"<d", "1/0", "000000000000f07f"},
    {"<!4 b i4", "1, 2", "01000000 02000000"},
    {"<!2 b i4", "1, 2", "0100 02000000"},
    {"<! b d", "1, 2", "0100000000000000 0000000000000040"},
    {"<!4 b h", "1, 2", "0100 0200"},
    {"<!8 b i2 i8", "1, 2, 3", "0100 0200 00000000 0300000000000000"},
    {"<!4 b c3 i2", "1, 'abc', 2", "01616263 0200"},
    {">!4 h s i4", "1, 'ab', 2", "0001 616200 000000 00000002"},
    {"<!4 b x i2", "9, 8", "0900 0800"},
    {"<x b x", "7", "000700"},
    {"s", "'hi'", "686900"},
    {"s", "''", "00"},
    {"c3", "'abc'", "616263"},
    {"c3", "'a\\0c'", "610063"},
    {"c", "'z'", "7a"},
    {"", "", ""},
    {" < > ", "", ""},
};

TEST(ModuleStruct, PacksAndUnpacksTheCaseTable) {
  StructLua lua;
  for (const PackCase& c : packCases) {
    // The comma depends on there being values: for the empty format, "struct.pack('', )" would be
    // a Lua syntax error instead of a test.
    const std::string call = std::string("'") + c.format + "'" + (*c.values ? ", " : "") + c.values;
    // The expected text also goes through unhex and back through hex, so its spacing cannot cause
    // a mismatch.
    EXPECT_EQ(lua.Eval("return hex(struct.pack(" + call + "))"), lua.Eval(std::string("return hex(unhex('") + c.bytes + "'))"))
        << c.format;
    // Unpack returns the next position after the values, hence the extra entry in the wanted
    // table: "<!4 b i4" packs 1 and 2 into 8 bytes and must give 1, 2, 9. The packed length is
    // also compared with struct.size, except for formats containing 's', for which size raises an
    // error.
    EXPECT_EQ(lua.Run("local packed = struct.pack(" + call + ")\n" +
                      "local got = {struct.unpack('" + c.format + "', packed)}\n" +
                      "local want = {" + c.values + "}\n" +
                      "table.insert(want, #packed + 1)\n" +
                      "same(got, want)\n" +
                      "if not ('" + c.format + "'):find('s') then assert(#packed == struct.size('" + c.format + "'), 'size') end"),
              "")
        << c.format;
  }
}

// One-way cases, where unpacking would not return the value given. Fractions are cut toward zero,
// so -3.7 as i4 is fdffffff, which is -3. Sizes above eight bytes carry the value in the low eight
// and zeros in the rest, even for negatives: little-endian i16 of -1 is eight ff bytes, then eight
// 00 bytes.
struct BytesCase {
  const char* args;   // Lua expression list passed to struct.pack
  const char* bytes;  // hex, spaces ignored
};

// Packing never fails on range: integers wrap, and floats and strings keep their exact bytes.
const BytesCase bytesCases[] = {
    {"'b', 300", "2c"},
    {"'b', -129", "7f"},
    {"'B', -1", "ff"},
    {"'<h', -10", "f6ff"},
    {"'<h', 70000", "7011"},
    {"'<H h B', -1, 65535, -128", "ffffffff80"},
    {"'<I4', -1", "ffffffff"},
    {"'<i4', 2^32 + 5", "05000000"},
    {"'<i4', 3.7", "03000000"},
    {"'<i4', -3.7", "fdffffff"},
    {"'<i2 i2', 2.9, -2.9", "0200feff"},
    {"'i', '12'", "0c000000"},
    {"'<I8', -1", "ffffffffffffffff"},
    {"'<I8', 2^63", "0000000000000080"},
    {"'<I8', 2^64", "0000000000000000"},
    {"'<I4', 2^64 + 4096", "00000000"},
    {"'<i8', -2^63", "0000000000000080"},
    {"'<i8', -2^64", "0000000000000080"},
    {"'<i8', 0/0", "0000000000000080"},
    {"'<i8', -1/0", "0000000000000080"},
    {"'<i8', 1/0", "0000000000000000"},
    {"'<i16', -1", "ffffffffffffffff 0000000000000000"},
    {"'>i12', 1", "0000000000000000000000 01"},
    {"'i0', 5", ""},
    {"'<f', 1e40", "0000807f"},
    {"'<d', 0/0", "000000000000f8ff"},
    {"'c5', 'abcdefg'", "6162636465"},
    {"'c0', 'a\\0b'", "610062"},
    {"' c0 ', 'alo alo'", "616c6f20616c6f"},
    {"'c3', 123", "313233"},
    {"'<B c0', 3, 'abc'", "03616263"},
    {"'s', 'a\\0b'", "61006200"},
    {"'x'", "00"},
    {"'! b h', 1, 2", "01000200"},
    {"'!4bi', 1, 2", "01000000 02000000"},
    {"'!2bd', 1, 2", "0100 0000000000000040"},
    {"'<!8xi4', 3", "00000000 03000000"},
    {"'<!4 b T', 1, 2", "01000000 0200000000000000"},
    {"'<!4 b i3', 1, 2", "010000 020000"},
    {"'>sh', 'aloi', 3", "616c6f6900 0003"},
    {"'>!sh', 'aloi', 3", "616c6f6900 00 0003"},
};

TEST(ModuleStruct, PacksTheBytesCaseTable) {
  StructLua lua;
  for (const BytesCase& c : bytesCases) {
    // Here the format is part of the argument text. Wrapping to the low bits stops at 2^64: the
    // row for 2^64 + 4096 as I4 expects four zero bytes, not 00100000.
    EXPECT_EQ(lua.Eval(std::string("return hex(struct.pack(") + c.args + "))"),
              lua.Eval(std::string("return hex(unhex('") + c.bytes + "'))"))
        << c.args;
  }
}

// Some rows pass a third argument, the position to start from, counted from 1. It may be one past
// the end: position 5 in four bytes is accepted with an empty format and returned unchanged.
struct UnpackCase {
  const char* args;     // Lua expression list passed to struct.unpack
  const char* results;  // the values, then the next position
};

// Alignment counts from the start of the string, not from the start position. With '<!4 b i4' at
// position 2, b reads offset 1, i4 moves from offset 2 to 4, and the next position is 9. For 'c0'
// the number read just before it becomes the length and leaves the results, so 'bc0' on '\2abc'
// gives only 'ab' and 4. Sixteen ff bytes as I16 give 2^64, since the low eight hold 2^64 - 1,
// which a double rounds up.
const UnpackCase unpackCases[] = {
    {"'xb', '\\0\\5'", "5, 3"},
    {"'', 'abc', 2", "2"},
    {"'>I', '\\0\\0\\1\\0'", "256, 5"},
    {"'<b B', '\\255\\255'", "-1, 255, 3"},
    {"'<I4', '\\255\\255\\255\\255'", "4294967295, 5"},
    {"'<i4', '\\255\\255\\255\\255'", "-1, 5"},
    {"'>i2', '\\128\\0'", "-32768, 3"},
    {"'<I3', '\\255\\255\\255'", "16777215, 4"},
    {"'<i8', ('\\255'):rep(8)", "-1, 9"},
    {"'<i16', ('\\255'):rep(16)", "-1, 17"},
    {"'<I16', ('\\255'):rep(16)", "2^64, 17"},
    {"'<i9', '\\1' .. ('\\0'):rep(7) .. '\\1'", "1, 10"},
    {"'i0', ''", "0, 1"},
    {"'<i8', struct.pack('<i8', 2^53 + 1)", "2^53, 9"},
    {"'<f', '\\0\\0\\128\\127'", "1/0, 5"},
    {"'<h', '\\0\\0\\1\\0', 3", "1, 5"},
    {"'', '\\0\\0\\1\\0', 5", "5"},
    {"'<!4 b i4', '\\0\\0\\1\\0\\2\\0\\0\\0', 2", "0, 2, 9"},
    {"'s', 'a\\0b'", "'a', 3"},
    {"'s s s', 'ab\\0\\0c\\0'", "'ab', '', 'c', 7"},
    {"'c2 s', 'xyz\\0'", "'xy', 'z', 5"},
    {"'bc0', '\\2abc'", "'ab', 4"},
    {"'<B c0', '\\3abcdef'", "'abc', 5"},
    {"'<B c0 B', '\\2xy\\9'", "'xy', 9, 5"},
    {"'<B c0', '\\0'", "'', 2"},
};

TEST(ModuleStruct, UnpacksTheCaseTable) {
  StructLua lua;
  for (const UnpackCase& c : unpackCases) {
    EXPECT_EQ(lua.Run(std::string("same({struct.unpack(") + c.args + ")}, {" + c.results + "})"), "") << c.args;
  }
}

TEST(ModuleStruct, SizesIncludePadding) {
  StructLua lua;
  // Worked sums: "bhilTfdxc3" is 1+2+4+8+8+4+8+1+3 = 39 with no alignment, and "!16 b i32" is 1
  // byte, 15 of padding and 32, so 48. A bare "!" still pads b to 8 before d. Sizes are written as
  // text because they are compared with what Eval returns.
  const std::pair<const char*, const char*> cases[] = {
      {"<i4", "4"},        {"!4 b i4", "8"},   {"b h", "3"},         {"c10 x", "11"},     {"l L T", "24"},
      {"!4 b h b", "5"},   {"!2 b i8", "10"},  {"i2 i1 i7", "10"},   {"bhilTfdxc3", "39"}, {"!8bd", "16"},
      {"!bd", "16"},       {"!1bi", "5"},      {"!4bi", "8"},        {"<lihT", "22"},     {">LIHT", "22"},
      {"i0", "0"},         {"i32", "32"},      {"!4 b i3", "6"},     {"!16 b i32", "48"}, {"c", "1"},
      // unknown letters and digits are empty items here, though pack and unpack reject them
      {"q", "0"},          {"b z9 h", "3"},
  };
  for (const auto& [format, size] : cases) {
    EXPECT_EQ(lua.Eval(std::string("return struct.size('") + format + "')"), size) << format;
  }
}

// The call must be an expression, as the test assigns its result to a local. The message is
// compared whole, without the position in front.
struct ErrorCase {
  const char* call;
  const char* message;
};

// Argument numbers count the format as 1, so 'i4 i4' with one value complains about argument 3.
// The "string too short" rows expect a number one higher than the string's own place: in pack('b
// c3', 1, 'ab') the string is third and the message says 4.
const ErrorCase errorCases[] = {
    {"struct.pack('i', 'x')", "bad argument #2 to 'pack' (number expected, got string)"},
    {"struct.pack('i')", "bad argument #2 to 'pack' (number expected, got nil)"},
    {"struct.pack('i4 i4', 1)", "bad argument #3 to 'pack' (number expected, got nil)"},
    {"struct.pack('d', {})", "bad argument #2 to 'pack' (number expected, got table)"},
    {"struct.pack('i33', 1)", "integral size 33 is larger than limit of 32"},
    {"struct.size('I99')", "integral size 99 is larger than limit of 32"},
    {"struct.pack('!3b', 1)", "alignment 3 is not a power of 2"},
    {"struct.unpack('!6', '')", "alignment 6 is not a power of 2"},
    {"struct.pack('z', 'a')", "bad argument #1 to 'pack' (invalid format option 'z')"},
    {"struct.pack('=b', 1)", "bad argument #1 to 'pack' (invalid format option '=')"},
    {"struct.pack('j', 1)", "bad argument #1 to 'pack' (invalid format option 'j')"},
    {"struct.pack('n', 1)", "bad argument #1 to 'pack' (invalid format option 'n')"},
    {"struct.pack('b4', 1)", "bad argument #1 to 'pack' (invalid format option '4')"},
    {"struct.unpack('q', 'a')", "bad argument #1 to 'unpack' (invalid format option 'q')"},
    {"struct.size('=')", "bad argument #1 to 'size' (invalid format option '=')"},
    {"struct.pack('c', '')", "bad argument #3 to 'pack' (string too short)"},
    {"struct.pack('c2', 'a')", "bad argument #3 to 'pack' (string too short)"},
    {"struct.pack('b c3', 1, 'ab')", "bad argument #4 to 'pack' (string too short)"},
    {"struct.pack('s', {})", "bad argument #2 to 'pack' (string expected, got table)"},
    {"struct.pack('c')", "bad argument #2 to 'pack' (string expected, got nil)"},
    {"struct.pack(nil)", "bad argument #1 to 'pack' (string expected, got nil)"},
    {"struct.unpack('b', '', 1)", "bad argument #2 to 'unpack' (data string too short)"},
    {"struct.unpack('i4', 'abc')", "bad argument #2 to 'unpack' (data string too short)"},
    {"struct.unpack('!4 b i4', 'abcde')", "bad argument #2 to 'unpack' (data string too short)"},
    {"struct.unpack('B c0', '\\5ab')", "bad argument #2 to 'unpack' (data string too short)"},
    {"struct.unpack('b', 'a', 3)", "bad argument #3 to 'unpack' (initial position out of string)"},
    {"struct.unpack('b', 'a', 0)", "bad argument #3 to 'unpack' (initial position out of string)"},
    {"struct.unpack('b')", "bad argument #2 to 'unpack' (string expected, got no value)"},
    {"struct.unpack('c0', 'abc')", "format 'c0' needs a previous size"},
    {"struct.unpack('s c0', 'a\\0bc')", "format 'c0' needs a previous size"},
    {"struct.unpack('s', 'ab')", "unfinished string in data"},
    {"struct.size('i s')", "bad argument #1 to 'size' (option 's' has no fixed size)"},
    {"struct.size('B c0')", "bad argument #1 to 'size' (option 'c0' has no fixed size)"},
};

TEST(ModuleStruct, BadFormatsAndDataRaiseTheirMessages) {
  StructLua lua;
  // A call that raises nothing yields 'no error', which matches no row, so a missing error fails
  // too. The parentheses round gsub keep its text and drop the replacement count it also returns.
  for (const ErrorCase& c : errorCases) {
    // Not a tail call, so Lua can name the function; the caller's position before the message is Lua's.
    EXPECT_EQ(lua.Eval(std::string("local ok, e = pcall(function() local r = ") + c.call +
                       " return r end) return ok and 'no error' or (e:gsub('^test:1: ', ''))"),
              c.message)
        << c.call;
  }
}

}  // namespace
