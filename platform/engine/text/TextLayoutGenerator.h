#pragma once
// Lays out UTF-16 text into UI vertices, in pixels relative to the settings' pivot (the rules
// are in docs/text.md):
//   - every code unit owns one quad of four vertices, in the order upper-left, upper-right,
//     lower-right, lower-left; markup characters of rich text own quads too (zero wide), and a
//     low surrogate after a high one is zero wide, its pair's advance sitting on the high one;
//   - four trailing vertices follow the last laid-out character and belong to none;
//   - lines break after "\n" (so also at "\r\n"), and in Wrap mode before a word that would
//     overflow, after the U+0020 spaces before it; U+00A0 is no break, and a word wider than a
//     whole line breaks between characters;
//   - in Truncate mode, the lines that end below the extents are left out with their
//     characters, so the vertex list covers only the characters before them.
#include <string_view>
#include <vector>

#include "platform/engine/render/Graphic.h"
#include "platform/engine/text/TextLayoutSettings.h"

namespace engine {

class TextLayoutGenerator {
public:
    // False, and no vertices, when the settings name no font.
    bool Populate(std::u16string_view text, const TextLayoutSettings& settings);
    const std::vector<UIVertex>& verts() const { return verts_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    // The characters laid out by the last Populate, and its lines.
    int characterCount() const { return characterCount_; }
    int lineCount() const { return lineCount_; }

    // The width of the widest line, in pixels, with lines broken only at "\n"; trailing U+0020
    // spaces do not count. 0 without a font.
    float GetPreferredWidth(std::u16string_view text, const TextLayoutSettings& settings) const;

private:
    std::vector<UIVertex> verts_;
    int characterCount_ = 0;
    int lineCount_ = 0;
};

}  // namespace engine
