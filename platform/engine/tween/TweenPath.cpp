/*
 * Turns points into segments and answers where a fraction of their total length lies. The
 * constructor adds the segments, then Measure fills samples_ with running lengths in path order.
 * PointAt and DirectionAt share Locate, which searches those samples for a segment and a
 * parameter, and then evaluate that segment.
 */
#include "platform/engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(PathKind kind, const std::vector<Vector3>& points, int resolution) {
    if (points.empty()) return;
    // Gives a path of one point, which gets no segment, a place for PointAt to return.
    start_ = end_ = points.front();
    const std::size_t n = points.size();
    switch (kind) {
        case PathKind::Linear:
            for (std::size_t i = 1; i < n; ++i) AddStraight(points[i - 1], points[i]);
            break;
        case PathKind::CatmullRom:
            for (std::size_t i = 1; i < n; ++i) {
                const Vector3 before = points[i >= 2 ? i - 2 : 0];
                const Vector3 after = points[std::min(i + 1, n - 1)];
                const Vector3 a = points[i - 1], b = points[i];
                // The controls lie a sixth of the neighbours' difference from each end. For x = 0,
                // 6, 12 the first segment has before = a = 0 and after = 12, so its controls are 1
                // and 4.
                AddCubic(a, a + (b - before) / 6.0f, b - (after - a) / 6.0f, b);
            }
            break;
        case PathKind::CubicBezier: {
            std::size_t i = 1;
            // Seven points make two cubics and leave i at 7; six make one and leave i at 4, with
            // two points over.
            for (; i + 3 <= n; i += 3) AddCubic(points[i - 1], points[i], points[i + 1], points[i + 2]);
            const Vector3 from = points[i - 1];
            if (n - i == 2) {
                // The quadratic segment in cubic form: controls two thirds of the way to its control.
                const Vector3 control = points[i], to = points[i + 1];
                AddCubic(from, from + (control - from) * (2.0f / 3), to + (control - to) * (2.0f / 3), to);
            } else if (n - i == 1) {
                AddStraight(from, points[i]);
            }
            break;
        }
    }
    if (!segments_.empty()) end_ = segments_.back().p3;
    // A count below 1 would leave the curves without any measured length.
    Measure(std::max(resolution, 1));
}

// As a cubic, these doubled ends would put u = 0.25 only about 0.16 of the way along; the flag
// keeps u proportional to distance.
void TweenPath::AddStraight(Vector3 from, Vector3 to) { segments_.push_back({from, from, to, to, true}); }

void TweenPath::AddCubic(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) { segments_.push_back({p0, p1, p2, p3, false}); }

void TweenPath::Measure(int resolution) {
    float length = 0;
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        const Segment& segment = segments_[s];
        samples_.push_back({length, s, 0.0f});
        const int count = segment.straight ? 1 : resolution;
        Vector3 previous = segment.p0;
        for (int k = 1; k <= count; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(count);
            const Vector3 at = Evaluate(segment, u);
            length += Distance(previous, at);
            previous = at;
            samples_.push_back({length, s, u});
        }
    }
}

TweenPath::Place TweenPath::Locate(float fraction) const {
    const float wanted = Clamp01(fraction) * Length();
    // Finds the first sample strictly beyond the wanted length. Straight segments of 4 and 6 at
    // fraction 0.7 want 7, which lies between samples 4 and 10 of the second, so w is 0.5. At
    // fraction 1 no sample lies beyond, and the last segment's end is used.
    auto after = std::upper_bound(samples_.begin(), samples_.end(), wanted,
                                  [](float length, const Sample& sample) { return length < sample.length; });
    if (after == samples_.begin()) return {0, 0.0f};
    if (after == samples_.end()) return {segments_.size() - 1, 1.0f};
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    if (a.segment != b.segment) return {b.segment, 0.0f};
    const float span = b.length - a.length;
    const float w = span > 0 ? (wanted - a.length) / span : 0.0f;
    return {b.segment, a.u + (b.u - a.u) * w};
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (segments_.empty()) return start_;
    const Place place = Locate(fraction);
    return Evaluate(segments_[place.segment], place.u);
}

Vector3 TweenPath::DirectionAt(float fraction) const {
    if (segments_.empty()) return kVector3Zero;
    const Place place = Locate(fraction);
    return Normalized(Tangent(segments_[place.segment], place.u));
}

Vector3 TweenPath::Evaluate(const Segment& s, float u) const {
    if (s.straight) return LerpUnclamped(s.p0, s.p3, u);
    const float v = 1 - u;
    return s.p0 * (v * v * v) + s.p1 * (3 * v * v * u) + s.p2 * (3 * v * u * u) + s.p3 * (u * u * u);
}

Vector3 TweenPath::Tangent(const Segment& s, float u) const {
    // The cubic formula would give zero at both ends here, as p1 equals p0 and p2 equals p3.
    if (s.straight) return s.p3 - s.p0;
    const float v = 1 - u;
    return (s.p1 - s.p0) * (3 * v * v) + (s.p2 - s.p1) * (6 * v * u) + (s.p3 - s.p2) * (3 * u * u);
}

}  // namespace engine
