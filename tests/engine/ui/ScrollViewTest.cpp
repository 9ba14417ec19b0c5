#include "platform/engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/ui/UIFixture.h"

namespace {

using engine::PointerEventData;
using engine::ScrollView;
using engine::Vector2;

// A 100 x 100 viewport at the screen's lower-left corner over a content of `content` size whose
// lower-left corner starts at the viewport's.
class ScrollViewTest : public enginetest::UIFixture {
protected:
    ScrollView* Make(Vector2 content, bool horizontal, bool vertical) {
        engine::Canvas* canvas = AddCanvas("ui");
        engine::Graphic* view = AddGraphic("view", canvas->GetTransform(), {0, 0, 100, 100}, enginetest::kRed);
        engine::Graphic* area = AddGraphic("content", view->GetTransform(), {0, 0, content.x, content.y}, enginetest::kRed);
        scroll = view->GetSceneObject().AddComponent<ScrollView>();
        scroll->content = &area->GetRectTransform();
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        contentRect = &area->GetRectTransform();
        return scroll;
    }
    static PointerEventData Step(Vector2 at, Vector2 delta) {
        PointerEventData data;
        data.position = at;
        data.delta = delta;
        return data;
    }
    Vector2 ContentAt() const { return contentRect->GetAnchoredPosition(); }

    ScrollView* scroll = nullptr;
    engine::RectTransform* contentRect = nullptr;
};

TEST_F(ScrollViewTest, MovementStaysWithinTheContent) {
    Make({300, 200}, true, true);
    scroll->MoveContent({-50, -30});
    EXPECT_EQ(ContentAt(), (Vector2{-50, -30}));
    scroll->MoveContent({-500, -500});
    EXPECT_EQ(ContentAt(), (Vector2{-200, -100}));
    EXPECT_EQ(scroll->GetNormalizedPosition(), (Vector2{1, 1}));
    scroll->MoveContent({500, 5});
    EXPECT_EQ(ContentAt(), (Vector2{0, -95}));
}

TEST_F(ScrollViewTest, SmallerContentStaysInsideAndSwitchedOffAxesStayPut) {
    Make({50, 300}, true, false);
    scroll->MoveContent({30, -40});
    EXPECT_EQ(ContentAt(), (Vector2{30, 0}));
    scroll->MoveContent({40, 0});
    EXPECT_EQ(ContentAt(), (Vector2{50, 0}));
    EXPECT_EQ(scroll->GetNormalizedPosition(), (Vector2{0, 0}));
}

TEST_F(ScrollViewTest, NormalisedPositionRunsOverTheWayTheContentCanMove) {
    Make({300, 500}, true, true);
    EXPECT_EQ(scroll->GetNormalizedPosition(), (Vector2{0, 0}));
    scroll->SetNormalizedPosition({0.5f, 1});
    EXPECT_EQ(ContentAt(), (Vector2{-100, -400}));
    scroll->SetNormalizedPosition({2, -1});
    EXPECT_EQ(ContentAt(), (Vector2{-200, 0}));
}

TEST_F(ScrollViewTest, DragMovesByThePointersMovement) {
    Make({300, 300}, true, true);
    auto begin = Step({50, 50}, {0, 0});
    scroll->OnBeginDrag(begin);
    auto step = Step({40, 45}, {-10, -5});
    scroll->OnDrag(step);
    EXPECT_EQ(ContentAt(), (Vector2{-10, -5}));
    scroll->OnEndDrag(step);
    scroll->OnDrag(step);  // no drag under way
    EXPECT_EQ(ContentAt(), (Vector2{-10, -5}));
}

TEST_F(ScrollViewTest, DisabledIgnoresDragsAndTakesThemUpWhenEnabledAgain) {
    Make({300, 300}, true, true);
    auto begin = Step({50, 50}, {0, 0});
    auto step = Step({40, 50}, {-10, 0});
    scroll->SetEnabled(false);
    scroll->OnBeginDrag(begin);
    scroll->SetEnabled(true);
    scroll->OnDrag(step);
    EXPECT_EQ(ContentAt(), (Vector2{0, 0})) << "a begin while disabled began nothing";

    scroll->OnBeginDrag(begin);
    scroll->SetEnabled(false);
    scroll->OnDrag(step);
    auto wheel = Step({50, 50}, {0, 0});
    wheel.scrollDelta = {0, -20};
    scroll->OnScroll(wheel);
    EXPECT_EQ(ContentAt(), (Vector2{0, 0}));
    scroll->SetEnabled(true);
    scroll->OnDrag(step);
    EXPECT_EQ(ContentAt(), (Vector2{-10, 0}));
    scroll->OnScroll(wheel);
    EXPECT_EQ(ContentAt(), (Vector2{-10, -20}));
}

TEST_F(ScrollViewTest, WithoutContentNothingMoves) {
    Make({300, 300}, true, true);
    scroll->content = nullptr;
    scroll->MoveContent({-10, -10});
    EXPECT_EQ(scroll->GetNormalizedPosition(), (Vector2{0, 0}));
    EXPECT_EQ(ContentAt(), (Vector2{0, 0}));
}

}  // namespace
