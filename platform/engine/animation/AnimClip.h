#pragma once
// An animation clip, a data asset ("AnimClip"): a length in seconds, a loop flag, float curves
// bound to a channel of an object below the animated one, a sprite track and events.
//
// A curve's channel: `path` below the animated object ("" for the object itself, "a/b" below it),
// then either a transform channel (`component` empty; `property` one of "localPosition.x|y|z",
// "localEulerAngles.x|y|z" in degrees, "localScale.x|y|z") or a stored float field (`component`
// the registered type name, `property` the field name).
// The sprite track sets the sprite of the animated object's sprite renderer to the last key at or
// before the clip time. An event, when its time is passed, calls the operation it names on every
// component of the animated object that registers that operation as callable (ClipEvents.h).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/animation/Curve.h"
#include "platform/engine/assets/AssetFieldCodec.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/CallableOperation.h"

namespace engine {

struct ClipCurve {
    std::string path;
    std::string component;
    std::string property;
    Curve curve;
};

struct ClipSpriteKey {
    float time = 0;
    std::shared_ptr<Sprite> sprite;
};

// The parameter is none, a text, a whole number, a number or an engine object (never a boolean).
struct ClipEvent {
    float time = 0;
    std::string operation;
    CallArgument parameter;
};

class AnimClip : public DataAsset {
public:
    float length = 1;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipSpriteKey> sprites;  // in time order
    std::vector<ClipEvent> events;       // in time order (stable for equal times)

    // Sorts the sprite keys and events by time; the stored fields' setters call it.
    void SortTracks();
};

template <>
inline constexpr bool kStoredRecord<ClipCurve> = true;
template <>
inline constexpr bool kStoredRecord<ClipSpriteKey> = true;
template <>
inline constexpr bool kStoredRecord<ClipEvent> = true;

// An event's parameter in scenes: absent or null (none), a text, a whole number ("3"), a number
// with a fraction or exponent ("3.0", "0.5"), or a reference (an object id, an asset reference).
template <>
struct FieldCodec<CallArgument> {
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::EngineObjectReference;
    static std::string TypeName() { return "CallArgument"; }
    static std::string Expected() { return "null, a text, a whole number, a number or a reference"; }
    static CallArgument Read(const detail::Json& value, const ReferenceResolver& resolver);
    static detail::Json Write(const CallArgument& value);
    static CallArgument Remap(const CallArgument& value, const ObjectRemap& remap);
};

// Registers the clip and its records ("AnimClip", "ClipCurve", "ClipSpriteKey", "ClipEvent").
void RegisterAnimClip();

}  // namespace engine
