/*
 * Keeps Lua listeners in an immutable vector behind one atomic pointer. Add and Remove edit a
 * private copy and swap it in, while Run holds on to the vector it loaded, so those listeners
 * outlive any change made meanwhile. Remove also sees to the release of the Lua handles involved.
 */
#include "src/Extends/ListenerList.h"

#include <utility>

#include "src/Extends/Forwarder.h"

namespace Extends {

ListenerList::ListenerPtr ListenerList::MakeDoNothing() { return std::make_shared<const Listener>(); }

ListenerList::ListenerList(ListenerPtr doNothing)
    : listeners_(std::make_shared<const std::vector<ListenerPtr>>(1, std::move(doNothing))) {}

void ListenerList::Add(lua::Function fn) {
    auto listener = std::make_shared<const Listener>(Listener{std::move(fn)});
    Snapshot current = listeners_.load();
    Snapshot next;
    // A failed exchange loads the newer list into current, so the next pass copies that one and a
    // concurrent change is not lost.
    do {
        auto grown = std::make_shared<std::vector<ListenerPtr>>(*current);
        grown->push_back(listener);
        next = std::move(grown);
    } while (!listeners_.compare_exchange_weak(current, next));
}

bool ListenerList::Remove(lua::Function fn) {
    Snapshot current = listeners_.load();
    ListenerPtr removed;
    for (;;) {
        // A match from a failed pass may be gone from the newer list, so the search starts afresh.
        removed.reset();
        auto shrunk = std::make_shared<std::vector<ListenerPtr>>(*current);
        for (auto it = shrunk->begin(); it != shrunk->end(); ++it) {
            // The do-nothing listener has an unset handle and never matches, so it stays first:
            // removing f from [nothing, f, g, f] leaves [nothing, g, f].
            if ((*it)->fn.IsSet() && (*it)->fn == fn) {
                removed = *it;
                shrunk->erase(it);
                break;
            }
        }
        if (!removed) break;
        if (listeners_.compare_exchange_weak(current, Snapshot(std::move(shrunk)))) break;
    }
    if (removed) {
        // Listeners are const, so the release goes through a copy of the handle.
        lua::Function handle = removed->fn;
        handle.Release();
    }
    // Release marks every copy of a handle unset, so a request that came with the listener's own
    // handle is not released a second time here.
    if (fn.IsSet()) fn.Release();
    return removed != nullptr;
}

void ListenerList::Run() const {
    const Snapshot listeners = listeners_.load();
    for (const ListenerPtr& listener : *listeners) Forwarder::Call(listener->fn);
}

std::size_t ListenerList::Count() const { return listeners_.load()->size(); }

}  // namespace Extends
