/*
 * Building the mesh and making the images are two stages joined by images and imagesDirty.
 * OnPopulateMesh has ProcessIcons swap the icon tags for no-break spaces, lay out the result and
 * record the icons; the tag parser then runs on that processed text and AddUnderlineBars appends
 * the bars. Update later turns the list into scene objects through the provider. Indexes depend on
 * four vertices to a character, so character c starts at vertex 4 * c, and layout positions are
 * multiplied by unitsPerPixel before use.
 */
#include "src/components/text/UnderLineText.h"

#include <cmath>

#include "platform/engine/core/Strings.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"
#include "src/components/text/InlineImageProvider.h"

namespace components {

const std::u16string UnderLineText::noBreakSpace(1, u'\u00A0');
// For a tag holding name=gold w=2 h=3, group 1 is gold and group 2 is the stretch with w=2 h=3,
// without the closing slash. A tag with just a name leaves group 2 empty.
const engine::Regex UnderLineText::iconRegex(u"<icon name=([^>\\s]+)([^>]*)/>");
// Applied to group 2 of an icon tag: the key is group 1, and the value, group 2, runs up to the
// next whitespace.
const engine::Regex UnderLineText::attributeRegex(u"(\\w+)=([^\\s]+)");

namespace {

// ceiling(width / unit) as a 32-bit integer; 0 when that is not finite or not positive, as a
// quotient beyond the integers is too.
int PlaceholderCount(float width, float unit) {
    // A width of 30 over a unit of 7 is about 4.29 and gives 5, so the run is at least as wide as
    // the icon. A zero unit gives infinity or NaN, which the next line catches.
    const float quotient = std::ceil(width / unit);
    // Casting a float outside the range of int is undefined behaviour, hence the test before the
    // cast.
    if (!std::isfinite(quotient) || quotient < 1 || quotient >= 2147483648.0f) return 0;
    return static_cast<int>(quotient);
}

}  // namespace

// The member fontData hides the base's function of the same name, so the call has to be qualified.
UnderLineText::UnderLineText() : fontData(Text::fontData()) {}

void UnderLineText::OnPopulateMesh(engine::MeshBuilder& toFill) {
    if (!font()) return;
    SetDisableFontTextureRebuiltCallback(true);
    std::vector<engine::UIVertex> verts;
    // This must come before the tag parsing: the parser's character indexes are used on verts,
    // which belongs to the processed text and not to the text as written.
    const std::u16string processed = ProcessIcons(textUtf16(), verts);
    for (const auto& tag : tagParser.Parse(processed)) {
        if (tag->GetKind() == TagKind::Underline) AddUnderlineBars(static_cast<UnderlineInfo&>(*tag), verts);
    }
    // The plain layout is kept as the text's cached one; the mesh comes from the processed text.
    const engine::Rect rect = GetRectTransform().GetRect();
    cachedTextGenerator().Populate(textUtf16(), GetGenerationSettings({rect.width, rect.height}));
    EmitLayout(verts, toFill, quadBuffer);
    SetDisableFontTextureRebuiltCallback(false);
}

// Works in three passes: tags become placeholders, overhanging icons are pushed to a new line, and
// the final layout gives the positions. The first two change the text, so positions are read only
// after both. The cached generator is left holding the processed layout.
std::u16string UnderLineText::ProcessIcons(std::u16string text, std::vector<engine::UIVertex>& verts) {
    engine::RectTransform& rectTransform = GetRectTransform();
    const engine::Rect rect = rectTransform.GetRect();
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    const float fontSizeUnits = static_cast<float>(fontSize());
    const engine::TextLayoutSettings settings = GetGenerationSettings({rect.width, rect.height});
    engine::TextLayoutGenerator& generator = cachedTextGenerator();
    // The width of one no-break space in local units, by which an icon's width is divided to get
    // its placeholder count.
    const float unitNb = generator.GetPreferredWidth(noBreakSpace, settings) * unitsPerPixel;
    const float half = fontSizeUnits * 0.5f;
    const engine::Vector2 sizeDelta = rectTransform.GetSizeDelta();
    const engine::Vector2 pivot = rectTransform.GetPivot();
    images.clear();

    // Placeholders: every search starts again at the beginning of the text.
    while (const auto match = iconRegex.FindFirst(text)) {
        InlineImageInfo& icon = images.emplace_back();
        icon.name = engine::ToUtf8(match->groups[1]);
        if (!match->groups[2].empty()) {
            for (const auto& attribute : attributeRegex.FindAll(match->groups[2]))
                icon.SetAttribute(attribute.groups[1], attribute.groups[2]);
        }
        // At font size 20, half is 10, so a width scale of 2 gives an icon 20 units wide.
        icon.size = {icon.widthScale * half, icon.heightScale * half};
        // The tags found before this one are already replaced, so the index counts in the
        // shortened text. A match at character 5 starts at vertex 20, and three placeholders then
        // cover vertices 20 to 31.
        icon.vertexStart = 4 * match->index;
        const int count = PlaceholderCount(icon.size.x, unitNb);
        icon.vertexCount = 4 * count;
        text.replace(static_cast<std::size_t>(match->index), static_cast<std::size_t>(match->length),
                     static_cast<std::size_t>(count), u'\u00A0');
    }

    // Icons that end right of the rectangle start a line of their own.
    generator.Populate(text, settings);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::vector<engine::UIVertex>& laidOut = generator.verts();
        const int n = static_cast<int>(laidOut.size());
        // The third vertex of the last placeholder, whose x stands for the icon's right edge:
        // start 20 and count 12 give 30, in character 7. The minimum keeps the index below the
        // layout's last four vertices when the text was cut short.
        const int k = std::min(images[i].vertexStart + images[i].vertexCount, n - 4) - 2;
        // Negative for an icon without placeholders at the very start of the text, or for a layout
        // of at most one character.
        if (k < 0) continue;
        if (laidOut[static_cast<std::size_t>(k)].position.x * unitsPerPixel > rect.x + rect.width) {
            text.insert(static_cast<std::size_t>(images[i].vertexStart / 4), u"\r\n");
            // The two inserted characters take 8 vertices. This icon moves as well, since the
            // break goes in front of it: a start of 20 becomes 28. Earlier icons keep their
            // places.
            for (std::size_t later = i; later < images.size(); ++later) images[later].vertexStart += 8;
            // The following icons are tested against the new layout, as the break may have moved
            // them too.
            generator.Populate(text, settings);
        }
    }

    // A copy, because OnPopulateMesh fills the same generator again with the plain text before
    // verts is emitted.
    verts = generator.verts();
    const int n = static_cast<int>(verts.size());
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = images.size(); i-- > 0;) {
        InlineImageInfo& icon = images[i];
        // An icon starting in or after the last four vertices has no usable place in the layout
        // and is dropped: with 40 vertices, a start of 36 or more goes.
        if (icon.vertexStart >= n - 4) {
            images.erase(images.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const engine::Vector3 corner = verts[static_cast<std::size_t>(icon.vertexStart)].position;
        // Half the icon's width leads from the corner to its centre. The last term moves the
        // origin from the pivot to the middle: pivot 0 and a sizeDelta of 100 give -50, and a
        // centred pivot gives 0.
        icon.position.x = corner.x * unitsPerPixel + icon.size.x * 0.5f + sizeDelta.x * (pivot.x - 0.5f);
        icon.position.y = corner.y * unitsPerPixel + fontSizeUnits * 0.25f + sizeDelta.y * (pivot.y - 0.5f);
        icon.color = {1, 1, 1, 1};
    }
    // Set even when no icon is left, so that Update still gives back the images of the previous
    // build.
    imagesDirty = true;
    return text;
}

// Walks the third vertex of each character from startIndex to endIndex, and closes a bar when the
// height jumps by more than half the font size or the stretch ends. The bar's bottom reference is
// the lowest of the heights met on its line.
void UnderLineText::AddUnderlineBars(UnderlineInfo& underline, const std::vector<engine::UIVertex>& verts) {
    engine::RectTransform& rectTransform = GetRectTransform();
    const engine::Vector2 sizeDelta = rectTransform.GetSizeDelta();
    const engine::Vector2 pivot = rectTransform.GetPivot();
    const float unitsPerPixel = 1.0f / pixelsPerUnit();
    const float half = static_cast<float>(fontSize()) * 0.5f;
    const int n = static_cast<int>(verts.size());
    const int s = underline.startIndex, e = underline.endIndex;
    // The third vertex of the last character, endIndex included: with s 2 and e 5 the walk visits
    // 10, 14, 18 and 22. A shorter layout ends the walk at its own last character.
    const int limit = std::min(4 * e + 4, n) - 2;
    // A stretch that begins beyond the layout gets no bar.
    if (4 * s + 3 >= n) return;
    auto at = [&](int i) { return verts[static_cast<std::size_t>(i)].position; };

    float startX = at(4 * s + 3).x;
    float refY = at(4 * s + 3).y, lowY = refY;
    for (int i = 4 * s + 2; i <= limit;) {
        const float y = at(i).y;
        const float dy = std::fabs(y - refY);
        if (i != limit && dy <= half) {
            lowY = std::min(lowY, y);
            i += 4;
            continue;
        }
        // The bar ends at this character on its line's last one; else the one before, this one
        // starting a new line.
        const bool newLine = dy > half;
        // On a jump, i already belongs to the next line, so the bar ends one character, or four
        // vertices, earlier.
        const int k = newLine ? i - 4 : i;
        const float endX = at(k).x;
        const float barLow = std::min(lowY, at(k).y);
        const float width = (endX - startX) * unitsPerPixel;
        InlineImageInfo& bar = images.emplace_back();
        bar.size = {width, underline.thickness};
        bar.position.x = startX * unitsPerPixel + width * 0.5f + sizeDelta.x * (pivot.x - 0.5f);
        bar.position.y = barLow * unitsPerPixel - underline.thickness * 0.5f + sizeDelta.y * (pivot.y - 0.5f);
        // The tag's separate alpha replaces the one in its colour, which is why underline is not
        // const.
        underline.color.a = underline.alpha;
        bar.color = underline.color;
        bar.offsetX = underline.offsetX;
        bar.offsetY = underline.offsetY;

        // After a jump the next bar starts at this character's fourth vertex, the same corner the
        // first bar started from.
        startX = at(i + 1).x;
        refY = lowY = at(i + 1).y;
        // The last character opened a new line: its own bar follows.
        if (newLine && i == limit) continue;
        // When the last character is repeated, it is measured against its own height, so its bar
        // closes here and the loop ends.
        i += 4;
    }
}

void UnderLineText::Update() {
    if (!imagesDirty) return;
    imagesDirty = false;
    MakeImages();
}

void UnderLineText::MakeImages() {
    InlineImageProvider& provider = InlineImageProvider::Instance();
    // The objects are gathered before the first one is released, so releasing does not disturb the
    // search through the children.
    std::vector<engine::Ref<engine::SceneObject>> old;
    for (engine::Image* image : GetSceneObject().GetComponentsInChildren<engine::Image>(true))
        old.emplace_back(&image->GetSceneObject());
    for (const auto& object : old) provider.ReleaseImage(InlineImageKind::Image, object.Get());
    // A component on its way out gives its images back, but takes no new ones.
    if (IsDestroyed() || IsBeingDestroyed()) return;

    for (const InlineImageInfo& info : images) {
        engine::SceneObject* object = provider.TakeImage(InlineImageKind::Image, GetWorld());
        auto* image = object->GetComponent<engine::Image>();
        provider.LoadSprite(info.name, image);
        // Parenting comes first, since the scale and anchored position set below are relative to
        // the parent.
        object->GetTransform().SetParent(&GetTransform());
        object->GetTransform().SetLocalScale({1, 1, 1});
        engine::RectTransform& rect = engine::RectTransform::GetOrAdd(*object);
        rect.SetAnchoredPosition({info.position.x + info.offsetX, info.position.y + info.offsetY});
        rect.SetSizeDelta(info.size);
        image->SetColor(info.color);
    }
}

}  // namespace components
