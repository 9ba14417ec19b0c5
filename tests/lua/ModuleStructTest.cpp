// struct.pack, struct.unpack and struct.size, case tables checked from Lua.

#include "tests/lua/ModuleLuaState.h"

namespace {

// Requiring the module also sets the global `struct` that the cases use.
class StructLua : public ModuleLuaState {
 public:
  StructLua() { EXPECT_EQ(Run("require 'struct'"), ""); }
};

struct PackCase {
  const char* format;
  const char* values;  // Lua expression list
  const char* bytes;   // hex, spaces ignored
};

// Each case packs to the bytes and unpacks back to the same values.
const PackCase packCases[] = {
    {"<i4", "1", "01000000"},
    {">i4", "1", "00000001"},
    {"<i4", "-2", "feffffff"},
    {"=I4", "0x01020304", "04030201"},  // native order of the test machine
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
    const std::string call = std::string("'") + c.format + "'" + (*c.values ? ", " : "") + c.values;
    EXPECT_EQ(lua.Eval("return hex(struct.pack(" + call + "))"), lua.Eval(std::string("return hex(unhex('") + c.bytes + "'))"))
        << c.format;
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

TEST(ModuleStruct, UnpacksSignednessAndPositions) {
  StructLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    same({struct.unpack("<b", "\255")}, {-1, 2})
    same({struct.unpack("<B", "\255")}, {255, 2})
    same({struct.unpack("<i8", ("\255"):rep(8))}, {-1, 9})
    same({struct.unpack("<I3", "\255\255\255")}, {16777215, 4})
    same({struct.unpack(">i2", "\128\0")}, {-32768, 3})
    -- the start position and the returned next position are 1-based
    same({struct.unpack("<h", "\0\0\1\0", 3)}, {1, 5})
    same({struct.unpack("", "\0\0\1\0", 5)}, {5})
    same({struct.unpack("<!4 b i4", "\0\0\1\0\2\0\0\0", 2)}, {0, 2, 9})
  )lua"),
            "");
}

TEST(ModuleStruct, PacksOutOfRangeIntegersAsWrappedBytesWithinTheirSize) {
  StructLua lua;
  // Either reading of the bytes is accepted, and fractions are cut toward zero.
  EXPECT_EQ(lua.Eval("return hex(struct.pack('<H h B', -1, 65535, -128))"), "ffffffff80");
  EXPECT_EQ(lua.Eval("return hex(struct.pack('<i2 i2', 2.9, -2.9))"), "0200feff");
  EXPECT_EQ(lua.Eval("return hex(struct.pack('<I8', -1))"), "ffffffffffffffff");
}

TEST(ModuleStruct, VariableStringsReadTheirLengthFromTheData) {
  StructLua lua;
  EXPECT_EQ(lua.Run(R"lua(
    -- c0 packs the whole string; unpacking takes its length from the number before it and returns the string
    assert(hex(struct.pack("<B c0", 3, "abc")) == "03616263")
    same({struct.unpack("<B c0", "\3abcdef")}, {"abc", 5})
    same({struct.unpack("<B c0 B", "\2xy\9")}, {"xy", 9, 5})
    same({struct.unpack("<B c0", "\0")}, {"", 2})
    same({struct.unpack("s s s", "ab\0\0c\0")}, {"ab", "", "c", 7})
    same({struct.unpack("c2 s", "xyz\0", 1)}, {"xy", "z", 5})
  )lua"),
            "");
}

TEST(ModuleStruct, SizesIncludePadding) {
  StructLua lua;
  const std::pair<const char*, const char*> cases[] = {
      {"<i4", "4"}, {"!4 b i4", "8"}, {"b h", "3"}, {"!8 b d", "16"}, {"c10 x", "11"},
      {"l L T", "24"}, {"!4 b h b", "5"}, {"!2 b i8", "10"}, {"i2 i1 i7", "10"},
  };
  for (const auto& [format, size] : cases) {
    EXPECT_EQ(lua.Eval(std::string("return struct.size('") + format + "')"), size) << format;
  }
}

struct ErrorCase {
  const char* call;
  const char* message;
};

const ErrorCase errorCases[] = {
    {"struct.pack('<i4', 'x')", "bad argument #2 to 'pack' (number expected, got string)"},
    {"struct.pack('i4 i4', 1)", "bad argument #3 to 'pack' (number expected, got no value)"},
    {"struct.pack('B', 256)", "bad argument #2 to 'pack' (256 does not fit in size 1 of 'B')"},
    {"struct.pack('h', -32769)", "bad argument #2 to 'pack' (-32769 does not fit in size 2 of 'h')"},
    {"struct.pack('i8', 2^64)", "does not fit in size 8 of 'i'"},
    {"struct.pack('i4', 0/0)", "is not a valid integer for 'i'"},
    {"struct.pack('i9', 1)", "integral size 9 is out of range 1 to 8"},
    {"struct.pack('i0', 1)", "integral size 0 is out of range 1 to 8"},
    {"struct.pack('!3 b', 1)", "alignment 3 is not a power of 2"},
    {"struct.pack('!4 b i3', 1, 2)", "format asks for alignment 3, which is not a power of 2"},
    {"struct.pack('z')", "invalid format option 'z'"},
    {"struct.pack('i99999999999')", "size in format is too large"},
    {"struct.pack('c5', 'abc')", "bad argument #2 to 'pack' (string of 3 bytes is shorter than 'c5')"},
    {"struct.pack('s', 'a\\0b')", "bad argument #2 to 'pack' (string for 's' contains zeros)"},
    {"struct.pack('s', {})", "bad argument #2 to 'pack' (string expected, got table)"},
    {"struct.pack(nil)", "bad argument #1 to 'pack' (string expected, got nil)"},
    {"struct.unpack('i4', 'abc')", "data string too short"},
    {"struct.unpack('b i4', 'abcd', 2)", "data string too short"},
    {"struct.unpack('s', 'abc')", "unfinished string in data"},
    {"struct.unpack('c0', 'abc')", "format 'c0' needs a previous number as its length"},
    {"struct.unpack('s c0', 'a\\0bc')", "format 'c0' needs a previous number as its length"},
    {"struct.unpack('B c0', '\\5ab')", "data string too short"},
    {"struct.unpack('b', 'a', 3)", "bad argument #3 to 'unpack' (initial position out of range)"},
    {"struct.unpack('b', 'a', 0)", "bad argument #3 to 'unpack' (initial position out of range)"},
    {"struct.unpack('b', 'a', -1)", "bad argument #3 to 'unpack' (initial position out of range)"},
    {"struct.unpack('b')", "bad argument #2 to 'unpack' (string expected, got no value)"},
    {"struct.size('i s')", "bad argument #1 to 'size' (variable-length format 's' has no fixed size)"},
    {"struct.size('B c0')", "bad argument #1 to 'size' (variable-length format 'c0' has no fixed size)"},
};

TEST(ModuleStruct, BadFormatsAndDataRaiseClearErrors) {
  StructLua lua;
  for (const ErrorCase& c : errorCases) {
    const std::string message = lua.Eval(std::string("return select(2, pcall(function() local r = ") + c.call + " return r end))");
    EXPECT_NE(message.find(c.message), std::string::npos) << c.call << "\n  gave: " << message;
  }
}

}  // namespace
