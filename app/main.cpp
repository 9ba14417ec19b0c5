// gamehost: runs a Lua-scripted game folder off-device. Each subcommand lives in its own file.
#include <CLI/CLI.hpp>

#include "ApiCommand.h"
#include "PackCommand.h"
#include "RunCommand.h"

int main(int argc, char** argv) {
    CLI::App program{"gamehost: plays a Lua-scripted game folder headless"};
    program.require_subcommand(1);
    int exitCode = 0;
    app::RunCommand::Attach(program, exitCode);
    app::PackCommand::Attach(program, exitCode);
    app::ApiCommand::Attach(program, exitCode);
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return program.exit(error);
    }
    return exitCode;
}
