#pragma once
// The camera rig's one notification: raised each time the rig has placed its cameras for the
// frame, with the camera it moved. A CameraRigDriver (VirtualCamera.h) raises it after each
// drive; anything else that places cameras (a tool, a test) may raise it too. Main thread only.
#include <cstdint>
#include <functional>

namespace engine {

class Camera;

class CameraRig {
public:
    using Listener = std::function<void(Camera*)>;
    using Id = std::uint64_t;

    static Id AddCameraUpdated(Listener listener);
    // Safe at any time, also from inside a listener.
    static void RemoveCameraUpdated(Id id);
    // Runs the listeners in the order they were added; one added meanwhile waits for the next.
    static void RaiseCameraUpdated(Camera* camera);

private:
    CameraRig() = delete;
};

}  // namespace engine
