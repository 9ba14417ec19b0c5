/*
 * Implements a JSON value as one variant whose active alternative decides the kind. Typed getters
 * and container methods check that alternative first and throw std::logic_error on a mismatch.
 * Object access goes through MembersOrThrow and a linear Find, array access through
 * ElementsOrThrow. Duplicate keys raise std::invalid_argument, and missing keys or positions
 * std::out_of_range; both derive from std::logic_error, so catching that type covers them too.
 */
#include "src/components/records/JsonData.h"

#include <stdexcept>
#include <unordered_set>

namespace components {

namespace {
[[noreturn]] void DoesNotHold(const char* kind) {
    throw std::logic_error(std::string("Instance of JsonData doesn't hold ") + kind);
}
}  // namespace

JsonData JsonData::Object() { return JsonData(Value(std::in_place_type<Members>)); }
JsonData JsonData::Array() { return JsonData(Value(std::in_place_type<Elements>)); }

// The set holds views into the members' own keys, so the vector may be moved only after the loop.
// Hashing makes this cheaper for large objects than repeated Add calls, which each scan the
// existing members.
JsonData JsonData::Object(Members members) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(members.size());
    for (const auto& member : members) {
        if (!seen.insert(member.key).second) {
            throw std::invalid_argument("JsonData already has the key '" + member.key + "'");
        }
    }
    return JsonData(Value(std::move(members)));
}

JsonData JsonData::Array(Elements elements) { return JsonData(Value(std::move(elements))); }

std::int32_t JsonData::GetInt() const {
    if (auto* i = std::get_if<std::int32_t>(&value_)) return *i;
    // The unsigned step keeps the value modulo 2^32: 3000000000 comes back as -1294967296.
    if (auto* l = std::get_if<std::int64_t>(&value_)) return static_cast<std::int32_t>(static_cast<std::uint32_t>(*l));
    DoesNotHold("an int");
}

std::int64_t JsonData::GetLong() const {
    if (auto* i = std::get_if<std::int32_t>(&value_)) return *i;
    if (auto* l = std::get_if<std::int64_t>(&value_)) return *l;
    DoesNotHold("a long");
}

double JsonData::GetDouble() const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    DoesNotHold("a double");
}

const std::string& JsonData::GetString() const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    DoesNotHold("a string");
}

bool JsonData::GetBoolean() const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    DoesNotHold("a boolean");
}

JsonData::Members& JsonData::MembersOrThrow() {
    if (auto* m = std::get_if<Members>(&value_)) return *m;
    throw std::logic_error("JsonData is not an object");
}

// Casting const away is sound because the other overload only inspects the variant and returns a
// reference, which becomes const again here.
const JsonData::Members& JsonData::MembersOrThrow() const { return const_cast<JsonData*>(this)->MembersOrThrow(); }

JsonData::Elements& JsonData::ElementsOrThrow() {
    if (auto* e = std::get_if<Elements>(&value_)) return *e;
    throw std::logic_error("JsonData is not an array");
}

const JsonData::Elements& JsonData::ElementsOrThrow() const { return const_cast<JsonData*>(this)->ElementsOrThrow(); }

const JsonData::Members& JsonData::ObjectMembers() const { return MembersOrThrow(); }
const JsonData::Elements& JsonData::ArrayElements() const { return ElementsOrThrow(); }

const JsonData* JsonData::Find(std::string_view key) const {
    for (const auto& member : MembersOrThrow()) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

const JsonData& JsonData::operator[](std::string_view key) const {
    if (const JsonData* found = Find(key)) return *found;
    throw std::out_of_range("JsonData has no key '" + std::string(key) + "'");
}

JsonData& JsonData::operator[](std::string_view key) {
    // The cast to const selects the const overload; without it this operator would call itself
    // endlessly.
    return const_cast<JsonData&>(static_cast<const JsonData&>(*this)[key]);
}

const JsonData& JsonData::operator[](std::size_t index) const {
    const Elements& elements = ElementsOrThrow();
    if (index >= elements.size()) {
        throw std::out_of_range("JsonData index " + std::to_string(index) + " is past the " +
                                std::to_string(elements.size()) + " elements");
    }
    return elements[index];
}

JsonData& JsonData::operator[](std::size_t index) {
    return const_cast<JsonData&>(static_cast<const JsonData&>(*this)[index]);
}

std::size_t JsonData::Count() const {
    if (auto* m = std::get_if<Members>(&value_)) return m->size();
    if (auto* e = std::get_if<Elements>(&value_)) return e->size();
    throw std::logic_error("JsonData is neither an object nor an array");
}

// Throws on a value that is not an object, since Find does, rather than answering false.
bool JsonData::ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::string> JsonData::Keys() const {
    std::vector<std::string> keys;
    for (const auto& member : MembersOrThrow()) keys.push_back(member.key);
    return keys;
}

// Find must run before key is moved from. The returned reference can dangle after the next Add or
// Set, as a growing vector relocates its members.
JsonData& JsonData::Add(std::string key, JsonData value) {
    if (Find(key)) throw std::invalid_argument("JsonData already has the key '" + key + "'");
    return MembersOrThrow().emplace_back(Member{std::move(key), std::move(value)}).value;
}

// Replacing keeps the member's position: with keys a, b, setting a leaves the order a, b. The key
// is moved only once the scan has finished comparing against it.
JsonData& JsonData::Set(std::string key, JsonData value) {
    for (auto& member : MembersOrThrow()) {
        if (member.key == key) return member.value = std::move(value);
    }
    return MembersOrThrow().emplace_back(Member{std::move(key), std::move(value)}).value;
}

JsonData& JsonData::Append(JsonData value) { return ElementsOrThrow().emplace_back(std::move(value)); }

// Variants compare the active kind before the content, so an Int 1 differs from a Long 1. Members
// are compared in sequence, so objects with the same members in another order are unequal.
bool operator==(const JsonData& a, const JsonData& b) { return a.value_ == b.value_; }

}  // namespace components
