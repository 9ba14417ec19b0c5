// The font texture tracker as scripts meet it: a text using the font "Title" (size 32, so a glyph
// at size 128 takes a 64 x 128 cell and eight fit the first 256 x 256 texture) is redrawn once
// per frame in which the font's texture grew, with one console line giving the new size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/text/TextFontRegistry.h"
#include "src/components/text/DynamicFontTextureRebuildTracker.h"
#include "src/components/text/TextComponents.h"
#include "tests/support/TestHost.h"

namespace {

using components::DynamicFontTextureRebuildTracker;
using engine::LogLevel;

class FontTextureTracker : public testing::Test {
protected:
    FontTextureTracker() {
        // The registrations come before the script's AddComponent call, which finds the tracker by
        // name.
        engine::EngineComponents::Register();
        components::RegisterTextComponents();
        engine::RenderSystem::Install(host.World());
        host.StartLua();
        auto* canvas = host.World().CreateObject("ui")->AddComponent<engine::Canvas>();
        // This is the only text in the scene and it uses Title, so its rebuild count shows redraws
        // for Title and none for Body.
        label = host.World().CreateObject("label", &canvas->GetTransform())->AddComponent<engine::Text>();
        label->SetFont(title);
        label->SetText("Hello");
        Set("title", title);
        Set("body", body);
        // The characters start at code 33, so a larger count asks for all the glyphs of a smaller
        // one plus new ones, and repeating a count adds nothing. With 64 x 128 cells, 512 x 256
        // holds 16 glyphs, 512 x 512 holds 32 and 1024 x 512 holds 64, which is why 17, 33 and 65
        // are the next counts that force growth.
        host.RunLua(R"(
            function tracker(name)
                return SceneObject.New(name):AddComponent("DynamicFontTextureRebuildTracker")
            end
            -- The first `count` printable characters at size 128: 9 take a 512 x 256 texture,
            -- 17 a 512 x 512 one, 33 1024 x 512 and 65 1024 x 1024.
            function grow(font, count)
                local chars = {}
                for i = 1, count do chars[i] = string.char(32 + i) end
                font:RequestGlyphs(table.concat(chars), 128)
            end
        )");
    }
    // One test sets this static switch. Clearing it here restores it for later tests even when
    // that test stops at a failed assertion.
    ~FontTextureTracker() override { engine::TextFontRegistry::SetRebuildForFontRemoved(false); }

    template <class T>
    void Set(const std::string& name, const T& value) {
        // The chunk returns a setter function, which is then called with the native value. That
        // way the value reaches the global as an object, without having to be written as Lua text.
        host.RunLua("return function(v) " + name + " = v end").at(0).As<lua::Function>().Call(value);
    }
    // The tracker's own lines of a level, in order.
    std::vector<std::string> Lines(LogLevel level = LogLevel::Info) {
        std::vector<std::string> lines;
        for (const std::string& line : host.Console().Texts(level))
            if (line.starts_with("Texture of dynamic font") || line.starts_with("Get RebuildForFont") ||
                line.find("DynamicFontTextureRebuildTracker") != std::string::npos || line.starts_with("You need"))
                lines.push_back(line);
        // Each call starts the console afresh, so the next one returns only newer lines. Tests
        // also call Lines() and ignore the result, just to drop what came before.
        host.Console().Clear();
        return lines;
    }

    testsupport::TestHost host;
    // The fonts are made in member initializers, which run before the constructor body, so SetFont
    // and Set already have them there.
    std::shared_ptr<engine::Font> title = std::make_shared<engine::Font>("Title", 32);
    std::shared_ptr<engine::Font> body = std::make_shared<engine::Font>("Body", 32);
    engine::Text* label;
};

TEST_F(FontTextureTracker, OneRedrawAndOneLinePerFrame) {
    host.RunLua("first = tracker('first')");
    host.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Get RebuildForFont method is: void RebuildForFont(Font)"}));
    const int built = label->GetRebuildCount();

    // Title grows three times within one frame, to 512x256, 512x512 and 1024x512, and the repeated
    // 9 adds no glyph. The single line carries only the last size, and the label is rebuilt once.
    host.RunLua("grow(title, 9) grow(title, 9) grow(title, 17) grow(title, 33)");
    host.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Texture of dynamic font \"Title\" is enlarged to 1024x512."}));
    EXPECT_EQ(label->GetRebuildCount(), built + 1);
    host.Step();
    EXPECT_TRUE(Lines().empty()) << "the rebuild was passed on";
    EXPECT_EQ(label->GetRebuildCount(), built + 1);

    // Title was seen first, so it comes first although Body grew first in this frame.
    host.RunLua("grow(body, 9) grow(title, 65)");
    host.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Texture of dynamic font \"Title\" is enlarged to 1024x1024.",
                                                 "Texture of dynamic font \"Body\" is enlarged to 512x256."}));
    // Two fonts grew but the count rises by one, because no text uses Body.
    EXPECT_EQ(label->GetRebuildCount(), built + 2);
}

TEST_F(FontTextureTracker, OnlyOneTrackerAtATime) {
    host.RunLua("first = tracker('first')");
    host.Step();
    auto* first = DynamicFontTextureRebuildTracker::instance.Get();
    ASSERT_NE(first, nullptr);
    Lines();

    host.RunLua("second = tracker('second')");
    // The error is there before any frame runs, so the second tracker is refused as it is added.
    // Its whole scene object is gone after the next step.
    EXPECT_EQ(Lines(LogLevel::Error),
              (std::vector<std::string>{"There is only one DynamicFontTextureRebuildTracker instance allowed!"}));
    host.Step();
    EXPECT_TRUE(host.Eval<bool>("SceneObject.Find('second') == nil"));
    EXPECT_EQ(DynamicFontTextureRebuildTracker::instance.Get(), first);

    // The first tracker has to be gone before the third is added, hence the step between them;
    // otherwise the third would be refused like the second.
    host.RunLua("Object.Destroy(first.sceneObject)");
    host.Step();
    Lines();
    host.RunLua("third = tracker('third')");
    host.Step();
    EXPECT_EQ(Lines(LogLevel::Error), std::vector<std::string>{});
    ASSERT_NE(DynamicFontTextureRebuildTracker::instance.Get(), nullptr);
    EXPECT_EQ(DynamicFontTextureRebuildTracker::instance->GetSceneObject().GetName(), "third");
    Lines();
    // A listener left behind by the first tracker would write a second line for this growth, so
    // the exact match also shows that it was removed.
    host.RunLua("grow(title, 9)");
    host.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Texture of dynamic font \"Title\" is enlarged to 512x256."}))
        << "only the live tracker listens";
}

TEST_F(FontTextureTracker, WithoutTheRebuildOperationOnlyRecords) {
    // The switch is set before the tracker exists because the tracker looks the operation up when
    // it starts: the name in its first line is then empty.
    engine::TextFontRegistry::SetRebuildForFontRemoved(true);
    host.RunLua("first = tracker('first')");
    host.Step();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Get RebuildForFont method is: "}));
    const int built = label->GetRebuildCount();
    host.RunLua("grow(title, 9)");
    host.Step(1.0f / 60, 2);
    EXPECT_TRUE(Lines().empty());
    // The texture did grow, yet the label is not redrawn, so the redraws in the other tests come
    // from the operation that is missing here. The growth is still recorded in the tracker's font
    // list.
    EXPECT_EQ(label->GetRebuildCount(), built);
    auto* tracker = DynamicFontTextureRebuildTracker::instance.Get();
    ASSERT_NE(tracker, nullptr);
    ASSERT_EQ(tracker->fonts.size(), 1u);
    EXPECT_EQ(tracker->fonts[0].Font(), title.get());
}

TEST_F(FontTextureTracker, NoFontAndDestroyedFontsAreNotRebuilt) {
    host.RunLua("first = tracker('first')");
    host.Step();
    Lines();
    auto* tracker = DynamicFontTextureRebuildTracker::instance.Get();
    ASSERT_NE(tracker, nullptr);

    // A null font brings a warning, not a crash, and leaves nothing pending for the next frame.
    engine::Font::NotifyTextureRebuilt(nullptr);
    EXPECT_EQ(Lines(LogLevel::Warning), (std::vector<std::string>{"You need a actual font to validate!"}));
    ASSERT_EQ(tracker->fonts.size(), 1u);
    EXPECT_FALSE(tracker->fonts[0].pending);

    // The growth is reported while Body is alive, and the font is destroyed before the step that
    // would pass it on. Its entry therefore keeps pending set, but NeedsRebuild is false, so no
    // line is written.
    host.RunLua("grow(body, 9) Object.Destroy(body)");
    host.Step();
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(tracker->fonts.size(), 2u);
    EXPECT_TRUE(tracker->fonts[1].pending) << "a destroyed font stays pending";
    EXPECT_FALSE(tracker->fonts[1].NeedsRebuild());
}

}  // namespace
