#pragma once
// "gamehost run GAME_DIR ...": plays a game folder headless (engine::GameRunner).
#include <CLI/CLI.hpp>

namespace app {

class RunCommand {
public:
    // Adds the subcommand; when it runs, its exit status lands in exitCode.
    static void Attach(CLI::App& program, int& exitCode);
};

}  // namespace app
