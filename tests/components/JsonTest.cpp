/*
 * Checks JSON reading and writing through two separate trees, and a small byte holder. The
 * JsonMapper tests parse text into JsonData, read it through getters that refuse other kinds, and
 * write trees built by hand back to text. The JSONObject tests parse in the constructor, whose
 * further arguments set the depth limit, what becomes of deeper levels, and strictness. Failures
 * are exceptions, and ErrorOf turns them into texts that tables can compare. No state is shared
 * between the tests.
 */
#include "src/components/records/JSONObject.h"
#include "src/components/records/JsonData.h"
#include "src/components/records/JsonMapper.h"
#include "src/components/script/LuaByteBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using components::JsonData;
using components::JsonMapper;
using components::JSONObject;

namespace {
// Returns the message of what `action` throws, or an empty string when it returns normally, so a
// row expecting a message also fails if nothing is thrown. Only exceptions derived from
// std::exception are caught.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(JsonMapperRead, NumbersTakeTheNarrowestKind) {
    struct Case {
        std::string text;
        JsonData::Type type;
    };
    // The rows sit on both sides of each limit: 2147483647 is the last Int and 2147483648 the
    // first Long, 9223372036854775807 the last Long and one more a Double. A point or an exponent
    // makes a Double whatever the value, so 1e3 is not an Int.
    const Case cases[] = {
        {"0", JsonData::Type::Int},
        {"-0", JsonData::Type::Int},
        {"2147483647", JsonData::Type::Int},
        {"-2147483648", JsonData::Type::Int},
        {"2147483648", JsonData::Type::Long},
        {"-2147483649", JsonData::Type::Long},
        {"9223372036854775807", JsonData::Type::Long},
        {"9223372036854775808", JsonData::Type::Double},
        {"1.0", JsonData::Type::Double},
        {"1e3", JsonData::Type::Double},
        {"-2.5E-3", JsonData::Type::Double},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonMapper::ToObject(c.text).GetJsonType(), c.type) << c.text;
    auto record = JsonMapper::ToObject(R"([{"session_time": 1700000000123, "caculate_time": 12.5}])");
    EXPECT_EQ(record.Count(), 1u);
    EXPECT_EQ(record[0u]["session_time"].GetLong(), 1700000000123LL);
    EXPECT_DOUBLE_EQ(record[0u]["caculate_time"].GetDouble(), 12.5);
}

TEST(JsonMapperRead, ReadersAcceptOnlyTheirKinds) {
    auto data = JsonMapper::ToObject(R"({"code": 0, "big": 4294967297, "real": 2.0, "text": "t", "flag": true,
                                         "none": null, "list": [1, 2], "data": {"uid": 7}})");
    EXPECT_EQ(data["code"].GetInt(), 0);
    EXPECT_EQ(data["big"].GetLong(), 4294967297LL);
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1. GetInt accepts a Long and cuts it
    // without an error.
    EXPECT_EQ(data["big"].GetInt(), 1);  // the low 32 bits
    EXPECT_EQ(data["code"].GetLong(), 0);
    EXPECT_EQ(data["text"].GetString(), "t");
    EXPECT_TRUE(data["flag"].GetBoolean());
    EXPECT_TRUE(data["none"].IsNull());
    EXPECT_EQ(data["list"].Count(), 2u);
    EXPECT_EQ(data["list"][1u].GetInt(), 2);
    EXPECT_TRUE(data.ContainsKey("data"));
    EXPECT_FALSE(data.ContainsKey("info"));
    EXPECT_EQ(data["data"]["uid"].GetLong(), 7);

    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // Int and Long read as each other, but the step to or from Double is refused both ways, even
    // for 2.0 and 0. Null is not a string either, and looking up a missing key throws instead of
    // adding it.
    const Case cases[] = {
        {[&] { data["text"].GetLong(); }, "Instance of JsonData doesn't hold a long"},
        {[&] { data["real"].GetInt(); }, "Instance of JsonData doesn't hold an int"},
        {[&] { data["code"].GetDouble(); }, "Instance of JsonData doesn't hold a double"},
        {[&] { data["code"].GetString(); }, "Instance of JsonData doesn't hold a string"},
        {[&] { data["none"].GetString(); }, "Instance of JsonData doesn't hold a string"},
        {[&] { data["code"].GetBoolean(); }, "Instance of JsonData doesn't hold a boolean"},
        {[&] { data["list"]["x"]; }, "JsonData is not an object"},
        {[&] { data["data"][0u]; }, "JsonData is not an array"},
        {[&] { data["missing"]; }, "JsonData has no key 'missing'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message);
    EXPECT_THROW(data["list"][2u], std::out_of_range);
}

TEST(JsonMapperRead, MalformedOrHostileTextIsAnError) {
    // Comments and text after the value are refused here, unlike in a lenient JSONObject. 1e400 is
    // well-formed but beyond the largest double, about 1.8e308, and must be an error rather than
    // infinity.
    for (const std::string text : {"", "{", "{\"a\":}", "[1,]", "{\"a\" 1}", "nul", "{} x", "// c\n{}", "1e400"}) {
        EXPECT_THROW(JsonMapper::ToObject(text), std::runtime_error) << text;
    }
    // Nesting this deep has to end in an exception and not in an exhausted stack. Together with
    // the 500 levels accepted below, this places the limit somewhere between the two.
    std::string deep(100000, '[');
    EXPECT_THROW(JsonMapper::ToObject(deep + std::string(100000, ']')), std::runtime_error);
    EXPECT_NO_THROW(JsonMapper::ToObject(std::string(500, '[') + std::string(500, ']')));
}

TEST(JsonMapperWrite, KeepsInsertionOrderAndKinds) {
    JsonData device = JsonData::Object();
    device.Add("os", "android");
    device.Add("api", 34);
    JsonData body = JsonData::Object();
    body.Add("pgtype", 2);
    body.Add("uid", 5000000000LL);
    // A std::size_t is held as Long even when its value would fit an Int. Written as 3 it reads
    // back as Int, so the whole trees are not compared below, only the parts whose kinds survive.
    body.Add("count", std::size_t{3});
    body.Add("zeta", true);
    body.Add("alpha", nullptr);
    // Written as "1.0", not "1", which keeps it a Double when read back.
    body.Add("ratio", 1.0);
    body.Add("fraction", 0.1);
    body.Add("device", device);
    JsonData list = JsonData::Array();
    list.Append("a");
    list.Append(JsonData::Array());
    body.Add("list", list);
    EXPECT_EQ(JsonMapper::ToJson(body),
              R"({"pgtype":2,"uid":5000000000,"count":3,"zeta":true,"alpha":null,"ratio":1.0,"fraction":0.1,)"
              R"("device":{"os":"android","api":34},"list":["a",[]]})");
    // Reading back gives the same tree, but for kinds that depend only on the value.
    JsonData readBack = JsonMapper::ToObject(JsonMapper::ToJson(body));
    EXPECT_EQ(readBack["device"], device);
    EXPECT_EQ(readBack["list"], list);
    EXPECT_EQ(readBack["count"].GetJsonType(), JsonData::Type::Int);
    EXPECT_EQ(body["pgtype"].GetJsonType(), JsonData::Type::Int);
    EXPECT_EQ(body["count"].GetJsonType(), JsonData::Type::Long);
    // The value does not fit a signed 64-bit Long and is held as a double, which rounds 2^64 - 1
    // up to 2^64.
    EXPECT_EQ(JsonMapper::ToJson(JsonData(std::uint64_t{18446744073709551615u})), "1.8446744073709552e+19");
}

TEST(JsonMapperWrite, EscapesTextsAndWritesOddRealsAsNull) {
    JsonData body = JsonData::Object();
    body.Add("quote\"key", "line\nbreak\t\\ caf\xC3\xA9 \xF0\x9F\x98\x80");
    body.Add("bad", "\xFF");
    body.Add("nan", std::nan(""));
    EXPECT_EQ(JsonMapper::ToJson(body),
              R"({"quote\"key":"line\nbreak\t\\ caf\u00e9 \ud83d\ude00","bad":"\ufffd","nan":null})");
}

TEST(JsonMapperWrite, RepeatedKeysAreArgumentErrors) {
    JsonData body = JsonData::Object();
    body.Add("idfv", "x");
    // Add refuses a key that exists, while Set replaces its value.
    EXPECT_EQ(ErrorOf([&] { body.Add("idfv", "y"); }), "JsonData already has the key 'idfv'");
    body.Set("idfv", "y");
    EXPECT_EQ(body["idfv"].GetString(), "y");
    // Members is a plain list of pairs and can hold a key twice, so Object has to check it.
    JsonData::Members twice{{"k", 1}, {"k", 2}};
    EXPECT_THROW(JsonData::Object(twice), std::invalid_argument);
    // When reading, a repeated key keeps its first place and its last value.
    auto read = JsonMapper::ToObject(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(read.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read["a"].GetInt(), 3);
}

TEST(JSONObjectTest, LooksUpFieldsAndReadsTheirValues) {
    JSONObject config(R"({"main_version": 6.9, "unzip_bg": "bg.jpg", "luaFunctionId": 12,
                          "huge": 9007199254740993, "nested": {"k": [1, "two", false]}})",
                      JSONObject::Unlimited, false, false);
    ASSERT_EQ(config.GetType(), JSONObject::Type::Object);
    EXPECT_TRUE(config.HasField("main_version"));
    EXPECT_FALSE(config.HasField("Main_version"));  // ordinal comparison
    EXPECT_EQ(config.GetField("missing"), nullptr);
    EXPECT_FLOAT_EQ(config.GetField("main_version")->FloatValue(), 6.9f);
    // The cast cuts towards zero, so 6.9 gives 6 and not 7.
    EXPECT_EQ(static_cast<int>(config.GetField("main_version")->FloatValue()), 6);
    EXPECT_FALSE(config.GetField("main_version")->IsInteger());
    EXPECT_EQ(config.GetField("unzip_bg")->StringValue(), "bg.jpg");
    EXPECT_EQ(config.GetField("luaFunctionId")->IntegerValue(), 12);
    EXPECT_TRUE(config.GetField("luaFunctionId")->IsInteger());
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; the exact value shows that
    // integers do not pass through a floating-point number.
    EXPECT_EQ(config.GetField("huge")->IntegerValue(), 9007199254740993LL);
    const JSONObject* list = config.GetField("nested")->GetField("k");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3u);
    EXPECT_EQ(list->List()[1].StringValue(), "two");
    EXPECT_EQ(list->List()[2].GetType(), JSONObject::Type::Bool);
    EXPECT_EQ(config.Keys().front(), "main_version");
    EXPECT_EQ(list->GetField("k"), nullptr);  // not an object
}

TEST(JSONObjectTest, DepthLimitBakesOrDropsDeeperLevels) {
    const std::string text = R"({"a": {"b": {"c": 1}}, "n": 2})";
    // The limit counts levels below the root: with 1, "a" is still parsed, and the object under
    // its "b" is one level too deep. The third argument then decides between keeping that level as
    // JSON text and dropping it to null. Plain values such as "n" are unaffected.
    JSONObject baked(text, 1, true, false);
    const JSONObject* b = baked.GetField("a")->GetField("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetType(), JSONObject::Type::Baked);
    EXPECT_EQ(b->StringValue(), R"({"c":1})");
    JSONObject dropped(text, 1, false, false);
    EXPECT_TRUE(dropped.GetField("a")->GetField("b")->IsNull());
    EXPECT_EQ(dropped.GetField("n")->IntegerValue(), 2);
}

TEST(JSONObjectTest, StrictnessDecidesOnCommentsAndMalformedTextIsAnError) {
    const std::string commented = "{\n// the version\n\"main_version\": 3 /* inline */\n}";
    // With the text alone the parse is lenient. The fourth argument makes it strict, and then the
    // same comments are an error; text that breaks off fails even when lenient.
    EXPECT_EQ(JSONObject(commented).GetField("main_version")->IntegerValue(), 3);
    EXPECT_THROW(JSONObject(commented, JSONObject::Unlimited, false, true), std::runtime_error);
    EXPECT_THROW(JSONObject("{\"luaFunctionName\": "), std::runtime_error);
}

TEST(LuaByteBufferTest, KeepsTheArrayItWasGiven) {
    components::Bytes bytes{1, 2, 3};
    // Noted before the move, so an equal address afterwards proves that the array was handed on
    // and not copied.
    const std::uint8_t* storage = bytes.data();
    components::LuaByteBuffer buffer(std::move(bytes));
    EXPECT_EQ(buffer.buffer.data(), storage);
    EXPECT_EQ(buffer.AsString(), std::string("\x01\x02\x03", 3));
}
