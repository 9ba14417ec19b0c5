// AnimationClip2DPlay over stepped frame times, from a scene with its clips as assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/components/motion/AnimationClip2DPlay.h"
#include "tests/components/motion/AnimationFixture.h"

namespace {

using components::AnimationClip2DPlay;

// Steps an AnimationClip2DPlay through chosen frame times and checks by name which sprite its
// renderer shows. Make writes the clips as assets, loads one object with renderer and player, and
// hands back the player; the tests then step the host or call Play and ask SpriteOn for the
// result. Sprite "init" belongs to neither clip, so seeing it means that the player has set no
// frame or has put the first sprite back.
class SpriteFrames : public motiontest::AnimationFixture {
protected:
    // A player on "P" with clips "a" (frames f0..f<count-1>) and "b" (f3), the renderer showing "init".
    AnimationClip2DPlay& Make(int frames, float frameDelay, float firstDelay, bool loop, float loopDelay, int index = 0) {
        // A new path each time: an asset path names one object for the whole run.
        static int made = 0;
        const std::string a = "clips/a" + std::to_string(++made) + ".json";
        std::string list;
        for (int i = 0; i < frames; ++i) list += (i ? ", " : "") + Sprite("f" + std::to_string(i));
        WriteAsset(a, R"({"type": "AnimationClip2D", "fields": {"frames": [)" + list +
                                       "], \"frameDelayTime\": " + std::to_string(frameDelay) +
                                       ", \"firstDelayTime\": " + std::to_string(firstDelay) +
                                       ", \"loop\": " + (loop ? "true" : "false") +
                                       ", \"loopDelayTime\": " + std::to_string(loopDelay) + "}}");
        // This path is used again on later calls, unlike that of clip a, which is fine as the
        // content is the same each time.
        WriteAsset("clips/b.json", R"({"type": "AnimationClip2D", "fields": {"frames": [)" + Sprite("f3") + "]}}");
        LoadObjects(R"({"name": "P", "components": [
            {"type": "SpriteRenderer", "id": "r", "fields": {"sprite": )" + Sprite("init") + R"(}},
            {"type": "AnimationClip2DPlay", "fields": {"spriteRenderer": "r", "nowPlayAnimation": )" +
                    std::to_string(index) + R"(,
               "animations": [{"asset": ")" + a + R"("}, {"asset": "clips/b.json"}]}}]})");
        // The reference lasts as long as "P" does; the table test destroys "P" before it makes the
        // next player.
        return Component<AnimationClip2DPlay>("P");
    }
};

TEST_F(SpriteFrames, FramesFollowTheClipTimes) {
    struct Case {
        const char* name;
        int frames;
        float frameDelay, firstDelay;
        bool loop;
        float loopDelay;
        float step;
        std::vector<const char*> shown;  // after each step
        bool playing;                    // after the last step
        bool resetToInit = false;        // put "init" back after each step, to see frame 0 set again
    };
    // A looping clip shows frame 0 for 0.5 s of loop delay plus 0.25 s of frame delay, three steps
    // of 0.25 s: f0 after steps 2, 3 and 4, then f1. In the delayed case the 0.15 s end within the
    // second step, which still shows "init"; f1 follows one frame delay later and frame 0 is not
    // set on the way.
    const Case cases[] = {
        {"three frames at 0.1 s", 3, 0.1f, 0, false, 1, 0.1f, {"f1", "f2", "f2"}, false},
        {"first delay, overshoot not carried", 3, 0.1f, 0.15f, false, 1, 0.1f, {"init", "init", "f1", "f2"}, true},
        {"loop: frame 0 for loop delay plus a frame", 2, 0.25f, 0, true, 0.5f, 0.25f,
         {"f1", "f0", "f0", "f0", "f1", "f0"}, true},
        {"one-frame loop sets frame 0 each pass", 1, 0.25f, 0, true, 0.5f, 0.25f,
         {"f0", "init", "init", "f0", "init", "init", "f0"}, true, true},
        {"1 s frames step once per frame", 4, 0.1f, 0, false, 1, 1.0f, {"f1", "f2", "f3", "f3"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the first pass Find gives nil, so the table is empty and the loop body does not run.
        host.RunLua("for _, o in ipairs({SceneObject.Find('P')}) do Object.DestroyImmediate(o) end");
        AnimationClip2DPlay& player = Make(c.frames, c.frameDelay, c.firstDelay, c.loop, c.loopDelay);
        auto& renderer = Component<engine::SpriteRenderer>("P");
        const auto init = renderer.GetSprite();
        EXPECT_EQ(SpriteOn("P"), "init") << "frame 0 is not shown at the start";
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            host.Step(c.step);
            EXPECT_EQ(SpriteOn("P"), c.shown[i]) << "after step " << i + 1;
            // Done after the check, so that the next f0 proves a new write. Without it a one-frame
            // clip would show f0 after each step and hide the three steps between passes.
            if (c.resetToInit) renderer.SetSprite(init);
        }
        EXPECT_EQ(player.play, c.playing);
    }
}

TEST_F(SpriteFrames, PlayPicksStopsOrIdles) {
    AnimationClip2DPlay& player = Make(3, 0.25f, 0, true, 1);
    host.Step(0.25f);
    EXPECT_EQ(SpriteOn("P"), "f1");

    player.Play(-1);
    EXPECT_EQ(SpriteOn("P"), "init") << "a negative index puts back the sprite of creation";
    EXPECT_FALSE(player.play);
    // One second is four frame delays of clip a, enough to show a player that had gone on.
    host.Step(0.25f, 4);
    EXPECT_EQ(SpriteOn("P"), "init");

    // There are two clips, so 5 names none; the index is kept as given and not clamped.
    player.Play(5);
    EXPECT_TRUE(player.play) << "past the end still plays";
    EXPECT_EQ(player.GetNowPlayAnimation(), 5);
    host.Step(0.25f, 4);
    EXPECT_EQ(SpriteOn("P"), "init") << "but never changes the sprite";

    // A valid index makes the player work again after the one past the end.
    player.Play(1);
    EXPECT_EQ(player.GetNowPlayAnimation(), 1);
    host.Step(0.1f);
    EXPECT_EQ(SpriteOn("P"), "f3") << "clip b: its only frame, looping";
}

// With -1 stored, the sprite is cleared before the player captures the one to put back. "init" is
// therefore lost, and a later Play(-1) brings back none.
TEST_F(SpriteFrames, StoredNegativeIndexClearsTheSpriteAtCreation) {
    AnimationClip2DPlay& player = Make(3, 0.25f, 0, true, 1, -1);
    EXPECT_EQ(SpriteOn("P"), "none");
    EXPECT_FALSE(player.play);
    player.Play(-1);
    EXPECT_EQ(SpriteOn("P"), "none") << "the captured sprite is none";
}

TEST_F(SpriteFrames, IncompleteDataDoesNothing) {
    WriteAsset("clips/empty.json", R"({"type": "AnimationClip2D", "fields": {"frames": [], "loopDelayTime": 0}})");
    // Four players that lack something: a clip list, the clip in the list, frames in the clip, and
    // a renderer. The first three share one renderer, so a write by any of them would replace
    // "init".
    LoadObjects(R"({"name": "Q", "components": [
        {"type": "SpriteRenderer", "id": "r", "fields": {"sprite": )" + Sprite("init") + R"(}},
        {"type": "AnimationClip2DPlay", "id": "none", "fields": {"spriteRenderer": "r"}},
        {"type": "AnimationClip2DPlay", "id": "gap", "fields": {"spriteRenderer": "r", "animations": [null]}},
        {"type": "AnimationClip2DPlay", "id": "empty", "fields": {"spriteRenderer": "r",
           "animations": [{"asset": "clips/empty.json"}]}},
        {"type": "AnimationClip2DPlay", "id": "alone"}]})");
    host.Step(0.25f, 8);
    EXPECT_EQ(SpriteOn("Q"), "init");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
