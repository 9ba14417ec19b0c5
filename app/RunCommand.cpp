/*
 * Plays a game folder from the command line and turns the outcome into an exit status. Attach
 * binds the options to shared objects, with validators that reject bad values during parsing, and
 * the callback then calls Run. Run goes through set-up, opening, signal handling, the frame loop
 * and the summary in that order. Failures before the loop return 1 at once, while a failure inside
 * it still passes through signal clean-up and the summary.
 */
#include "RunCommand.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>

#include "ProgressLine.h"
#include "platform/engine/GameRunner.h"
#include "platform/engine/web/WebRequest.h"
#include "src/AppFramework/FrameworkStartup.h"

namespace app {

namespace {
extern "C" void OnInterrupt(int) {
    // Asks the runner to stop instead of exiting here, so Run can still return a status and the
    // summary can be printed.
    engine::GameRunner::Interrupt();
    // A second Ctrl-C ends a game whose quit hooks hang.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

constexpr const char* kFooter = R"(Exit status:
  0    the run ended normally and no error was logged
  N    the code a script passed to Application.Quit(N), when no error was logged
  1    a bad game folder, game.json, --input or --ca-file file or first scene (a message
       on stderr)
  70   errors were logged during the run (script errors, exceptions in callbacks or
       routines, failed loads); 0 or the quit code with --allow-errors
  71   start-up failed: the launcher could not run the script Main (Main missing or not
       compiling, a failed extraction, no file list); the run stops at once
  130  interrupted (Ctrl-C)
  100+ a bad command line
When errors were logged or start-up failed, the last line on stderr sums it up:
  gamehost: 2 errors; first: <the first line of the first error>

Pointer input (--input FILE, docs/input.md), each action in the frame it names:
  {"actions": [{"frame": 30, "action": "press", "x": 360, "y": 240},
               {"frame": 31, "action": "release"}]}
  action: press, move, release, or scroll (with dx, dy); pointer: 0 and up are touches (the
  default 0), -1, -2, -3 the mouse's buttons; x, y: screen pixels from the bottom-left. A press
  and release on one object is a click; moving 10 pixels or more while down begins a drag
  instead.)";

// Checks --frames and --seconds on their text, so "--frames abc" says what the option wants.
CLI::Validator NonNegative(bool whole) {
    // CLI11 takes an empty string as success and any other text as the error message.
    return CLI::Validator(
        [whole](const std::string& text) -> std::string {
            const char* end = text.data() + text.size();
            bool fine = false;
            if (whole) {
                std::int64_t value = 0;
                // The number must use up the whole text: "2.5" stops at the point and "12abc" at
                // the a, so both fail. Empty text and values too large for 64 bits come back as
                // errors.
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                fine = error == std::errc() && stop == end && value >= 0;
            } else {
                double value = 0;
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                // from_chars also accepts "inf" and "nan", so isfinite is needed to turn them
                // away.
                fine = error == std::errc() && stop == end && std::isfinite(value) && value >= 0;
            }
            if (fine) return {};
            return "'" + text + "' is not " + (whole ? "a whole number" : "a number") + " of 0 or more";
        },
        whole ? "N" : "S");
}

int Run(engine::GameRunner::Options options, const std::string& caFile) {
    // Must be set before options is moved into the runner on the next line.
    options.configure = [](const engine::GameConfig& config) { AppFramework::ApplyGameSettings(config.raw()); };
    engine::GameRunner runner(std::move(options));
    try {
        // The certificate file is set before start-up and opening, and it shares their try block,
        // so a bad file ends the run with status 1 and a message.
        if (!caFile.empty()) engine::WebRequest::SetTrustedCaFile(caFile);
        AppFramework::StartUp();
        runner.Open();
    } catch (const std::exception& error) {
        std::cerr << "gamehost: " << error.what() << "\n";
        return 1;
    }
    // Declared after runner and so destroyed before it, which means the bar is finished and the
    // console sink handed back while the runner still exists.
    ProgressLine progress(stdout);
    progress.Attach(runner.world());
    // The handlers go in only once the game is open; a Ctrl-C during the steps above isn't routed
    // to OnInterrupt.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // This value stands if Run throws, since the assignment below is then never reached.
    int status = 1;
    try {
        status = runner.Run();
    } catch (const std::exception& error) {
        std::cerr << "gamehost: " << error.what() << "\n";
    }
    // From here on an interrupt has its default effect, because there is no loop left to stop.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // Printed after a throw as well; an empty summary means there is nothing to report.
    if (const std::string summary = runner.Summary(); !summary.empty()) std::cerr << "gamehost: " << summary << "\n";
    return status;
}
}  // namespace

void RunCommand::Attach(CLI::App& program, int& exitCode) {
    // The options write into these two objects during parsing, after Attach has returned, so the
    // callback shares their ownership.
    auto options = std::make_shared<engine::GameRunner::Options>();
    auto caFile = std::make_shared<std::string>();
    CLI::App* command = program.add_subcommand("run", "Play a game folder headless");
    command->add_option("GAME_DIR", options->gameFolder, "The game folder (holding game.json)")->required();
    // The validator sees the raw text before it is converted, so its message appears in place of a
    // conversion error.
    command->add_option("--frames", options->frames, "Stop after N frames")->check(NonNegative(true));
    command->add_option("--seconds", options->seconds, "Stop after S seconds of frame time")
        ->check(NonNegative(false));
    command->add_flag("--realtime", options->realtime, "Step frames by the wall clock instead of a fixed 1/60 s");
    command->add_flag("--allow-errors", options->allowErrors,
                      "Exit as if no error was logged, for a run that expects errors (start-up must not fail)");
    command->add_option("--data-dir", options->dataDir, "The persistent data folder");
    command->add_flag("--fresh", options->fresh,
                      "Empty the data folder first, so the game starts as on a first launch");
    command->add_option("--input", options->inputFile,
                        "Play the pointer input (presses, moves, releases, scrolls at given frames) of a JSON "
                        "file (docs/input.md)")
        ->check(CLI::ExistingFile);
    command->add_option("--platform", options->platform, "The platform the game sees: android, ios, editor or other")
        ->check(
            [](const std::string& name) {
                // The name is only checked here; the option keeps the text itself, and the runner
                // receives it in options.
                return engine::GameRunner::ParsePlatform(name) ? std::string()
                                                                 : "use android, ios, editor or other";
            },
            "PLATFORM");
    command->add_option("--ca-file", *caFile,
                        "Trust the certificates of this PEM file for HTTPS, besides the system's store (a "
                        "private or test CA); certificates and host names are always checked")
        ->check(CLI::ExistingFile);
    command->footer(kFooter);
    // Run takes its options by value, so it moves from a copy and leaves the shared object intact.
    command->callback([options, caFile, &exitCode] { exitCode = Run(*options, *caFile); });
}

}  // namespace app
