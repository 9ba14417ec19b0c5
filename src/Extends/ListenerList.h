#pragma once
// An ordered list of Lua listeners for one event of StartExt or OnDestroyExt. It always holds the
// do-nothing listener it was made with, first, so running it needs no empty check. Every change
// publishes a whole new list (compare-and-swap, retried), so a run always walks one complete list,
// even when a listener changes the list it runs in.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/lua/Function.h"

namespace Extends {

class ListenerList {
public:
    struct Listener {
        lua::Function fn;  // unset for the do-nothing listener
    };
    using ListenerPtr = std::shared_ptr<const Listener>;

    // A listener that does nothing, to share among every list of one kind.
    static ListenerPtr MakeDoNothing();

    explicit ListenerList(ListenerPtr doNothing);

    // Appends a listener holding fn; the same function may be added more than once.
    void Add(lua::Function fn);
    // Takes out the first listener made from the same Lua function and hands its handle to the
    // binding layer for release at its next clean-up; fn, the request's own handle, is released
    // too, matched or not. A handle both of them share is released once. True when one matched.
    bool Remove(lua::Function fn);

    // Runs the listeners in order. A Lua error stops the run and leaves as lua::Error.
    void Run() const;

    // Listeners, the do-nothing one included.
    std::size_t Count() const;

private:
    using Snapshot = std::shared_ptr<const std::vector<ListenerPtr>>;
    std::atomic<Snapshot> listeners_;
};

}  // namespace Extends
