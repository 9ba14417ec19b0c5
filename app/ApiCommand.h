#pragma once
// "gamehost api --markdown | --scene-format": prints a reference made from what the build
// registers (docs/lua-api.md, docs/scene-format.md; `make docs` writes both).
#include <CLI/CLI.hpp>

namespace app {

class ApiCommand {
public:
    // Adds the subcommand; when it runs, its exit status lands in exitCode.
    static void Attach(CLI::App& program, int& exitCode);
};

}  // namespace app
