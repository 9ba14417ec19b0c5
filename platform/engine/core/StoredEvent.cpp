/*
 * Reads, writes, copies and runs the persistent calls of a stored event. Reading validates each
 * JSON entry against the target's registered operations and the event's own argument kind, so
 * running needs no lookup or kind check. The resulting list is shared and constant: reading and
 * copying build a new list and swap it in, which lets an invoke keep walking the one it started
 * with.
 */
#include "platform/engine/core/StoredEvent.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/TypeName.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The complete set of accepted keys; ReadCall refuses others, so a misspelt key raises an error
// instead of being ignored.
constexpr std::array callKeys{"target", "method", "argument", "dynamic"};

std::string TargetName(const Object& target) {
    if (const auto* component = dynamic_cast<const Component*>(&target)) return "'" + std::string(component->TypeName()) + "'";
    return "object '" + target.GetName() + "'";
}

// The operation's argument kind, not the JSON value, picks the codec. None yields an empty
// argument.
CallArgument ReadFixed(ArgumentKind kind, const Json& value, const ReferenceResolver& resolver) {
    switch (kind) {
        case ArgumentKind::Int: return FieldCodec<std::int32_t>::Read(value, resolver);
        case ArgumentKind::Bool: return FieldCodec<bool>::Read(value, resolver);
        case ArgumentKind::String: return FieldCodec<std::string>::Read(value, resolver);
        case ArgumentKind::Float: return FieldCodec<float>::Read(value, resolver);
        case ArgumentKind::Object: return FieldCodec<Ref<Object>>::Read(value, resolver);
        case ArgumentKind::None: break;
    }
    return {};
}

// References go through their codec to be written in stored form; plain values convert to JSON
// directly, and an empty argument becomes null.
Json WriteFixed(const CallArgument& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, Ref<Object>>) return FieldCodec<Ref<Object>>::Write(v);
            else return v;
        },
        value);
}

// Builds one call or throws std::invalid_argument. Checks run from shape to target to operation to
// argument, since the kind of argument allowed is known only once the operation is found.
PersistentCall ReadCall(const Json& node, const ReferenceResolver& resolver, ArgumentKind eventArgument) {
    if (!node.is_object()) throw std::invalid_argument("a call must be an object, not " + std::string(JsonTypeName(node)));
    for (const auto& item : node.items()) {
        if (std::find(callKeys.begin(), callKeys.end(), item.key()) == callKeys.end()) {
            throw std::invalid_argument("unknown call key '" + item.key() + "'");
        }
    }
    auto target = node.find("target");
    auto method = node.find("method");
    if (target == node.end() || target->is_null()) throw std::invalid_argument("a call needs a \"target\"");
    if (method == node.end() || !method->is_string()) throw std::invalid_argument("a call needs a \"method\" text");
    PersistentCall call;
    if (!target->is_string() && !target->is_number_integer()) {
        throw std::invalid_argument("\"target\" must be the id of an object or component, not " + target->dump());
    }
    Object* object = detail::ResolveId(*target, resolver);
    call.target = object;
    const std::string name = method->get<std::string>();
    const CallableOperation* operation = ComponentRegistry::FindOperation(*object, name);
    if (!operation) throw std::invalid_argument(TargetName(*object) + " has no callable operation '" + name + "'");
    // Copied into the call, so invoking does not consult the registry again.
    call.operation = *operation;

    auto argument = node.find("argument");
    auto dynamic = node.find("dynamic");
    if (dynamic != node.end() && !dynamic->is_boolean()) throw std::invalid_argument("\"dynamic\" must be true or false");
    // "dynamic": false counts the same as leaving the key out, so it may stand beside "argument".
    const bool passEvent = dynamic != node.end() && dynamic->get<bool>();
    const ArgumentKind takes = operation->argument;
    const std::string what = "'" + name + "' takes " + std::string(ArgumentKindText(takes));
    if (passEvent && argument != node.end()) throw std::invalid_argument("a call gives either \"argument\" or \"dynamic\"");
    if (takes == ArgumentKind::None) {
        // Presence alone is refused here: even "argument": null fails for an operation that takes
        // nothing.
        if (passEvent || argument != node.end()) throw std::invalid_argument(what + ": give no \"argument\" and no \"dynamic\"");
        return call;
    }
    if (passEvent) {
        // Kinds must match exactly, with no conversion. An event passing an int cannot feed an
        // operation that takes a bool.
        if (eventArgument != takes) {
            throw std::invalid_argument(what + ", but the event passes " + std::string(ArgumentKindText(eventArgument)));
        }
        call.pass = PersistentCall::Pass::EventValue;
        return call;
    }
    if (argument == node.end()) throw std::invalid_argument(what + ": give \"argument\" or \"dynamic\": true");
    // Rethrown with the key's name; ReadCalls then adds the index, giving a message such as "call
    // 2: "argument": ..." for the third entry.
    try {
        call.fixed = ReadFixed(takes, *argument, resolver);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("\"argument\": " + std::string(error.what()));
    }
    call.pass = PersistentCall::Pass::Fixed;
    return call;
}

}  // namespace

const std::vector<PersistentCall>& StoredEventBase::PersistentCalls() const {
    // Gives callers a valid reference when no list was ever set. A reference to a real list may
    // dangle once the event takes a new one, so don't hold it across ReadCalls or CopyCallsFrom.
    static const std::vector<PersistentCall> none;
    return calls_ ? *calls_ : none;
}

void StoredEventBase::ReadCalls(const Json& value, const ReferenceResolver& resolver) {
    if (!value.is_array()) detail::ThrowFieldMismatch("a list of calls", value);
    auto calls = std::make_shared<std::vector<PersistentCall>>();
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            calls->push_back(ReadCall(value[i], resolver, EventArgument()));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("call " + std::to_string(i) + ": " + error.what());
        }
    }
    // Reached only when every entry was read, so a failure leaves the previous calls in place.
    calls_ = std::move(calls);
}

Json StoredEventBase::WriteCalls() const {
    auto out = Json::array();
    for (const PersistentCall& call : PersistentCalls()) {
        Json node = {{"target", FieldCodec<Ref<Object>>::Write(call.target)}, {"method", call.operation.name}};
        // A call that passes nothing gets neither key, which is the form ReadCall demands for an
        // operation without an argument.
        if (call.pass == PersistentCall::Pass::Fixed) node["argument"] = WriteFixed(call.fixed);
        if (call.pass == PersistentCall::Pass::EventValue) node["dynamic"] = true;
        out.push_back(std::move(node));
    }
    return out;
}

void StoredEventBase::CopyCallsFrom(const StoredEventBase& other, const ObjectRemap& remap) {
    // Works on a fresh copy because other events may share the source list; remapping in place
    // would redirect their targets too.
    auto calls = std::make_shared<std::vector<PersistentCall>>(other.PersistentCalls());
    for (PersistentCall& call : *calls) {
        call.target = FieldCodec<Ref<Object>>::Remap(call.target, remap);
        // get_if gives null for the other kinds, so only object arguments are remapped and
        // numbers, flags and text stay as copied.
        if (auto* object = std::get_if<Ref<Object>>(&call.fixed)) *object = FieldCodec<Ref<Object>>::Remap(*object, remap);
    }
    calls_ = std::move(calls);
}

void StoredEventBase::InvokePersistent(const CallArgument& value) const {
    if (!calls_) return;
    // This extra owner keeps the list alive if a called operation makes the event replace its
    // calls; the new list first applies to the next invoke.
    const auto calls = calls_;
    for (const PersistentCall& call : *calls) {
        // Looked up just before each call, because an earlier call in the same run may have
        // destroyed this target.
        Object* target = call.target.Get();
        if (!target) continue;
        switch (call.pass) {
            case PersistentCall::Pass::Nothing: call.operation.call(*target, CallArgument{}); break;
            case PersistentCall::Pass::Fixed: call.operation.call(*target, call.fixed); break;
            case PersistentCall::Pass::EventValue: call.operation.call(*target, value); break;
        }
    }
}

}  // namespace engine
