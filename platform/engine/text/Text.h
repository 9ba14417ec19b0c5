#pragma once
// A UI text control. It holds its text and colour; the stand-in lays out and draws no glyphs.
#include <string>
#include <vector>

#include "platform/engine/render/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        SetVerticesDirty();
    }

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices) override { vertices.clear(); }

private:
    std::string text_;
};

}  // namespace engine
