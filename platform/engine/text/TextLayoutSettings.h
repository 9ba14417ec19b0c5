#pragma once
// What text layout is asked to do (TextLayoutGenerator). Sizes and extents are in UI units;
// the generator multiplies them by scaleFactor and gives pixels.
#include <memory>

#include "platform/engine/core/Math.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Wrap breaks lines that grow wider than the extents; Overflow lets them run on.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate drops the lines that end below the extents; Overflow keeps them.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// The anchor's point as fractions of a rectangle: x 0, 0.5, 1 for left, centre, right; y 0,
// 0.5, 1 for lower, middle, upper.
Vector2 AnchorFraction(TextAnchor anchor);

struct TextLayoutSettings {
    std::shared_ptr<Font> font;
    // Below 1: the font's own size.
    int fontSize = 0;
    Color color{1, 1, 1, 1};
    // Multiplies the distance between lines.
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;
    // As fractions of the extents: where the origin of the vertices lies.
    Vector2 pivot{0.5f, 0.5f};
    float scaleFactor = 1;
};

}  // namespace engine
