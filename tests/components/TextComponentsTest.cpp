// The game's text components as scripts drive them: inline icons and underline bars, the inline
// image provider, the emoji and no-break-space filters, the width cap and the rich-text
// renderer's text changes. The fixed-metrics font at size 30 advances 15 per character and has
// lines 30 high; at size 20, 10 and 20.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/core/DeviceProfile.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/text/RichTextMeshRenderer.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/LayoutElement.h"
#include "src/components/text/NonBreakingSpaceText.h"
#include "src/components/text/TextSetMaxWidth.h"
#include "src/components/text/UnderLineText.h"
#include "src/components/text/replaceEmoji.h"
#include "tests/support/TestHost.h"

namespace {

using components::UnderLineText;

// An overlay canvas over a 200 x 100 screen, and on it `label`, an UnderLineText 300 x 100
// around its centre at font size 30, so its rectangle spans x -150..150 and y -50..50.
class TextComponents : public testing::Test {
protected:
    // The world, render system and Lua state are set up before the canvas and label, and the Lua
    // helpers come last. They look up the global `label` only when called, so a test can rely on
    // them as soon as the constructor has finished.
    TextComponents() {
        engine::EngineComponents::Register();
        engine::Screen::SetResolution(200, 100);
        engine::RenderSystem::Install(host.World());
        host.StartLua();
        canvas = host.World().CreateObject("ui")->AddComponent<engine::Canvas>();
        label = Add<UnderLineText>("label");
        label->GetRectTransform().SetSizeDelta({300, 100});
        label->SetFont(font30);
        label->SetFontSize(30);
        SetGlobal("label", label);
        // `images()` turns the label's children into one line for comparison: position, size and
        // colour of each, joined by " | ". A label with no children gives an empty string, which
        // the cases use for "no image". Child indices start at 0, whereas the Lua table fills from
        // 1. A child without an Image component would raise a Lua error.
        host.RunLua(R"(
            function images()
                local out = {}
                for i = 0, label.transform.childCount - 1 do
                    local image = label.transform:GetChild(i):GetComponent("Image")
                    local r, c = image.rectTransform, image.color
                    out[#out + 1] = string.format("%g,%g %gx%g %g,%g,%g,%g", r.anchoredPosition.x,
                        r.anchoredPosition.y, r.sizeDelta.x, r.sizeDelta.y, c.r, c.g, c.b, c.a)
                end
                return table.concat(out, " | ")
            end
            function show(text)
                label.text = text
                return images()
            end
        )");
    }
    // The resolution is shared by the whole process, so the 200 x 100 set in the constructor must
    // not reach the next test.
    ~TextComponents() override { engine::Screen::Reset(); }

    template <class T>
    T* Add(const std::string& name) {
        return host.World().CreateObject(name, &canvas->GetTransform())->AddComponent<T>();
    }
    template <class T>
    void SetGlobal(const std::string& name, const T& value) {
        // The chunk returns a Lua function that assigns its argument to the global, and calling it
        // from C++ carries the value across the binding. The name is pasted into the source, so it
        // must be a valid Lua identifier.
        host.RunLua("return function(v) " + name + " = v end").at(0).As<lua::Function>().Call(value);
    }
    // The mesh is built at the end of a frame, the images made at the next frame's update.
    std::string Show(const std::string& text) {
        // The level-two long bracket lets quotes, tags and newlines through without escapes. The
        // text must not contain "]==]", and Lua would drop a newline at its very start.
        host.RunLua("label.text = [==[" + text + "]==]");
        host.Step(1.0f / 60, 2);
        return host.Eval<std::string>("images()");
    }

    testsupport::TestHost host;
    std::shared_ptr<engine::Font> font30 = std::make_shared<engine::Font>("fixed", 30);
    std::shared_ptr<engine::Font> font20 = std::make_shared<engine::Font>("fixed", 20);
    engine::Canvas* canvas;
    UnderLineText* label;
};

// A plain icon is 15 x 15. The first character starts at x -150 and the first line's top is y 50,
// so its centre is (-150 + 7.5, 50 + 7.5) = (-142.5, 57.5). Doubling the width and shifting by 3
// gives x -150 + 15 + 3 = -132, and y moves only by the shift, 57.5 - 4 = 53.5. A bar hangs below
// its line: the first line ends at y 20, so a bar 1 thick is centred at 19.5, and one 2 thick
// shifted up by 2 at 20 - 1 + 2 = 21.
TEST_F(TextComponents, IconsAndBarsLandWhereTheLayoutPutsTheirCharacters) {
    // Twenty characters fill the 300 width exactly, so the icon after them moves down one line,
    // from 57.5 to 27.5, even with overflow on. Three lines of 30 fit in the height of 100 and a
    // fourth would need 120, which is why the icon behind "d" vanishes. In the wrapped underline
    // the first bar includes the space: 11 x 15 = 165, centred at -150 + 82.5 = -67.5. The second
    // covers twelve characters, 180 wide.
    const struct {
        const char* name;
        const char* setup;
        const char* text;
        const char* images;
    } cases[] = {
        {"an icon", "", "<icon name=coin/>", "-142.5,57.5 15x15 1,1,1,1"},
        {"an icon scaled and shifted", "", "<icon name=coin w=2 h=2 x=3 y=-4/>", "-132,53.5 30x30 1,1,1,1"},
        {"two icons, the second counted after the first became a placeholder", "",
         "a<icon name=x/>b<icon name=y/>", "-127.5,57.5 15x15 1,1,1,1 | -97.5,57.5 15x15 1,1,1,1"},
        {"an icon past the right edge starts a line, and so do the ones after it",
         "label.horizontalOverflow = HorizontalWrapMode.Overflow",
         "aaaaaaaaaaaaaaaaaaaa<icon name=x/>b<icon name=y/>",
         "-142.5,27.5 15x15 1,1,1,1 | -112.5,27.5 15x15 1,1,1,1"},
        {"an emoji before an icon counts two code units", "", "\U0001F600<icon name=coin/>",
         "-127.5,57.5 15x15 1,1,1,1"},
        {"an icon without width sits at the next character", "", "<icon name=coin w=0/>ab",
         "-150,57.5 0x15 1,1,1,1"},
        {"an icon in cut-off text is dropped", "", "a\nb\nc\nd<icon name=coin/>", ""},
        {"an underline that wraps has a bar per line", "",
         "<material=underline>aaaaaaaaaa bbbbbbbbbbbb</material>", "-67.5,19.5 165x1 1,1,1,1 | -60,-10.5 180x1 1,1,1,1"},
        {"a one-character underline", "", "<material=underline>a</material>", "-142.5,19.5 15x1 1,1,1,1"},
        {"an underline's colour, alpha, thickness and shift", "",
         "<material=underline c=#FF0000 a=0.5 h=2 x=1 y=2>a</material>", "-141.5,21 15x2 1,0,0,0.5"},
        {"another material", "", "<material=bold>a</material>", ""},
        {"a material name starting with #", "", "<material=#ff>a</material>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one label, so wrapping is put back first and a case's own setup, run
        // after it, can override it. Without this the overflow case would change the ones that
        // follow.
        host.RunLua("label.horizontalOverflow = HorizontalWrapMode.Wrap " + std::string(c.setup));
        EXPECT_EQ(Show(c.text), c.images);
    }
}

// A zero-width icon still gets an entry in `images`, but with an empty vertex range, so no
// character's vertices are taken out of the mesh for it.
TEST_F(TextComponents, AnIconWithoutWidthIsPlacedButNotCut) {
    Show("<icon name=coin w=0/>ab");
    ASSERT_EQ(label->images.size(), 1u);
    EXPECT_EQ(label->images[0].vertexCount, 0);
    EXPECT_EQ(label->images[0].vertexStart, 0);
    EXPECT_EQ(label->text(), "<icon name=coin w=0/>ab") << "the element's own text keeps its tags";
}

TEST_F(TextComponents, TheMeshIsTheProcessedLayoutScaledAndSnapped) {
    canvas->SetScaleFactor(2);
    // The offsets put the text off the pixel grid on purpose. The screen's centre is (100, 50), so
    // at scale 2 the reference corner lands at x (-150 + 0.25) x 2 + 100 = -199.5 and y (50 + 0.4)
    // x 2 + 50 = 150.8.
    label->GetRectTransform().SetAnchoredPosition({0.25f, 0.4f});
    Show("a<icon name=x/>b");
    engine::TextLayoutGenerator expected;
    const engine::Rect rect = label->GetRectTransform().GetRect();
    // The icon tag is laid out as a single no-break space, so the expected text has three
    // characters.
    expected.Populate(u"a\u00A0b", label->GetGenerationSettings({rect.width, rect.height}));
    const auto& mesh = label->GetMesh();
    // The mesh has four vertices fewer than the layout. The loop below matches the two index by
    // index from the start, so the ones left out are the last four and the icon's place in the
    // middle keeps its vertices.
    ASSERT_EQ(mesh.size(), expected.verts().size() - 4);
    // The upper-left reference (-150, 50) lies at screen (-199.5, 150.8), snapped to (-200, 151):
    // in local units a move of (-0.25, 0.1).
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        // The layout works in screen pixels at scale 2, so its positions are halved before the
        // snapping move, which is already in local units, is added.
        EXPECT_NEAR(mesh[i].position.x, expected.verts()[i].position.x / 2 - 0.25f, 1e-4) << i;
        EXPECT_NEAR(mesh[i].position.y, expected.verts()[i].position.y / 2 + 0.1f, 1e-4) << i;
    }
    // The source text is 1 + 14 + 1 = 16 characters with the tag counted in full, against three in
    // the processed text. Code that reads the cached generator after a rebuild therefore sees
    // indices into the tagged text.
    EXPECT_EQ(label->cachedTextGenerator().characterCount(), 16) << "the unprocessed text was laid out last";
}

// With the font gone, a new text with two icons changes neither the images nor the mesh: the
// single icon and the vertex count of the last build stay.
TEST_F(TextComponents, WithoutAFontNothingIsRebuilt) {
    EXPECT_EQ(Show("<icon name=a/>"), "-142.5,57.5 15x15 1,1,1,1");
    const std::size_t quads = label->GetMesh().size();
    host.RunLua("label.font = nil");
    EXPECT_EQ(Show("<icon name=a/><icon name=b/>ab"), "-142.5,57.5 15x15 1,1,1,1");
    EXPECT_EQ(label->GetMesh().size(), quads);
}

// Ownership rule for children: a rebuild releases whatever image objects sit under the element,
// including one a script parented there itself. Scripts can't keep their own images under such a
// label across text changes.
TEST_F(TextComponents, EveryImageUnderTheElementIsReleasedAfterARebuild) {
    Show("<icon name=a/>");
    host.RunLua(R"(
        mine = SceneObject.New("mine")
        mine:AddComponent("Image")
        mine.transform:SetParent(label.transform)
    )");
    // Parenting an object doesn't dirty the text, so after two frames the icon and `mine` are both
    // still there. Only the text change below triggers the release.
    host.Step(1.0f / 60, 2);
    EXPECT_EQ(host.Eval<int>("label.transform.childCount"), 2) << "no rebuild, nothing released";
    EXPECT_EQ(Show("plain"), "");
    EXPECT_TRUE(host.Eval<bool>("label.transform:Find('mine') == nil"));
}

// No frame is stepped anywhere in this test, so what it checks has to hold as soon as each call
// returns, the destruction on release included.
TEST_F(TextComponents, TheProviderMakesUIImagesAndDestroysThemAtOnce) {
    host.RunLua(R"(
        provider = InlineImageProvider.Instance
        same = provider == InlineImageProvider.Instance
        made = provider:TakeImage(InlineImageKind.Image)
        image = made:GetComponent("Image")
        provider:LoadSprite("coin", image)
    )");
    EXPECT_TRUE(host.Eval<bool>("same"));
    EXPECT_EQ(host.Eval<int>("made.layer"), 5) << "the layer named UI";
    EXPECT_FALSE(host.Eval<bool>("image.raycastTarget"));
    EXPECT_TRUE(host.Eval<bool>("image.sprite == nil"));
    EXPECT_TRUE(host.Eval<bool>("made.transform.parent == nil"));
    // The count is taken before the call with an unsupported kind, to show that it returns nil
    // without leaving a stray object in the world.
    const std::size_t objects = host.World().ObjectCount();
    EXPECT_TRUE(host.Eval<bool>("provider:TakeImage(1) == nil"));
    EXPECT_EQ(host.World().ObjectCount(), objects);
    host.RunLua(R"(
        made.transform:SetParent(label.transform)
        provider:ReleaseImage(InlineImageKind.Image, made)
    )");
    EXPECT_EQ(host.Eval<int>("label.transform.childCount"), 0);
    EXPECT_TRUE(host.Eval<bool>("label.transform:Find('Image') == nil"));
}

TEST_F(TextComponents, EmojiAndSymbolsLeaveTheInputField) {
    engine::SceneObject& object = *host.World().CreateObject("input");
    SetGlobal("input", object.AddComponent<engine::InputField>());
    object.AddComponent<components::replaceEmoji>();
    host.Step();
    // The last two symbols pin an edge of the filtered set: U+2B55 is removed while its neighbour
    // U+2B56 stays.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"a\U0001F600b", "ab"},
        {"\u2600x\u2714\u2B55", "x"},
        {"\u00A9\u25A0\u2B56", "\u00A9\u25A0\u2B56"},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        host.RunLua(std::string("input.text = '") + c.typed + "'");
        EXPECT_EQ(host.Eval<std::string>("input.text"), c.kept);
    }
    // The filter runs first and sets the text from inside the event; the script's listener hears
    // the trimmed text from that inner event, then the typed one.
    host.RunLua(R"(
        heard = {}
        input.onValueChanged = input.onValueChanged + function(v) heard[#heard + 1] = v end
        input.text = 'x\u{2714}'
    )");
    // A listener that keeps the last value it heard ends up with the typed text, not with what the
    // field holds.
    EXPECT_EQ(host.Eval<std::string>("table.concat(heard, ' ')"), "x x\u2714");
}

// The text is read back without a step, so the replacement happens while the text is being set. It
// works on the raw string, so spaces inside tags change too, and tag parsing has to accept U+00A0
// as a separator. Tabs and newlines are left alone.
TEST_F(TextComponents, SpacesBecomeNoBreakSpaces) {
    auto* text = Add<engine::Text>("words");
    text->GetSceneObject().AddComponent<components::NonBreakingSpaceText>();
    SetGlobal("words", text);
    const struct {
        const char* set;
        const char* kept;
    } cases[] = {
        {"a b", "a\u00A0b"},
        {"a\tb\nc", "a\tb\nc"},
        {"<material=underline h=2>a b</material>", "<material=underline\u00A0h=2>a\u00A0b</material>"},
    };
    for (const auto& c : cases) {
        host.RunLua(std::string("words.text = [==[") + c.set + "]==]");
        EXPECT_EQ(host.Eval<std::string>("words.text"), c.kept);
    }
    text->GetSceneObject().RemoveComponent(*text->GetSceneObject().GetComponent<components::NonBreakingSpaceText>());
    host.RunLua("words.text = 'c d'");
    EXPECT_EQ(host.Eval<std::string>("words.text"), "c d") << "destroyed, it unregistered";
}

// At 10 per character, 28 give 280 and 30 give 300. Neither exceeds the cap, so the layout element
// is off and the text keeps its natural width; 32 give 320 and are held to 300. A cap of 0 leaves
// the preferred width at -1. NaN is written as the preferred width, yet the element stays off, as
// comparisons with NaN are false.
TEST_F(TextComponents, TheWidthCapIsDecidedOnceAfterTheFirstFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float maxwidth;
        int characters;  // 10 wide each
        bool enabled;
        float width;
        float preferred;
    } cases[] = {
        {"narrower", 300, 28, false, 280, 300},    {"as wide", 300, 30, false, 300, 300},
        {"wider", 300, 32, true, 300, 300},        {"switched off", 0, 32, false, 320, -1},
        {"not a number", nan, 32, false, 320, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = *host.World().CreateObject(c.name, &canvas->GetTransform());
        auto* text = object.AddComponent<engine::Text>();
        text->SetFont(font20);
        text->SetFontSize(20);
        auto* element = object.AddComponent<engine::LayoutElement>();
        object.AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        object.AddComponent<components::TextSetMaxWidth>()->maxwidth = c.maxwidth;
        SetGlobal("capped", text);
        // The long or short text has to be in place before the first step, because the decision
        // uses the width at that time.
        host.RunLua("capped.text = string.rep('a', " + std::to_string(c.characters) + ")");
        host.Step(1.0f / 60, 2);
        EXPECT_EQ(element->IsEnabled(), c.enabled);
        EXPECT_EQ(text->GetRectTransform().GetRect().width, c.width);
        // NaN is unequal to itself, so an equality check would fail even on the right result.
        if (std::isnan(c.preferred)) EXPECT_TRUE(std::isnan(element->preferredWidth()));
        else EXPECT_EQ(element->preferredWidth(), c.preferred);
        // 40 characters are 400 wide, past the cap of 300, yet an element that was off stays off.
        host.RunLua("capped.text = string.rep('a', 40)");
        host.Step(1.0f / 60, 2);
        EXPECT_EQ(element->IsEnabled(), c.enabled) << "decided once";
    }
}

TEST_F(TextComponents, RichTextRendererTextChanges) {
    engine::SceneObject& object = *host.World().CreateObject("rich");
    SetGlobal("rich", object.AddComponent<engine::RichTextMeshRenderer>());
    host.RunLua(R"(
        rich.text = "y"
        before = rich.rebuildCount
        rich:PrependText("x")
    )");
    EXPECT_EQ(host.Eval<std::string>("rich.text"), "xy");
    // Prepending counts as one text change and costs one rebuild, not one for each part joined.
    EXPECT_EQ(host.Eval<int>("rich.rebuildCount - before"), 1);
    host.RunLua("rich:PrependText(nil)");
    EXPECT_EQ(host.Eval<std::string>("rich.text"), "xy");

    engine::DeviceProfile turkish;
    turkish.Set("culture", "tr-TR");
    engine::DeviceProfile::SetCurrent(turkish);
    host.RunLua("rich:SetUpperText('istanbul')");
    // The culture is read when SetUpperText runs, so resetting here doesn't alter the text already
    // stored. The reset comes before the checks so that the Turkish profile, which turns "i" into
    // U+0130, doesn't leak into the second call.
    engine::DeviceProfile::ResetCurrent();
    EXPECT_EQ(host.Eval<std::string>("rich.text"), "\u0130STANBUL");
    host.RunLua("rich:SetUpperText('istanbul')");
    EXPECT_EQ(host.Eval<std::string>("rich.text"), "ISTANBUL");
}

}  // namespace
