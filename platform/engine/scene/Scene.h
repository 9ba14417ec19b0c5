#pragma once
// A loaded scene as scripts see it: a handle into the SceneManager plus its name and source.
// A default Scene is invalid (handle 0), which is what lookups of unloaded scenes return.
#include <string>

namespace engine {

struct Scene {
    int handle = 0;
    std::string name;
    std::string path;  // where it was read from: a file, or what its provider says

    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& other) const { return handle == other.handle; }
};

}  // namespace engine
