/*
 * Puts a clip's sprite keys and events in time order, converts an event's parameter between JSON
 * and its variant, and registers the clip and its records by name. Stored sprite and event tracks
 * are assigned through setters that sort them, because ClipPlayback reads both in stored order.
 * The parameter codec picks the variant's alternative from the JSON type alone.
 */
#include "platform/engine/animation/AnimClip.h"

#include <algorithm>
#include <limits>

#include "platform/engine/assets/DataAssetRegistry.h"

namespace engine {

// Entries of equal time keep their order: times 0.5, 0.2, 0.5 become 0.2, then the two at 0.5 as
// they stood. Code that fills the vectors directly has to call this itself before the clip plays.
void AnimClip::SortTracks() {
    std::stable_sort(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

CallArgument FieldCodec<CallArgument>::Read(const detail::Json& value, const ReferenceResolver& resolver) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    // JSON 3 is an integer and 3.0 a float, so the spelling decides which operations an event
    // fits.
    if (value.is_number_integer()) return FieldCodec<std::int32_t>::Read(value, resolver);
    if (value.is_number_float()) return FieldCodec<float>::Read(value, resolver);
    // Refused here, so that a boolean does not fall through to the reference codec.
    if (value.is_boolean()) detail::ThrowFieldMismatch(Expected(), value);
    return FieldCodec<Ref<Object>>::Read(value, resolver);
}

detail::Json FieldCodec<CallArgument>::Write(const CallArgument& value) {
    return std::visit(
        [](const auto& v) -> detail::Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, Ref<Object>>) return detail::WriteRef(v);
            else return v;
        },
        value);
}

CallArgument FieldCodec<CallArgument>::Remap(const CallArgument& value, const ObjectRemap& remap) {
    // A reference is the one alternative that depends on the remap; the others are returned as
    // they are.
    if (const auto* object = std::get_if<Ref<Object>>(&value)) return detail::RemapRef(*object, remap);
    return value;
}

void RegisterAnimClip() {
    StoredRecord<ClipCurve>::Register("ClipCurve")
        .Field("path", &ClipCurve::path)
        .Field("component", &ClipCurve::component)
        .Field("property", &ClipCurve::property)
        .Field("curve", &ClipCurve::curve);
    StoredRecord<ClipSpriteKey>::Register("ClipSpriteKey")
        .Field("time", &ClipSpriteKey::time)
        .Field("sprite", &ClipSpriteKey::sprite);
    StoredRecord<ClipEvent>::Register("ClipEvent")
        .Field("time", &ClipEvent::time)
        .Field("operation", &ClipEvent::operation)
        .Field("parameter", &ClipEvent::parameter);
    DataAssetRegistry::Register<AnimClip>("AnimClip")
        .Field("length", &AnimClip::length)
        .Field("loop", &AnimClip::loop)
        .Field("curves", &AnimClip::curves)
        .Property("sprites", [](const AnimClip& clip) { return clip.sprites; },
                  [](AnimClip& clip, std::vector<ClipSpriteKey> keys) {
                      clip.sprites = std::move(keys);
                      clip.SortTracks();
                  })
        .Property("events", [](const AnimClip& clip) { return clip.events; },
                  [](AnimClip& clip, std::vector<ClipEvent> events) {
                      clip.events = std::move(events);
                      clip.SortTracks();
                  });
}

}  // namespace engine
