#pragma once
// A UI text: its text (UTF-16 inside, UTF-8 at the edges), the font settings, and the mesh the
// layout gives. Mesh building (OnPopulateMesh with a MeshBuilder, which subclasses replace):
// lay the text out with the generation settings for the rectangle's size, then emit every
// character's quad scaled by 1 / pixelsPerUnit and moved by the pixel-snap offset of the
// alignment's reference point; the layout's 4 trailing vertices are never emitted. Without a
// font the mesh is left as it was. While enabled with a font, the text is in TextFontRegistry,
// so a rebuild of the font's texture rebuilds it, unless disableFontTextureRebuiltCallback is on.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/render/Graphic.h"
#include "platform/engine/text/MeshBuilder.h"
#include "platform/engine/text/TextLayoutGenerator.h"
#include "platform/engine/text/TextLayoutSettings.h"

namespace engine {

// The font settings of a text.
struct FontData {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    std::string text() const;
    const std::u16string& textUtf16() const { return text_; }
    // A text equal to the one held changes nothing; any other marks the vertices changed.
    void SetText(std::string_view utf8);
    void SetText(std::u16string text);

    FontData* fontData() { return &fontData_; }
    const std::shared_ptr<Font>& font() const { return fontData_.font; }
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontData_.fontSize; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return fontData_.alignment; }
    void SetAlignment(TextAnchor anchor);
    bool supportRichText() const { return fontData_.richText; }
    void SetSupportRichText(bool on);
    float lineSpacing() const { return fontData_.lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode horizontalOverflow() const { return fontData_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return fontData_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // The root canvas's scale factor, 1 without a canvas.
    float pixelsPerUnit() const;
    // The layout of the last mesh build, and a second one for sizing.
    TextLayoutGenerator& cachedTextGenerator() { return generator_; }
    TextLayoutGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }
    TextLayoutSettings GetGenerationSettings(Vector2 extents) const;
    // A point of the element's local space moved onto whole screen pixels, on a canvas drawn
    // over the screen; elsewhere the point as it is.
    Vector2 PixelAdjustPoint(Vector2 point) const;
    // The width the text takes on one line per "\n", in local units.
    float preferredWidth();

    bool disableFontTextureRebuiltCallback() const { return ignoreFontRebuilt_; }
    void SetDisableFontTextureRebuiltCallback(bool on) { ignoreFontRebuilt_ = on; }
    // The registry's call when the font's texture was rebuilt.
    void FontTextureChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    using Graphic::OnPopulateMesh;
    void OnPopulateMesh(std::vector<UIVertex>& vertices) final;
    virtual void OnPopulateMesh(MeshBuilder& toFill);
    // Steps shared with subclasses: the quads of a layout's vertices, scaled and snapped, into
    // the builder (cleared first), without the 4 trailing vertices; each quad passes through
    // `quad` on its way.
    void EmitLayout(const std::vector<UIVertex>& verts, MeshBuilder& toFill, std::array<UIVertex, 4>& quad);

private:
    std::u16string text_;
    FontData fontData_;
    TextLayoutGenerator generator_;
    TextLayoutGenerator layoutGenerator_;
    MeshBuilder builder_;
    bool ignoreFontRebuilt_ = false;
};

}  // namespace engine
