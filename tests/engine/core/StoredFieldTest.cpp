/*
 * Sets and reads component fields by name through ComponentRegistry, with the values given as
 * JSON. A table runs each kind of field through values that must be accepted and values that must
 * be refused, every row on a new Probe in a new world. The tests after it cover reading back,
 * unknown names and types, inherited fields and repeated registration. RegisterProbes has to run
 * before a field is touched, since the registry finds the fields through the registered type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/SceneProbes.h"
#include "platform/engine/core/ComponentRegistry.h"

using engine::ComponentRegistry;
using enginetest::Mood;
using enginetest::Probe;
using Json = nlohmann::ordered_json;

namespace {

// Each row sets just one of check and error. A null error means the value must be accepted, and
// then check is called, so it must not be empty: calling an empty std::function throws.
struct FieldCase {
    const char* name;
    const char* field;
    const char* value;                        // JSON text
    std::function<bool(const Probe&)> check;  // for accepted values
    const char* error;                        // fragment of the message for refused ones
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row;
// without it the raw bytes of the struct would be shown.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class StoredFields : public testing::TestWithParam<FieldCase> {
protected:
    void SetUp() override { enginetest::RegisterProbes(); }
    engine::World world;
};

TEST_P(StoredFields, SetByNameFromJson) {
    const FieldCase& c = GetParam();
    Probe* probe = world.CreateObject("o")->AddComponent<Probe>();
    if (c.error) {
        try {
            // Json::parse runs inside the try as well, but its errors are not
            // std::invalid_argument, so malformed text in a row is not mistaken for a refusal.
            ComponentRegistry::SetField(*probe, c.field, Json::parse(c.value));
            FAIL() << "accepted " << c.value;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
            // rfind with position 0 can only match at the very start, so this demands that the
            // message begins with the field's name, as in "field 'count': ".
            EXPECT_EQ(std::string(error.what()).rfind("field '" + std::string(c.field) + "': ", 0), 0u) << error.what();
        }
    } else {
        ComponentRegistry::SetField(*probe, c.field, Json::parse(c.value));
        EXPECT_TRUE(c.check(*probe)) << c.value;
    }
}

// Whole numbers count by value, not by spelling: 3.0 fits an int, 2.5 does not, and 3000000000
// exceeds 2147483647. A float refuses -3.5e38, as its limit is about 3.4e38, while a double takes
// 1e300. In '#FF000080' the last pair is alpha, 0x80 = 128, hence 128/255; a colour of three
// channels gets alpha 1. An error inside a list names the item counted from 0, so [1, "a"] fails
// at item 1. The floats compared with == are exact in binary or computed the same way.
const FieldCase kFieldCases[] = {
    {"Bool", "flag", "true", [](const Probe& p) { return p.flag; }, nullptr},
    {"BoolFromNumber", "flag", "1", nullptr, "expects a boolean, got 1"},
    {"Int", "count", "-7", [](const Probe& p) { return p.count == -7; }, nullptr},
    {"IntWrittenAsWholeFloat", "count", "3.0", [](const Probe& p) { return p.count == 3; }, nullptr},
    {"IntFraction", "count", "2.5", nullptr, "expects an integer in [-2147483648, 2147483647], got 2.5"},
    {"IntOutOfRange", "count", "3000000000", nullptr, "got 3000000000"},
    {"IntFromText", "count", "\"7\"", nullptr, "got \"7\""},
    {"Enum", "mood", "2", [](const Probe& p) { return p.mood == Mood::Angry; }, nullptr},
    {"Float", "speed", "1.5", [](const Probe& p) { return p.speed == 1.5f; }, nullptr},
    {"FloatFromInteger", "precise", "3", [](const Probe& p) { return p.precise == 3.0; }, nullptr},
    {"FloatFromText", "speed", "\"fast\"", nullptr, "expects a number"},
    {"FloatBeyondFloat", "speed", "-3.5e38", nullptr, "the number -3.5e+38 is out of the float range"},
    {"DoubleHoldsMore", "precise", "1e300", [](const Probe& p) { return p.precise == 1e300; }, nullptr},
    {"IntFromHugeNumber", "count", "1e30", nullptr, "got 1e+30"},
    {"Text", "label", "\"hi\"", [](const Probe& p) { return p.label == "hi"; }, nullptr},
    {"TextFromNumber", "label", "5", nullptr, "expects a text"},
    {"Vector2", "v2", "[1, 2]", [](const Probe& p) { return p.v2 == engine::Vector2{1, 2}; }, nullptr},
    {"Vector2Short", "v2", "[1]", nullptr, "expects a vector [x, y]"},
    {"Vector3Object", "v3", R"({"x": 1, "y": 2, "z": 3})",
     [](const Probe& p) { return p.v3 == engine::Vector3{1, 2, 3}; }, nullptr},
    {"Vector3ForeignKey", "v3", R"({"x": 1, "q": 2})", nullptr, "expects a vector [x, y, z]"},
    {"Vector3NotNumbers", "v3", R"([1, "2", 3])", nullptr, "expects a vector"},
    {"Vector3BeyondFloat", "v3", R"({"x": 0, "y": 0, "z": 1e39})", nullptr, "z: the number 1e+39 is out of the float range"},
    {"Vector4", "v4", "[1, 2, 3, 4]", [](const Probe& p) { return p.v4.w == 4; }, nullptr},
    {"Quaternion", "turn", "[0, 0, 0.5, 0.5]", [](const Probe& p) { return p.turn.z == 0.5f; }, nullptr},
    {"ColourHex", "color", "\"#FF000080\"",
     [](const Probe& p) { return p.color.r == 1 && p.color.g == 0 && p.color.a == 128.0f / 255.0f; }, nullptr},
    {"ColourThreeChannels", "color", "[0.5, 0.25, 0]",
     [](const Probe& p) { return p.color == engine::Color{0.5f, 0.25f, 0, 1}; }, nullptr},
    {"ColourObject", "color", R"({"r": 1, "g": 1, "b": 0, "a": 0.5})",
     [](const Probe& p) { return p.color == engine::Color{1, 1, 0, 0.5f}; }, nullptr},
    {"ColourBadHex", "color", "\"#GG0000\"", nullptr, "expects a colour"},
    {"ColourBeyondFloat", "color", "[0, 0, 0, 1e39]", nullptr, "a: the number 1e+39 is out of the float range"},
    {"List", "numbers", "[1, 2, 3]", [](const Probe& p) { return p.numbers == std::vector<int>{1, 2, 3}; }, nullptr},
    {"ListBadItem", "numbers", "[1, \"a\"]", nullptr, "item 1: expects an integer"},
    {"ListFromScalar", "numbers", "4", nullptr, "expects a list, each item an integer"},
    {"ReferenceNull", "target", "null", [](const Probe& p) { return !p.target; }, nullptr},
    {"ReferenceWithoutScene", "target", "5", nullptr, "no object or component has id 5"},
    {"ReferenceNotAnId", "peer", "[1]", nullptr, "expects the id of a Probe or of its object"},
    {"Property", "enabled", "false", [](const Probe& p) { return !p.IsEnabled(); }, nullptr},
};

// The row names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, StoredFields, testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredFieldTable, ReadsBackAndRefusesUnknownNames) {
    enginetest::RegisterProbes();
    engine::World world;
    engine::SceneObject* object = world.CreateObject("o");
    Probe* probe = object->AddComponent<Probe>();
    probe->v3 = {1, 2, 3};
    probe->target = object;
    probe->numbers = {4, 5};
    EXPECT_EQ(ComponentRegistry::GetField(*probe, "v3"), Json::parse("[1.0, 2.0, 3.0]"));
    // A reference is stored as the instance id of its object, which is also the form SetField
    // takes for it.
    EXPECT_EQ(ComponentRegistry::GetField(*probe, "target"), Json(object->GetInstanceID()));
    EXPECT_EQ(ComponentRegistry::GetField(*probe, "numbers"), Json::parse("[4, 5]"));
    // This field was never set here, so true is the state a new component starts with.
    EXPECT_EQ(ComponentRegistry::GetField(*probe, "enabled"), Json(true));

    try {
        ComponentRegistry::SetField(*probe, "nope", 1);
        FAIL();
    } catch (const std::invalid_argument& error) {
        // An unknown field is reported with the type's name and without the "field '...': " prefix
        // that refused values get.
        EXPECT_STREQ(error.what(), "'Probe' has no field 'nope'");
    }
    // A component can be added through its C++ type without being registered, but then it has no
    // field table to look in.
    auto* stranger = object->AddComponent<enginetest::Unregistered>();
    EXPECT_THROW(ComponentRegistry::SetField(*stranger, "x", 1), std::invalid_argument);
    EXPECT_EQ(ComponentRegistry::FindField("Probe", "speed")->kind(), engine::FieldKind::Number);
    EXPECT_EQ(ComponentRegistry::FindField("Probe", "targets")->kind(), engine::FieldKind::List);
    EXPECT_EQ(ComponentRegistry::FindField("Probe", "missing"), nullptr);
}

// A subclass registered under its own name inherits the base's fields; a class registered
// under a name other than its class name is still found from a live instance.
class FastProbe : public Probe {
public:
    int boost = 0;
};

TEST(StoredFieldTable, InheritsBaseFieldsAndFindsRenamedTypes) {
    enginetest::RegisterProbes();
    // Inherit needs its base to be registered already, which is why RegisterProbes comes first; an
    // unknown base throws, as the end of this test shows.
    ComponentRegistry::Register<FastProbe>("Probe.Fast").Inherit("Probe").Field("boost", &FastProbe::boost);
    engine::World world;
    auto* fast = world.CreateObject("o")->AddComponent<FastProbe>();
    // The lookup goes from the live object's type to its entry, so the registered name need not
    // match the class name.
    ASSERT_EQ(ComponentRegistry::FindFor(*fast), ComponentRegistry::Find("Probe.Fast"));
    // The field speed comes from Probe's table and boost from the subclass's own; both are reached
    // through the same instance.
    ComponentRegistry::SetField(*fast, "speed", 2);
    ComponentRegistry::SetField(*fast, "boost", 3);
    EXPECT_EQ(fast->speed, 2);
    EXPECT_EQ(fast->boost, 3);

    // Registering the name again starts with an empty table, so boost can be added once more
    // although the first registration had it. Only the second boost within this same registration
    // is a duplicate and throws.
    auto registration = ComponentRegistry::Register<FastProbe>("Probe.Fast");
    registration.Field("boost", &FastProbe::boost);
    EXPECT_THROW(registration.Field("boost", &FastProbe::boost), std::invalid_argument);
    EXPECT_THROW(ComponentRegistry::Register<FastProbe>("Probe.Other").Inherit("NotRegistered"),
                 std::invalid_argument);
}

}  // namespace
