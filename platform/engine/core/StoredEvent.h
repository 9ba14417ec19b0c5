#pragma once
// The engine's stored event: a list of calls kept with the scene (persistent calls) and listeners
// added at run time, invoked with no value or one int, bool, text, float or engine object.
//
// A persistent call names a target object or component of the same scene, an operation that the
// target's type registered as callable (ComponentRegistration::Callable; a scene object offers
// "SetActive"), and what it passes: nothing, a fixed value, or the event's own value. Invoke runs
// the persistent calls in stored order, then the run-time listeners in the order they were added.
// Nothing is caught: an exception leaves Invoke, and the calls after it do not run.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/CallableOperation.h"
#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/ReferenceResolver.h"

namespace engine {

struct PersistentCall {
    enum class Pass { Nothing, Fixed, EventValue };

    Ref<Object> target;
    CallableOperation operation;  // resolved when the call is read
    Pass pass = Pass::Nothing;
    CallArgument fixed;           // for Pass::Fixed
};

class StoredEventBase {
public:
    virtual ~StoredEventBase() = default;

    std::size_t GetPersistentEventCount() const { return calls_ ? calls_->size() : 0; }
    const std::vector<PersistentCall>& PersistentCalls() const;

    // The JSON form: a list of {"target": id, "method": name} with "argument": value for a fixed
    // value or "dynamic": true for the event's own. std::invalid_argument naming the call at fault.
    void ReadCalls(const nlohmann::ordered_json& value, const ReferenceResolver& resolver);
    nlohmann::ordered_json WriteCalls() const;
    // Takes over other's persistent calls, targets and object arguments moved by remap.
    void CopyCallsFrom(const StoredEventBase& other, const ObjectRemap& remap);

    // What the event passes to its calls.
    virtual ArgumentKind EventArgument() const = 0;

protected:
    // Runs the persistent calls with the event's value; a call whose target is gone is skipped.
    void InvokePersistent(const CallArgument& value) const;

private:
    // Shared, never changed once made: an invoke walks the calls it started with.
    std::shared_ptr<const std::vector<PersistentCall>> calls_;
};

template <class... A>
class StoredEvent : public StoredEventBase {
    static_assert(sizeof...(A) <= 1, "a stored event passes at most one value");

public:
    using Listener = std::function<void(A...)>;

    StoredEvent() = default;
    // A copy has the same persistent calls and its own copy of the listeners.
    StoredEvent(const StoredEvent& other) : StoredEventBase(other) { CopyListeners(other); }
    StoredEvent& operator=(const StoredEvent& other) {
        if (this != &other) {
            StoredEventBase::operator=(other);
            listeners_.clear();
            CopyListeners(other);
        }
        return *this;
    }

    static constexpr ArgumentKind kArgument = [] {
        if constexpr (sizeof...(A) == 0) return ArgumentKind::None;
        else return detail::ArgumentKindOf<A...>();
    }();
    ArgumentKind EventArgument() const override { return kArgument; }

    void AddListener(Listener listener) {
        listeners_.push_back(std::make_shared<Entry>(Entry{std::move(listener), false}));
    }
    // Takes out every run-time listener that match accepts; returns how many.
    std::size_t RemoveListeners(const std::function<bool(const Listener&)>& match) {
        std::size_t removed = 0;
        for (auto it = listeners_.begin(); it != listeners_.end();) {
            if (match((*it)->call)) {
                (*it)->removed = true;
                it = listeners_.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }
    // The run-time listeners only; persistent calls stay.
    void RemoveAllListeners() {
        for (const auto& entry : listeners_) entry->removed = true;
        listeners_.clear();
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // A listener added during an invoke is first called by the next one; a listener removed
    // during an invoke is not called by it any more.
    void Invoke(A... value) const {
        if constexpr (sizeof...(A) == 0) InvokePersistent(CallArgument{});
        else InvokePersistent(CallArgument(std::in_place_index<static_cast<std::size_t>(kArgument)>, value...));
        const auto listeners = listeners_;
        for (const auto& entry : listeners) {
            if (!entry->removed) entry->call(value...);
        }
    }

private:
    struct Entry {
        Listener call;
        bool removed;
    };
    void CopyListeners(const StoredEvent& other) {
        for (const auto& entry : other.listeners_) listeners_.push_back(std::make_shared<Entry>(*entry));
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
};

// Stored events in fields: by value, or shared (null reads as unset). A clone gets the persistent
// calls with their targets moved to the copies, and no run-time listeners.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_base_of_v<StoredEventBase, E>>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Event;
    static std::string TypeName() { return ShortTypeName(typeid(E)); }
    static std::string Expected() { return "a list of calls"; }
    static E Read(const detail::Json& value, const ReferenceResolver& resolver) {
        E event;
        event.ReadCalls(value, resolver);
        return event;
    }
    static detail::Json Write(const E& event) { return event.WriteCalls(); }
    static E Remap(const E& event, const ObjectRemap& remap) {
        E copy;
        copy.CopyCallsFrom(event, remap);
        return copy;
    }
};

template <class E>
struct FieldCodec<std::shared_ptr<E>, std::enable_if_t<std::is_base_of_v<StoredEventBase, E>>> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::Event;
    static std::string TypeName() { return "std::shared_ptr<" + ShortTypeName(typeid(E)) + ">"; }
    static std::string Expected() { return "a list of calls, or null"; }
    static std::shared_ptr<E> Read(const detail::Json& value, const ReferenceResolver& resolver) {
        if (value.is_null()) return nullptr;
        auto event = std::make_shared<E>();
        event->ReadCalls(value, resolver);
        return event;
    }
    static detail::Json Write(const std::shared_ptr<E>& event) { return event ? event->WriteCalls() : detail::Json(nullptr); }
    static std::shared_ptr<E> Remap(const std::shared_ptr<E>& event, const ObjectRemap& remap) {
        if (!event) return nullptr;
        auto copy = std::make_shared<E>();
        copy->CopyCallsFrom(*event, remap);
        return copy;
    }
};

}  // namespace engine
