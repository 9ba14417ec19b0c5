/*
 * Evaluates a particle setting in one of four modes and finds its upper bound. The two setters
 * sort their keys by time, which the segment search in EvaluateKeys relies on. Evaluate and Max
 * choose by mode and use the upper constant for a value outside the enum; the multiplier scales
 * the curve modes and leaves the constants alone.
 */
#include "platform/engine/particles/MinMaxCurve.h"

#include <algorithm>

namespace engine {

namespace {
// The sort is stable, so keys with equal times keep the caller's order and form a step from the
// earlier value to the later.
void SortKeys(std::vector<CurveKey>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void MinMaxCurve::SetCurveMin(std::vector<CurveKey> keys) {
    SortKeys(keys);
    curveMin_ = std::move(keys);
}

void MinMaxCurve::SetCurveMax(std::vector<CurveKey> keys) {
    SortKeys(keys);
    curveMax_ = std::move(keys);
}

float MinMaxCurve::EvaluateKeys(const std::vector<CurveKey>& keys, float time) {
    if (keys.empty()) return 1;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Finds the first key at or after the time. Keys (0, 0), (0.5, 1), (1, 3) at 0.75 stop at
        // the third key, halfway along its segment, and give 2.
        if (time <= keys[i].time) {
            const CurveKey& a = keys[i - 1];
            const CurveKey& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? Mix(a.value, b.value, (time - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode_) {
        case ParticleSystemCurveMode::Constant:
            return constantMax_;
        case ParticleSystemCurveMode::TwoConstants:
            return Mix(constantMin_, constantMax_, lerp);
        case ParticleSystemCurveMode::Curve:
            return curveMultiplier_ * EvaluateKeys(curveMax_, time);
        case ParticleSystemCurveMode::TwoCurves:
            return curveMultiplier_ * Mix(EvaluateKeys(curveMin_, time), EvaluateKeys(curveMax_, time), lerp);
    }
    return constantMax_;
}

float MinMaxCurve::Max() const {
    // A curve made of straight segments never rises above its highest key, so the keys alone give
    // the peak.
    auto highest = [](const std::vector<CurveKey>& keys) {
        if (keys.empty()) return 1.0f;
        float best = keys.front().value;
        for (const CurveKey& key : keys) best = std::max(best, key.value);
        return best;
    };
    switch (mode_) {
        case ParticleSystemCurveMode::Constant:
            return constantMax_;
        case ParticleSystemCurveMode::TwoConstants:
            return std::max(constantMin_, constantMax_);
        case ParticleSystemCurveMode::Curve:
            return curveMultiplier_ * highest(curveMax_);
        case ParticleSystemCurveMode::TwoCurves:
            return curveMultiplier_ * std::max(highest(curveMin_), highest(curveMax_));
    }
    return constantMax_;
}

}  // namespace engine
