#pragma once
// Pointer input played at exact frames: presses, moves, releases and wheel steps of numbered
// pointers, in frame order. Tests build one in code; `gamehost run --input FILE` reads one from
// JSON (docs/input.md). Every action is checked as it is added, against those before it, so a
// script that could not happen on a phone (a touch that moves without being down, a release
// without a press) fails with a message naming the action instead of playing oddly.
//
// Pointers: 0, 1, ... are touches, which exist only while down; -1, -2, -3 are the mouse's left,
// right and middle buttons, which hover over what they point at from their first action on.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Math.h"

namespace engine {

struct PointerAction {
    enum class Kind { Press, Move, Release, Scroll };

    std::int64_t frame = 1;  // Time.frameCount of the frame it happens in (the first frame is 1)
    Kind kind = Kind::Move;
    int pointerId = 0;
    std::optional<Vector2> position;  // screen pixels from the bottom-left; none: where it is
    Vector2 scroll;                   // Kind::Scroll only

    static const char* KindName(Kind kind);
};

class PointerScript {
public:
    static constexpr int kLowestMouseId = -3;

    // std::invalid_argument saying what is wrong with the action; the script is left unchanged.
    void Add(PointerAction action);
    // Shorthands for Add.
    void Press(std::int64_t frame, Vector2 position, int pointerId = 0);
    void Move(std::int64_t frame, Vector2 position, int pointerId = 0);
    void Release(std::int64_t frame, int pointerId = 0);
    void Scroll(std::int64_t frame, Vector2 delta, int pointerId = -1);

    // The JSON form (docs/input.md). std::runtime_error "<origin>: ..." naming the action.
    static PointerScript Parse(std::string_view jsonText, std::string_view origin);
    static PointerScript Load(const std::filesystem::path& path);

    // Appends every action of `other`, checked as Add checks them.
    void Append(const PointerScript& other);
    // Takes out, in order, the actions due by `frame` (those of earlier frames too).
    std::deque<PointerAction> TakeDue(std::int64_t frame);
    bool Empty() const { return actions_.empty(); }
    std::size_t Size() const { return actions_.size(); }

private:
    struct PointerCheck {
        bool down = false;
        bool placed = false;
    };

    std::deque<PointerAction> actions_;
    // After every action added so far, taken ones included.
    std::map<int, PointerCheck> checks_;
    std::int64_t lastFrame_ = 1;
};

}  // namespace engine
