// Cost of one pointer event over a pile of interface graphics: the event system's step (the ray
// test over every graphic of the canvas, topmost first, and the delivery of down, or of up and
// click, to the topmost one's handler) against a plain loop testing whether the point lies in each
// of the same rectangles, so the ratio shows what canvas order, hit filters, hover tracking and
// handler lookup add to the containment tests themselves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/engine/StandardFrameHooks.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/PointerHandlers.h"
#include "platform/engine/render/Canvas.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/RectTransform.h"

namespace {

class Counter : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerClickHandler {
public:
    int calls = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++calls; }
    void OnPointerClick(engine::PointerEventData&) override { ++calls; }
};

// `count` overlapping squares, each 10 pixels to the right of the one before, modulo the screen.
std::vector<engine::Rect> Squares(int count) {
    std::vector<engine::Rect> squares;
    for (int i = 0; i < count; ++i) squares.push_back({static_cast<float>((i * 10) % 600), 100, 200, 200});
    return squares;
}

double SecondsPerPlainLoop(const std::vector<engine::Rect>& squares, engine::Vector2 point) {
    constexpr int kRounds = 2000;
    std::vector<std::size_t> hits;
    hits.reserve(squares.size());
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        hits.clear();
        for (std::size_t i = squares.size(); i-- > 0;) {
            const engine::Rect& r = squares[i];
            if (point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height) {
                hits.push_back(i);
            }
        }
        benchmark::DoNotOptimize(hits.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_PointerEvent(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Screen::SetResolution(720, 1280);
    engine::World world;
    engine::InstallEventSystem(world);
    engine::EventSystem& events = engine::EventSystem::Of(world);
    engine::SceneObject* ui = world.CreateObject("ui");
    ui->AddComponent<engine::Canvas>();
    const std::vector<engine::Rect> squares = Squares(count);
    Counter* top = nullptr;
    for (const engine::Rect& square : squares) {
        auto* image = world.CreateObject("square", &ui->GetTransform())->AddComponent<engine::Image>();
        engine::RectTransform& rect = image->GetRectTransform();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({square.width, square.height});
        rect.SetAnchoredPosition({square.x, square.y});
        top = image->GetSceneObject().AddComponent<Counter>();
    }
    world.Step(1.0f / 60);
    const engine::Vector2 point{300, 150};  // under about a third of the squares, the last one among them
    const std::int64_t frame = world.GetClock().frameCount();
    engine::PointerAction action;
    action.frame = frame;
    action.pointerId = -1;
    action.position = point;
    bool down = false;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        action.kind = down ? engine::PointerAction::Kind::Release : engine::PointerAction::Kind::Press;
        events.Feed(action);
        events.Process();
        down = !down;
    }
    const double perEvent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    const double baseline = SecondsPerPlainLoop(squares, point);
    if (top->calls == 0) state.SkipWithError("the topmost square received nothing");
    state.SetItemsProcessed(state.iterations());
    state.counters["graphics"] = count;
    state.counters["x_plain_loop"] = perEvent / baseline;
    engine::Screen::Reset();
}
BENCHMARK(BM_PointerEvent)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
