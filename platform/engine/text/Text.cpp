/*
 * Turns a string and its font settings into quads. The setters store a value and mark the graphic
 * dirty; when the mesh is built, OnPopulateMesh has the generator lay the text out in pixels, and
 * EmitLayout converts the result to local units and snaps it to the screen. A second generator
 * serves measuring, apart from the one that holds the last build's vertices. While enabled, the
 * text is listed under its font in TextFontRegistry, which calls FontTextureChanged.
 */
#include "platform/engine/text/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Strings.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RectTransform.h"
#include "platform/engine/text/TextFontRegistry.h"

namespace engine {

Text::Text() = default;
Text::~Text() = default;

std::string Text::text() const { return ToUtf8(text_); }

void Text::SetText(std::string_view utf8) { SetText(ToUtf16(utf8)); }

void Text::SetText(std::u16string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == fontData_.font) return;
    // Takes the text off the old font's list. TrackText reads the font from the text, so it has to
    // follow the assignment.
    TextFontRegistry::UntrackText(*this);
    fontData_.font = std::move(font);
    if (IsActiveAndEnabled()) TextFontRegistry::TrackText(*this);
    SetAllDirty();
}

namespace {
// Marks the vertices dirty only on a real change, so setting an equal value costs no rebuild.
template <class V>
void Change(Text& text, V& field, V value) {
    if (field == value) return;
    field = value;
    text.SetVerticesDirty();
}
}  // namespace

void Text::SetFontSize(int size) { Change(*this, fontData_.fontSize, size); }
void Text::SetAlignment(TextAnchor anchor) { Change(*this, fontData_.alignment, anchor); }
void Text::SetSupportRichText(bool on) { Change(*this, fontData_.richText, on); }
void Text::SetLineSpacing(float spacing) { Change(*this, fontData_.lineSpacing, spacing); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { Change(*this, fontData_.horizontalOverflow, mode); }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { Change(*this, fontData_.verticalOverflow, mode); }

float Text::pixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->GetRootCanvas()->GetScaleFactor() : 1.0f;
}

TextLayoutSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextLayoutSettings settings;
    settings.font = fontData_.font;
    settings.fontSize = fontData_.fontSize;
    settings.color = GetColor();
    settings.lineSpacing = fontData_.lineSpacing;
    settings.richText = fontData_.richText;
    settings.textAnchor = fontData_.alignment;
    settings.horizontalOverflow = fontData_.horizontalOverflow;
    settings.verticalOverflow = fontData_.verticalOverflow;
    // The extents stay in local units; the generator multiplies them by scaleFactor itself.
    settings.generationExtents = extents;
    settings.pivot = const_cast<Text*>(this)->GetRectTransform().GetPivot();
    settings.scaleFactor = pixelsPerUnit();
    return settings;
}

Vector2 Text::PixelAdjustPoint(Vector2 point) const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->GetRootCanvas()->DrawsOverScreen()) return point;
    const Transform& transform = GetTransform();
    Vector3 screen = transform.TransformPoint({point.x, point.y, 0});
    screen.x = std::round(screen.x);
    screen.y = std::round(screen.y);
    const Vector3 back = transform.InverseTransformPoint(screen);
    return {back.x, back.y};
}

float Text::preferredWidth() {
    // Zero extents are enough, because this measurement never wraps. It comes back in pixels: 100
    // at a scale factor of 2 is 50 local units.
    const TextLayoutSettings settings = GetGenerationSettings({0, 0});
    return layoutGenerator_.GetPreferredWidth(text_, settings) / pixelsPerUnit();
}

void Text::FontTextureChanged() {
    if (ignoreFontRebuilt_ || !IsActiveAndEnabled()) return;
    SetAllDirty();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    if (fontData_.font) TextFontRegistry::TrackText(*this);
}

void Text::OnDisable() {
    TextFontRegistry::UntrackText(*this);
    Graphic::OnDisable();
}

void Text::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    OnPopulateMesh(builder_);
    builder_.FillQuads(vertices);
}

void Text::OnPopulateMesh(MeshBuilder& toFill) {
    // Returns before the builder is cleared, so the builder keeps the quads it had.
    if (!fontData_.font) return;
    // While this is set, FontTextureChanged returns early, so a font texture rebuild during the
    // layout does not mark dirty the mesh being built.
    ignoreFontRebuilt_ = true;
    const Rect rect = GetRectTransform().GetRect();
    generator_.Populate(text_, GetGenerationSettings({rect.width, rect.height}));
    std::array<UIVertex, 4> quad;
    EmitLayout(generator_.verts(), toFill, quad);
    ignoreFontRebuilt_ = false;
}

void Text::EmitLayout(const std::vector<UIVertex>& verts, MeshBuilder& toFill, std::array<UIVertex, 4>& quad) {
    const Rect rect = GetRectTransform().GetRect();
    const Vector2 anchor = AnchorFraction(fontData_.alignment);
    const Vector2 reference{rect.x + std::clamp(anchor.x, 0.0f, 1.0f) * rect.width,
                            rect.y + std::clamp(anchor.y, 0.0f, 1.0f) * rect.height};
    // One offset, taken at the alignment's reference point, moves the whole text, so the spacing
    // between characters is unchanged.
    const Vector2 snapped = PixelAdjustPoint(reference);
    Vector2 offset{snapped.x - reference.x, snapped.y - reference.y};
    // Compares squared lengths: offsets shorter than about 0.00001 units are ignored.
    const bool snap = offset.x * offset.x + offset.y * offset.y >= 9.9999994e-11f;
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    toFill.Clear();
    // Stops before the generator's four trailing vertices: 12 vertices give two quads. Adding 4 to
    // k, not subtracting it from the unsigned size, keeps the test right for a list shorter than
    // four.
    for (std::size_t k = 0; k + 4 < verts.size(); ++k) {
        UIVertex& v = quad[k & 3];
        v = verts[k];
        v.position = {v.position.x * unitsPerPixel, v.position.y * unitsPerPixel, v.position.z * unitsPerPixel};
        if (snap) {
            v.position.x += offset.x;
            v.position.y += offset.y;
        }
        // The four slots are reused for every character, so the quad is handed over as soon as its
        // last corner is in.
        if ((k & 3) == 3) toFill.AddUIVertexQuad(quad);
    }
}

}  // namespace engine
