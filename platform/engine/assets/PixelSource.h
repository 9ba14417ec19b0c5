#pragma once
// Anything Texture2D::ReadPixels can copy from: a texture, and later a render target or the
// screen's frame buffer. Rows count from the bottom, as texture rows do.
#include "platform/engine/assets/Color32.h"

namespace engine {

class PixelSource {
public:
    virtual ~PixelSource() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Copies `count` pixels of row y starting at column x into out. Callers keep the span
    // inside the source.
    virtual void ReadRow(int x, int y, int count, Color32* out) const = 0;
};

}  // namespace engine
