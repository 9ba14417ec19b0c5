#pragma once
// A particle setting that is a constant, a random value between two constants, a curve over
// the system's duration, or a random value between two curves. `constant` and `constantMax`
// are one value: reading the constant of a setting in two-constants mode gives its upper bound.
// Curves are piecewise linear through their keys, held flat past the ends; an empty curve reads
// as 1, so the multiplier alone gives its value.
#include <vector>

namespace engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct CurveKey {
    float time = 0;
    float value = 0;
};

class MinMaxCurve {
public:
    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax_(constant) {}
    MinMaxCurve(float min, float max) : mode_(ParticleSystemCurveMode::TwoConstants), constantMin_(min), constantMax_(max) {}

    ParticleSystemCurveMode mode() const { return mode_; }
    void SetMode(ParticleSystemCurveMode mode) { mode_ = mode; }
    float constant() const { return constantMax_; }
    void SetConstant(float value) { constantMax_ = value; }
    float constantMin() const { return constantMin_; }
    void SetConstantMin(float value) { constantMin_ = value; }
    float constantMax() const { return constantMax_; }
    void SetConstantMax(float value) { constantMax_ = value; }
    float curveMultiplier() const { return curveMultiplier_; }
    void SetCurveMultiplier(float value) { curveMultiplier_ = value; }
    // Keys sorted by time.
    const std::vector<CurveKey>& curveMin() const { return curveMin_; }
    void SetCurveMin(std::vector<CurveKey> keys);
    const std::vector<CurveKey>& curveMax() const { return curveMax_; }
    void SetCurveMax(std::vector<CurveKey> keys);
    const std::vector<CurveKey>& curve() const { return curveMax_; }
    void SetCurve(std::vector<CurveKey> keys) { SetCurveMax(std::move(keys)); }

    // The value at `time` (0..1 over the duration) for the random position `lerp` (0..1)
    // between the two bounds.
    float Evaluate(float time, float lerp = 1) const;
    // The largest value the setting can take.
    float Max() const;

    static float EvaluateKeys(const std::vector<CurveKey>& keys, float time);

private:
    ParticleSystemCurveMode mode_ = ParticleSystemCurveMode::Constant;
    float constantMin_ = 0;
    float constantMax_ = 0;
    float curveMultiplier_ = 1;
    std::vector<CurveKey> curveMin_;
    std::vector<CurveKey> curveMax_;
};

}  // namespace engine
