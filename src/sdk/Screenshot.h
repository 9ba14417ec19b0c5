#pragma once
// One camera rendered once, now, into an off-screen target of the size asked for and written to
// `path` as a JPEG (quality 75, RGB), whatever the path's extension. The path is used as given,
// within the run's folders (engine::RunFolders). Afterwards the camera draws to the screen and no
// render target is active, whatever they were before, and so after a failed write as well.
// Errors: a size outside 1..the texture bound (std::invalid_argument, before anything is made),
// no camera (lua::NullArgumentError, after the target is made), a path refused or not writable
// (std::runtime_error, no file written).
#include <string>

namespace engine {
class Camera;
}

namespace MySdk {

class Screenshot {
public:
    static void takeScreenShot(engine::Camera* camera, const std::string& path, int width, int height);
};

}  // namespace MySdk
