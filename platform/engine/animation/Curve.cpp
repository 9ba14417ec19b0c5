/*
 * Keeps keys sorted by time and computes values between them. The constructor, AddKey and MoveKey
 * keep the times in order and unique, and Evaluate depends on both: it finds its segment by binary
 * search and divides by the segment's width.
 */
#include "platform/engine/animation/Curve.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
bool Earlier(const CurvePoint& a, const CurvePoint& b) { return a.time < b.time; }
}  // namespace

Curve::Curve(std::vector<CurvePoint> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), Earlier);
    // A second key at the same time would make a segment of zero width: the first one stays.
    keys_.erase(std::unique(keys_.begin(), keys_.end(),
                            [](const CurvePoint& a, const CurvePoint& b) { return a.time == b.time; }),
                keys_.end());
}

// With t0 == t1 the constructor drops the second key, which leaves the constant v0.
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurvePoint& key) { return t < key.time; });
    const CurvePoint& a = *(next - 1);
    const CurvePoint& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Linear(0, 0, 2, 4) at time 1 has s = 0.5; the four terms are 0, 0.5, 2 and -0.5, and their
    // sum 2 lies on the line.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outSlope + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inSlope;
}

int Curve::AddKey(CurvePoint key) {
    // The first key not earlier than the new one is the only one that can share its time.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, Earlier);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();  // before the insert, which may move the keys
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int Curve::MoveKey(std::size_t index, CurvePoint key) {
    CheckIndex(index);
    // Checked before the erase, so a refusal leaves the curve as it was and AddKey finds no clash.
    // With keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1, its place after the removal.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (i != index && keys_[i].time == key.time) return -1;
    }
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    return AddKey(key);
}

void Curve::RemoveKey(std::size_t index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Curve::CheckIndex(std::size_t index) const {
    if (index >= keys_.size()) {
        throw std::out_of_range("key index " + std::to_string(index) + " is out of range (" +
                                std::to_string(keys_.size()) + " keys)");
    }
}

void RegisterCurvePoint() {
    StoredRecord<CurvePoint>::Register("CurvePoint")
        .Field("time", &CurvePoint::time)
        .Field("value", &CurvePoint::value)
        .Field("inSlope", &CurvePoint::inSlope)
        .Field("outSlope", &CurvePoint::outSlope);
}

}  // namespace engine
