#pragma once
// A curve of keys (time, value, in- and out-slope) evaluated as a cubic Hermite between
// neighbouring keys, the slopes scaled by the key interval. Outside the keys it holds the end
// values; one key gives a constant, no keys give 0. Keys stay sorted by time, at most one per time.
//
// Stored in scenes as a list of keys: [{"time": 0, "value": 0, "inSlope": 1, "outSlope": 1}, ...]
// (keys left out of a key read as 0; the list may come in any order).
#include <cstddef>
#include <vector>

#include "platform/engine/core/FieldCodec.h"
#include "platform/engine/core/StoredRecord.h"

namespace engine {

struct CurvePoint {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurvePoint> keys);
    // Two keys from (t0, v0) to (t1, v1), both slopes the line's slope (0 when t0 == t1).
    static Curve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<CurvePoint>& keys() const { return keys_; }
    // Key count.
    std::size_t length() const { return keys_.size(); }
    // Inserts the key in time order and returns its index; -1 and no change when a key already
    // sits at that time.
    int AddKey(CurvePoint key);
    // Replaces the key at `index` by `key` (re-sorted) and returns its new index; -1 and no change
    // when another key sits at the new time. std::out_of_range for a bad index.
    int MoveKey(std::size_t index, CurvePoint key);
    // std::out_of_range for a bad index.
    void RemoveKey(std::size_t index);

private:
    void CheckIndex(std::size_t index) const;

    std::vector<CurvePoint> keys_;
};

template <>
inline constexpr bool kStoredRecord<CurvePoint> = true;

// Registers the key's stored fields; once at start-up (RegisterAnimationTypes does it).
void RegisterCurvePoint();

template <>
struct FieldCodec<Curve> {
    using Keys = FieldCodec<std::vector<CurvePoint>>;
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "Curve"; }
    static std::string Expected() { return "a list of curve keys {time, value, inSlope, outSlope}"; }
    static Curve Read(const detail::Json& value, const ReferenceResolver& resolver) {
        return Curve(Keys::Read(value, resolver));
    }
    static detail::Json Write(const Curve& curve) { return Keys::Write(curve.keys()); }
    static Curve Remap(const Curve& curve, const ObjectRemap&) { return curve; }
};

}  // namespace engine
