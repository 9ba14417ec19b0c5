#pragma once
// The names of the object layers (SceneObject::GetLayer). The built-in ones: 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the other numbers up to 31 have no
// name.
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 for a name no layer carries; names compare exactly.
    static int NameToLayer(std::string_view name);
    // "" for a number without a name or outside 0..31.
    static std::string LayerToName(int layer);

private:
    LayerMask() = delete;
};

}  // namespace engine
