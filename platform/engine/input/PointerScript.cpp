#include "platform/engine/input/PointerScript.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/engine/core/Files.h"
#include "platform/engine/core/JsonKinds.h"
#include "platform/engine/core/JsonText.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string PointerName(int id) {
    return (id >= 0 ? "touch " : "mouse pointer ") + std::to_string(id);
}

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument(why); }

PointerAction::Kind ParseKind(const Json& value) {
    if (!value.is_string()) Refuse(std::string("'action' must be a text, not ") + JsonTypeName(value));
    const std::string name = value.get<std::string>();
    for (auto kind : {PointerAction::Kind::Press, PointerAction::Kind::Move, PointerAction::Kind::Release,
                      PointerAction::Kind::Scroll}) {
        if (name == PointerAction::KindName(kind)) return kind;
    }
    Refuse("unknown action '" + name + "' (use press, move, release or scroll)");
}

float ParseNumber(const Json& action, const char* key) {
    const Json& value = action.at(key);
    if (!value.is_number()) Refuse(std::string("'") + key + "' must be a number, not " + JsonTypeName(value));
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Refuse(std::string("'") + key + "' is out of range");
    }
    return static_cast<float>(number);
}

std::int64_t ParseWhole(const Json& value, const char* key) {
    if (!value.is_number_integer()) Refuse(std::string("'") + key + "' must be a whole number, not " + JsonTypeName(value));
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        Refuse(std::string("'") + key + "' is out of range");
    }
    return value.get<std::int64_t>();
}

PointerAction ParseAction(const Json& item) {
    if (!item.is_object()) Refuse(std::string("must be an object, not ") + JsonTypeName(item));
    for (const auto& entry : item.items()) {
        static const char* const kKeys[] = {"frame", "action", "pointer", "x", "y", "dx", "dy"};
        bool known = false;
        for (const char* key : kKeys) known = known || entry.key() == key;
        if (!known) Refuse("unknown key '" + entry.key() + "'");
    }
    if (!item.contains("frame")) Refuse("'frame' is missing");
    if (!item.contains("action")) Refuse("'action' is missing");
    PointerAction action;
    action.frame = ParseWhole(item.at("frame"), "frame");
    action.kind = ParseKind(item.at("action"));
    if (item.contains("pointer")) {
        const std::int64_t id = ParseWhole(item.at("pointer"), "pointer");
        if (id < PointerScript::kLowestMouseId || id > std::numeric_limits<int>::max()) {
            Refuse("'pointer' must be -3, -2, -1 (the mouse) or 0 and up (touches), not " + std::to_string(id));
        }
        action.pointerId = static_cast<int>(id);
    }
    if (item.contains("x") != item.contains("y")) Refuse("'x' and 'y' go together");
    if (item.contains("x")) action.position = Vector2{ParseNumber(item, "x"), ParseNumber(item, "y")};
    const bool scrolls = item.contains("dx") || item.contains("dy");
    if (scrolls && action.kind != PointerAction::Kind::Scroll) Refuse("'dx' and 'dy' belong to a scroll");
    if (item.contains("dx")) action.scroll.x = ParseNumber(item, "dx");
    if (item.contains("dy")) action.scroll.y = ParseNumber(item, "dy");
    return action;
}

}  // namespace

const char* PointerAction::KindName(Kind kind) {
    switch (kind) {
        case Kind::Press: return "press";
        case Kind::Move: return "move";
        case Kind::Release: return "release";
        case Kind::Scroll: return "scroll";
    }
    return "?";
}

void PointerScript::Add(PointerAction action) {
    const std::string what = std::string(PointerAction::KindName(action.kind)) + " of " + PointerName(action.pointerId) +
                             " at frame " + std::to_string(action.frame);
    if (action.frame < 1) Refuse(what + ": frames count from 1");
    if (action.frame < lastFrame_) {
        Refuse(what + ": it comes after frame " + std::to_string(lastFrame_) + ", and actions go in frame order");
    }
    if (action.pointerId < kLowestMouseId) {
        Refuse(what + ": pointers are -3, -2, -1 (the mouse) or 0 and up (touches)");
    }
    if (action.position && (!std::isfinite(action.position->x) || !std::isfinite(action.position->y))) {
        Refuse(what + ": the position is not finite");
    }
    const bool touch = action.pointerId >= 0;
    PointerCheck check = checks_[action.pointerId];
    switch (action.kind) {
        case PointerAction::Kind::Press:
            if (check.down) Refuse(what + ": it is down already (release it first)");
            if (touch && !action.position) Refuse(what + ": a touch begins somewhere: give x and y");
            check.down = true;
            break;
        case PointerAction::Kind::Move:
            if (!action.position) Refuse(what + ": a move needs x and y");
            if (touch && !check.down) Refuse(what + ": a touch moves only while down (press it first)");
            break;
        case PointerAction::Kind::Release:
            if (!check.down) Refuse(what + ": it is not down");
            check.down = false;
            break;
        case PointerAction::Kind::Scroll:
            if (touch) Refuse(what + ": only the mouse scrolls");
            if (!std::isfinite(action.scroll.x) || !std::isfinite(action.scroll.y)) {
                Refuse(what + ": the scroll is not finite");
            }
            break;
    }
    if (!check.placed && !action.position) Refuse(what + ": the pointer has no position yet: give x and y");
    check.placed = !touch || check.down;
    checks_[action.pointerId] = check;
    lastFrame_ = action.frame;
    actions_.push_back(action);
}

void PointerScript::Press(std::int64_t frame, Vector2 position, int pointerId) {
    Add({frame, PointerAction::Kind::Press, pointerId, position, {}});
}

void PointerScript::Move(std::int64_t frame, Vector2 position, int pointerId) {
    Add({frame, PointerAction::Kind::Move, pointerId, position, {}});
}

void PointerScript::Release(std::int64_t frame, int pointerId) {
    Add({frame, PointerAction::Kind::Release, pointerId, std::nullopt, {}});
}

void PointerScript::Scroll(std::int64_t frame, Vector2 delta, int pointerId) {
    Add({frame, PointerAction::Kind::Scroll, pointerId, std::nullopt, delta});
}

PointerScript PointerScript::Parse(std::string_view jsonText, std::string_view origin) {
    const std::string where(origin);
    const Json root = ParseJsonText(jsonText, origin);
    if (!root.is_object()) throw std::runtime_error(where + ": the top level must be an object with 'actions'");
    for (const auto& entry : root.items()) {
        if (entry.key() != "actions") throw std::runtime_error(where + ": unknown key '" + entry.key() + "'");
    }
    const auto actions = root.find("actions");
    if (actions == root.end()) throw std::runtime_error(where + ": 'actions' is missing");
    if (!actions->is_array()) {
        throw std::runtime_error(where + ": 'actions' must be a list, not " + JsonTypeName(*actions));
    }
    PointerScript script;
    for (std::size_t i = 0; i < actions->size(); ++i) {
        try {
            script.Add(ParseAction((*actions)[i]));
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(where + ": actions[" + std::to_string(i) + "]: " + error.what());
        }
    }
    return script;
}

PointerScript PointerScript::Load(const std::filesystem::path& path) {
    return Parse(ReadFileText(path), path.string());
}

void PointerScript::Append(const PointerScript& other) {
    PointerScript merged = *this;
    for (const PointerAction& action : other.actions_) merged.Add(action);
    *this = std::move(merged);
}

std::deque<PointerAction> PointerScript::TakeDue(std::int64_t frame) {
    std::deque<PointerAction> due;
    while (!actions_.empty() && actions_.front().frame <= frame) {
        due.push_back(actions_.front());
        actions_.pop_front();
    }
    return due;
}

}  // namespace engine
