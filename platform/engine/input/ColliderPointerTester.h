#pragma once
// The event system's ray tester over colliders, held by a camera: on the camera's object, while
// enabled, it tests the camera's ray through the pointer against the 3D colliders and the 2D
// colliders of objects on the layers of `eventMask`, and hits the nearer of the two. 2D colliders
// are met where the ray crosses the plane z = 0, the plane of 2D physics (for an orthographic
// camera that is the point under the pointer at any depth). A point outside the camera's
// viewport hits nothing. Interface graphics come first (PointerRayTester::Order).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/input/PointerRayTester.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

class ColliderPointerTester : public Behaviour, public PointerRayTester {
public:
    int eventMask = PhysicsScene::kDefaultRaycastLayers;  // stored with the scene

    int Order() const override { return kCollidersOrder; }
    void Raycast(Vector2 screenPoint, std::vector<PointerHit>& hits) override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
