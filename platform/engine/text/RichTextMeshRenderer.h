#pragma once
// A rich-text mesh renderer: a component that keeps its text and remakes its mesh from it.
// The stand-in builds no glyphs; what it shows of a rebuild is the count of them.
#include <string>

#include "platform/engine/core/Behaviour.h"

namespace engine {

class RichTextMeshRenderer : public Behaviour {
public:
    const std::string& text() const { return text_; }
    // Stores the text and rebuilds, even when the text is the same.
    void SetText(std::string text);
    int rebuildCount() const { return rebuildCount_; }

private:
    void Rebuild() { ++rebuildCount_; }

    std::string text_;
    int rebuildCount_ = 0;
};

}  // namespace engine
