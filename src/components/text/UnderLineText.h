#pragma once
// A UI text that draws inline icons and underlines written into its text as markup:
//   <icon name=NAME w=.. h=.. x=.. y=../> becomes a run of no-break spaces as wide as the icon
//     (w × h half font sizes), with a UI image laid over it, shifted by (x, y);
//   a stretch inside <material=underline c=.. a=.. h=.. x=.. y=..> and </material> gets one bar
//     per line under its characters (colour c with alpha a, h thick, shifted by (x, y)).
// It replaces the text's mesh building (which also finds where the images go) and, at the next
// frame's update, replaces every UI image on and under its object with the images of the last
// build, taken from and given back to the inline image provider. docs/text.md has the rules.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/text/Regex.h"
#include "platform/engine/text/Text.h"
#include "src/components/text/InlineImageInfo.h"
#include "src/components/text/MaterialTagParser.h"

namespace components {

class UnderLineText : public engine::Text {
public:
    UnderLineText();

    static const std::u16string noBreakSpace;
    static const engine::Regex iconRegex;
    static const engine::Regex attributeRegex;

    // The base text's own font settings.
    engine::FontData* fontData = nullptr;
    // Icons in text order, then bars; remade at every mesh build.
    std::vector<InlineImageInfo> images;
    bool imagesDirty = false;
    MaterialTagParser tagParser;
    std::array<engine::UIVertex, 4> quadBuffer{};

    void Update() override;

protected:
    void OnPopulateMesh(engine::MeshBuilder& toFill) override;

private:
    // The text with its icon tags made placeholders, and the vertices of its layout.
    std::u16string ProcessIcons(std::u16string text, std::vector<engine::UIVertex>& verts);
    void AddUnderlineBars(UnderlineInfo& underline, const std::vector<engine::UIVertex>& verts);
    void MakeImages();
};

}  // namespace components
