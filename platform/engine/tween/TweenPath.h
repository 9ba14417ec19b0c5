#pragma once
// The geometry of a path tween: a run of segments through points, measured once, so that a
// place can be looked up by the fraction of the path's length travelled (even progress along
// the path whatever the spacing of its points).
//
// The points start with the place the path leaves from. Kinds:
//   Linear       straight segments from point to point;
//   CatmullRom   a smooth curve through every point (uniform Catmull-Rom, the end points
//                doubled so the curve starts and ends on them);
//   CubicBezier  after the first point, groups of three (control1, control2, end): each group a
//                cubic segment from the previous end. A last group of two is a quadratic segment
//                (control, end), a last single point a straight one.
// Curved segments are measured at `resolution` samples each; straight ones are exact.
#include <cstddef>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

enum class PathKind { Linear, CatmullRom, CubicBezier };

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(PathKind kind, const std::vector<Vector3>& points, int resolution);

    // Fewer than two points: nothing to travel.
    bool IsEmpty() const { return segments_.empty(); }
    float Length() const { return samples_.empty() ? 0.0f : samples_.back().length; }
    Vector3 Start() const { return start_; }
    Vector3 End() const { return end_; }
    // The place at that fraction of the length, the fraction held to [0, 1].
    Vector3 PointAt(float fraction) const;
    // The unit direction of travel there; zero where the path does not go anywhere.
    Vector3 DirectionAt(float fraction) const;

private:
    // Every kind as a cubic segment; straight ones are evaluated as a line, exactly.
    struct Segment {
        Vector3 p0, p1, p2, p3;
        bool straight = false;
    };
    struct Sample {
        float length;  // along the path up to here
        std::size_t segment;
        float u;  // parameter within the segment
    };
    struct Place {
        std::size_t segment;
        float u;
    };

    void AddStraight(Vector3 from, Vector3 to);
    void AddCubic(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    void Measure(int resolution);
    Place Locate(float fraction) const;
    Vector3 Evaluate(const Segment& segment, float u) const;
    Vector3 Tangent(const Segment& segment, float u) const;

    std::vector<Segment> segments_;
    std::vector<Sample> samples_;
    Vector3 start_;
    Vector3 end_;
};

}  // namespace engine
