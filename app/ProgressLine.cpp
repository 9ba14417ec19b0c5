/*
 * Keeps a one-line progress bar at the bottom of a terminal while other output scrolls above it.
 * An end-of-frame hook redraws the bar, and a console sink wipes it, passes the message on and
 * puts it back. Both paths take mutex_, which the private drawing helpers expect to be held
 * already.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "src/AppFramework/Main.h"

namespace app {

ProgressLine::ProgressLine(std::FILE* out)
    : out_(out), terminal_(isatty(fileno(out)) != 0), mainThread_(std::this_thread::get_id()) {}

ProgressLine::~ProgressLine() {
    std::lock_guard lock(mutex_);
    EndLine();
    // The flag decides, not previous_, since the earlier sink may have been empty.
    if (sinkInstalled_) engine::Console::SetSink(std::move(previous_));
}

std::string ProgressLine::Render(float fraction, int width) {
    // NaN is handled apart because clamp would let it through, and converting it to int is
    // undefined.
    fraction = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    // Rounding down keeps the bar from looking full early: 0.25 at width 30 gives 7 marks, 23
    // dashes and 25%.
    const int filled = static_cast<int>(std::floor(fraction * static_cast<float>(width)));
    const int percent = static_cast<int>(std::floor(fraction * 100.0f));
    std::string line = "Extracting [";
    line.append(static_cast<std::size_t>(filled), '#').append(static_cast<std::size_t>(width - filled), '-');
    line.append("] ");
    // Padding the number to three places keeps the line's length constant, so a redraw covers the
    // old text.
    if (percent < 100) line.push_back(' ');
    if (percent < 10) line.push_back(' ');
    return line.append(std::to_string(percent)).append("%");
}

void ProgressLine::Attach(engine::World& world) {
    if (!terminal_) return;
    // The sink and the hook both hold this, so no frame may run once the object is gone.
    previous_ = engine::Console::SetSink(
        [this](engine::LogLevel level, std::string_view text) { WriteConsoleLine(level, text); });
    sinkInstalled_ = true;
    world.AddPhaseHook(engine::FramePhase::EndFrame, "progress line", [this] { Update(); });
}

void ProgressLine::Update() {
    std::lock_guard lock(mutex_);
    if (const AppFramework::Main* main = AppFramework::Main::Extracting()) {
        bar_ = main->loadingbar_image;
        Draw(bar_ ? bar_->fillAmount() : main->ExtractionProgress());
    } else {
        Settle();
    }
}

void ProgressLine::Settle() {
    if (!drawn_ || AppFramework::Main::Extracting()) return;
    // The extraction has ended: show where the bar stopped, then leave the line.
    if (bar_) Draw(bar_->fillAmount());
    EndLine();
}

void ProgressLine::Draw(float fraction) {
    std::string line = Render(fraction);
    // An unchanged line is not written again, which spares the terminal a write on most frames of
    // a slow extraction.
    if (drawn_ && line == line_) return;
    line_ = std::move(line);
    std::fprintf(out_, "\r%s", line_.c_str());
    std::fflush(out_);
    drawn_ = true;
}

void ProgressLine::EndLine() {
    if (!drawn_) return;
    std::fputc('\n', out_);
    std::fflush(out_);
    drawn_ = false;
    line_.clear();
}

void ProgressLine::WriteConsoleLine(engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // What the game logs once the extraction is over goes below the finished line.
    if (std::this_thread::get_id() == mainThread_) Settle();
    // Returns to column one and erases the bar, so the message doesn't run into its remains.
    if (drawn_) std::fputs("\r\033[2K", out_);
    if (previous_) {
        previous_(level, text);
    } else {
        engine::Console::WriteDefault(level, text);
    }
    if (drawn_) {
        std::fprintf(out_, "%s", line_.c_str());
        std::fflush(out_);
    }
}

}  // namespace app
