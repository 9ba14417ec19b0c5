/*
 * Checks the number a curve setting yields as one constant, two constants, one curve or two
 * curves. A table of cases feeds Evaluate a time and a lerp: time picks the place on the keys,
 * lerp blends the lower and upper bound. A separate test covers the storage the constants share
 * and the peak that Max reports.
 */
#include "platform/engine/particles/MinMaxCurve.h"

#include <gtest/gtest.h>

using engine::CurveKey;
using engine::MinMaxCurve;
using engine::ParticleSystemCurveMode;

namespace {

// An empty min selects the single-curve mode, so the mode is read off min before the vectors are
// moved into the curve.
MinMaxCurve Curve(float multiplier, std::vector<CurveKey> max, std::vector<CurveKey> min = {}) {
    MinMaxCurve curve;
    curve.SetMode(min.empty() ? ParticleSystemCurveMode::Curve : ParticleSystemCurveMode::TwoCurves);
    curve.SetCurveMultiplier(multiplier);
    curve.SetCurveMax(std::move(max));
    curve.SetCurveMin(std::move(min));
    return curve;
}

struct EvaluateCase {
    const char* name;
    MinMaxCurve curve;
    float time, lerp;
    float value;
};

void PrintTo(const EvaluateCase& c, std::ostream* os) { *os << c.name; }

class MinMaxCurveEvaluate : public testing::TestWithParam<EvaluateCase> {};

TEST_P(MinMaxCurveEvaluate, GivesTheModesValue) {
    EXPECT_FLOAT_EQ(GetParam().curve.Evaluate(GetParam().time, GetParam().lerp), GetParam().value);
}

// CurveBetweenKeys reads 1 at time 0.25 between the keys 0 and 4, and the multiplier 2 makes it 2.
// TwoCurves blends 2 and 4 halfway to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinMaxCurveEvaluate,
    testing::Values(EvaluateCase{"Constant", MinMaxCurve(3), 0.7f, 0.2f, 3},
                    EvaluateCase{"TwoConstantsLow", MinMaxCurve(2, 6), 0, 0, 2},
                    EvaluateCase{"TwoConstantsBetween", MinMaxCurve(2, 6), 0, 0.25f, 3},
                    EvaluateCase{"CurveBetweenKeys", Curve(2, {{0, 0}, {1, 4}}), 0.25f, 1, 2},
                    EvaluateCase{"CurveHeldBeforeTheFirstKey", Curve(1, {{0.5f, 3}, {1, 4}}), 0.1f, 1, 3},
                    EvaluateCase{"CurveHeldAfterTheLastKey", Curve(1, {{0, 3}, {0.5f, 4}}), 0.9f, 1, 4},
                    EvaluateCase{"KeysAreSortedByTime", Curve(1, {{1, 4}, {0, 0}}), 0.5f, 1, 2},
                    EvaluateCase{"EmptyCurveIsTheMultiplier", Curve(5, {}), 0.3f, 1, 5},
                    EvaluateCase{"TwoCurves", Curve(1, {{0, 4}}, {{0, 2}}), 0, 0.5f, 3}),
    [](const auto& info) { return info.param.name; });

TEST(MinMaxCurveTest, ConstantSharesItsValueWithTheUpperBound) {
    MinMaxCurve curve(1, 8);
    EXPECT_EQ(curve.constant(), 8);
    curve.SetConstant(4);
    EXPECT_EQ(curve.constantMax(), 4);
    EXPECT_EQ(curve.constantMin(), 1);
    EXPECT_EQ(curve.Max(), 4);
    // Max looks at both bounds: with the lower one raised to 9 over an upper one of 4, it gives 9.
    curve.SetConstantMin(9);
    EXPECT_EQ(curve.Max(), 9);
    EXPECT_EQ(Curve(2, {{0, 1}, {0.5f, 3}, {1, 2}}).Max(), 6);
}

}  // namespace
