#pragma once
// While the first launch extracts, draws the launcher's loading bar (its fill amount) as one
// line on a terminal, redrawn in place each frame; console lines printed meanwhile go above it.
// Does nothing when the output is not a terminal, so logs and pipes stay clean.
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/core/Console.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/core/World.h"

namespace app {

class ProgressLine {
public:
    explicit ProgressLine(std::FILE* out);
    // Ends a line still drawn and gives the console its sink back.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Follows the world's frames (its end-of-frame phase).
    void Attach(engine::World& world);

    // "Extracting [#######-----]  58%" for a fraction of 0..1, `width` marks wide.
    static std::string Render(float fraction, int width = 30);

private:
    void Update();
    void Settle();
    void Draw(float fraction);
    void EndLine();
    void WriteConsoleLine(engine::LogLevel level, std::string_view text);

    std::FILE* out_;
    bool terminal_ = false;
    std::thread::id mainThread_;
    std::mutex mutex_;  // drawing and console lines from any thread
    bool drawn_ = false;
    std::string line_;
    engine::Ref<engine::Image> bar_;
    engine::Console::Sink previous_;
    bool sinkInstalled_ = false;
};

}  // namespace app
