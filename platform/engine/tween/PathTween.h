#pragma once
// A tween of a transform's world or local position along a path through waypoints. The path
// leaves from wherever the transform is when the tween begins (after its delay); the waypoints
// follow in order (see TweenPath for how each kind joins them). Eased progress is a fraction of
// the path's length, held to [0, 1], so an overshooting ease waits at the ends. Its length, for
// a speed-based duration, is the path's.
//
// Facing, set with the position (world rotation for a world path, local for a local one):
//   Ignore          the rotation is left alone;
//   Full3D          the forward axis along the direction of travel, up toward world up;
//   TopDown2D       a turn about z only, the up axis along the travel in the xy plane;
//   SideScroller2D  a turn about z only, the right axis along the travel in the xy plane.
// Where the path does not go anywhere the rotation stays as it was. The debug colour is kept
// and never drawn.
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenPath.h"

namespace engine {

enum class PathFacing { Ignore, Full3D, TopDown2D, SideScroller2D };
enum class PathSpace { World, Local };

class PathTween : public Tween {
public:
    struct Settings {
        PathKind kind = PathKind::Linear;
        PathFacing facing = PathFacing::Ignore;
        PathSpace space = PathSpace::World;
        int resolution = 10;  // samples per curved segment, to measure it
        std::optional<Color> debugColor;
    };

    // The transform is the tween's target. std::invalid_argument for a kind or facing that the
    // enumerations do not have.
    PathTween(Transform& transform, std::vector<Vector3> waypoints, float duration, const Settings& settings);

    const std::vector<Vector3>& GetWaypoints() const { return waypoints_; }
    const Settings& GetSettings() const { return settings_; }

protected:
    void Begin() override;
    bool HasWork() const override { return !path_.IsEmpty(); }
    float Length() const override { return path_.Length(); }
    void Apply(float eased, int loop) override;

private:
    void Face(Transform& transform, Vector3 direction) const;

    Ref<Transform> transform_;
    std::vector<Vector3> waypoints_;
    Settings settings_;
    TweenPath path_;
};

}  // namespace engine
