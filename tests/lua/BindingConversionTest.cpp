// Conversions of plain values: integers, byte buffers, arrays, maps and optionals.
#include "BindingFixture.h"

#include "platform/lua/Integer.h"
#include "platform/lua/Library.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

using bindingtest::BindingTest;

namespace bindingtest {
// A record holding one byte array, converted from outside the layer.
struct Buffer {
    explicit Buffer(std::vector<std::uint8_t> bytes) : buffer(std::move(bytes)) {}
    std::vector<std::uint8_t> buffer;
};
}  // namespace bindingtest

// Has to stand before the first code that converts a Buffer, because C++ does not allow a template
// to be specialised after it has been instantiated for that type. It makes a Buffer cross as a raw
// Lua string, as the Wrap and Size calls below show.
template <>
struct lua::Traits<bindingtest::Buffer> : lua::ByteBufferTraits<bindingtest::Buffer> {};

namespace {

using bindingtest::Buffer;

// One input can give different results by width: 2147483648.0 is too big for 32 bits and becomes
// INT32_MIN, but converts exactly to 64 bits. -2147483648.9 is no failure, since cutting its
// fraction leaves the smallest 32-bit integer.
TEST(BindingInteger, TruncatesTowardZeroWithOneRuleForInvalidValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        std::int32_t out32;
        std::int64_t out64;
    } cases[] = {
        {2.99, 2, 2},
        {-2.99, -2, -2},
        {-0.5, 0, 0},
        {2147483647.9, 2147483647, 2147483647},
        {-2147483648.9, INT32_MIN, -2147483648},
        {2147483648.0, INT32_MIN, 2147483648LL},
        {inf, INT32_MIN, INT64_MIN},
        {-inf, INT32_MIN, INT64_MIN},
        {std::nan(""), INT32_MIN, INT64_MIN},
        {1e300, INT32_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lua::ToInt32(c.in), c.out32) << c.in;
        EXPECT_EQ(lua::ToInt64(c.in), c.out64) << c.in;
    }
}

class BindingConversionTest : public BindingTest {};

TEST_F(BindingConversionTest, ByteBuffersCrossAsRawStringsWithNuls) {
    std::vector<std::uint8_t> received;
    lua::Library(state, "Bytes")
        .Static("Make", [] { return std::vector<std::uint8_t>{'a', 0, 'b', 0xff, 0}; })
        .Static("Take", [&received](std::vector<std::uint8_t> bytes) { received = std::move(bytes); })
        .Static("Wrap", [](const std::string& s) { return Buffer(std::vector<std::uint8_t>(s.begin(), s.end())); })
        .Static("Size", [](const Buffer& b) { return b.buffer.size(); });
    EXPECT_EQ(Eval<int>("#Bytes.Make()"), 5);
    // The doubled backslashes leave the escapes for Lua to read, so the zero bytes are made in Lua
    // and do not end the C++ literal.
    EXPECT_TRUE(Eval<bool>("Bytes.Make() == 'a\\0b\\255\\0'"));
    Run("Bytes.Take('x\\0y')");
    EXPECT_EQ(received, (std::vector<std::uint8_t>{'x', 0, 'y'}));
    // A table of numbers is accepted as well, and each is reduced to its low byte: 256 + 2 = 258
    // becomes 2.
    Run("Bytes.Take({ 1, 256 + 2, 255 })");
    EXPECT_EQ(received, (std::vector<std::uint8_t>{1, 2, 255}));
    // nil counts as an empty buffer; received held three bytes before, so this also shows that the
    // call replaced them.
    Run("Bytes.Take(nil)");
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(Eval<bool>("Bytes.Wrap('p\\0q') == 'p\\0q'"));
    EXPECT_EQ(Eval<int>("Bytes.Size('\\0\\0\\0')"), 3);
    EXPECT_NE(ErrorOf("Bytes.Take(true)").find("string expected, got boolean"), std::string::npos);
    // The length is passed because the constructor without it would stop at the zero byte and give
    // "k".
    std::string raw("k\0v", 3);
    EXPECT_EQ(Eval<lua::Function>("function(s) return #s end").Call<int>(raw), 3);
}

TEST_F(BindingConversionTest, ArraysAndMapsConvertBothWays) {
    lua::Library(state, "Lists")
        .Static("Sum", [](const std::vector<int>& v) {
            int s = 0;
            for (int x : v) s += x;
            return s;
        })
        .Static("Upper", [](std::vector<std::string> v) {
            for (auto& s : v)
                for (auto& c : s) c = static_cast<char>(std::toupper(c));
            return v;
        })
        .Static("Keys", [](const std::map<std::string, double>& m) {
            std::string keys;
            for (const auto& [k, v] : m) keys += k + "=" + std::to_string(int(v)) + ";";
            return keys;
        })
        .Static("Scores", [] { return std::map<std::string, int>{{"a", 1}, {"b", 2}}; })
        .Static("Maybe", [](std::optional<int> v) { return v ? std::optional<std::string>(std::to_string(*v)) : std::nullopt; })
        .Static("Nested", [] { return std::vector<std::vector<int>>{{1, 2}, {3}}; });
    // 3.9 is cut to 3, so the sum is 1 + 2 + 3 = 6.
    EXPECT_EQ(Eval<int>("Lists.Sum({ 1, 2, 3.9 })"), 6);
    EXPECT_EQ(Eval<int>("Lists.Sum({})"), 0);
    EXPECT_EQ(Eval<std::string>("table.concat(Lists.Upper({ 'a', 'bc' }), ',')"), "A,BC");
    // std::map sorts its keys, so the text is the same whatever order Lua walks the table in.
    EXPECT_EQ(Eval<std::string>("Lists.Keys({ b = 2, a = 1 })"), "a=1;b=2;");
    EXPECT_EQ(Eval<int>("Lists.Scores().b"), 2);
    EXPECT_TRUE(Eval<bool>("Lists.Maybe(nil) == nil"));
    EXPECT_EQ(Eval<std::string>("Lists.Maybe(7)"), "7");
    EXPECT_EQ(Eval<int>("Lists.Nested()[1][2] + Lists.Nested()[2][1]"), 5);
    // The message counts elements from 1 as Lua does, and one bad element rejects the whole table.
    EXPECT_EQ(ErrorOf("Lists.Sum({ 1, 'x' })"),
              "bad argument #1 to 'Lists.Sum' (element 2 of the table: number expected, got string)");
    EXPECT_EQ(ErrorOf("Lists.Sum(5)"), "bad argument #1 to 'Lists.Sum' (table expected, got number)");
    std::vector<int> back = Eval<std::vector<int>>("{ 4, 5 }");
    EXPECT_EQ(back, (std::vector<int>{4, 5}));
}

TEST_F(BindingConversionTest, ResultsFromTuplesAreSeveralValues) {
    // For 42 the tuple is 42 / 10 = 4, 42 % 10 = 2 and "ok", which Lua receives as three results
    // and joins to "42ok".
    lua::Library(state, "Multi").Static("Split", [](int n) { return std::make_tuple(n / 10, n % 10, std::string("ok")); });
    EXPECT_EQ(Eval<std::string>("(function() local a, b, c = Multi.Split(42) return a .. b .. c end)()"), "42ok");
}

// Lua's own loose rules do not apply: nil does not pass for false, and a number is not turned into
// a string. nil is accepted for const char*, where it arrives as a null pointer.
TEST_F(BindingConversionTest, StrictTypesForStringsAndBooleans) {
    lua::Library(state, "Strict")
        .Static("Flag", [](bool b) { return b; })
        .Static("Name", [](const std::string& s) { return s; })
        .Static("MaybeName", [](const char* s) { return s ? std::string(s) : std::string("null"); });
    EXPECT_EQ(ErrorOf("Strict.Flag(nil)"), "bad argument #1 to 'Strict.Flag' (boolean expected, got nil)");
    EXPECT_EQ(ErrorOf("Strict.Name(5)"), "bad argument #1 to 'Strict.Name' (string expected, got number)");
    EXPECT_EQ(Eval<std::string>("Strict.MaybeName(nil)"), "null");
}

}  // namespace
