#pragma once
// "gamehost pack SRC_DIR OUT_DIR": builds a game's packaged folder from its sources
// (tools::PackTool, docs/pack-tool.md).
#include <CLI/CLI.hpp>

namespace app {

class PackCommand {
public:
    // Adds the subcommand; when it runs, its exit status lands in exitCode.
    static void Attach(CLI::App& program, int& exitCode);
};

}  // namespace app
