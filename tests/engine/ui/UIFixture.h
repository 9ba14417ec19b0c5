#pragma once
// Render fixture plus overlay canvases and coloured graphics placed in screen pixels.
#include <string>

#include "engine/render/RenderFixture.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/render/RectTransform.h"
#include "tests/support/UILayout.h"

namespace enginetest {

class UIFixture : public RenderFixture {
protected:
    engine::Canvas* AddCanvas(const std::string& name, engine::Transform* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<engine::Canvas>();
    }

    // A graphic of type T whose rect spans screen pixels [x, x + w) x [y, y + h) when its canvas
    // covers the screen.
    template <class T = engine::Graphic>
    T* AddGraphic(const std::string& name, engine::Transform& parent, engine::Rect pixels, engine::Color color) {
        auto* graphic = world.CreateObject(name, &parent)->AddComponent<T>();
        testsupport::PlaceInPixels(graphic->GetSceneObject(), pixels);
        graphic->SetColor(color);
        return graphic;
    }
};

// Draws nothing but can still be hit: it never asks for its mesh to be built.
class HitOnlyGraphic : public engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnFillVBO(std::vector<engine::UIVertex>& vbo) override { vbo.clear(); }
};

}  // namespace enginetest
