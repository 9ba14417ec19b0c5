/*
 * Turns a source tree into a packaged folder from the command line and reports what was packed.
 * Attach ties the options to a shared Arguments object, and once parsing succeeds the callback
 * passes it to Pack, whose return value becomes the exit status.
 */
#include "PackCommand.h"

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "platform/engine/core/Strings.h"
#include "src/tools/PackTool.h"

namespace app {

namespace {

struct Arguments {
    std::string source;
    std::string out;
    bool quiet = false;
};

// Settings are loaded from the source tree first, as the run needs them and the summary reads them
// again. An exception from either step gives status 1.
int Pack(const Arguments& args) {
    try {
        const tools::PackTool::Settings settings = tools::PackTool::Settings::Load(args.source);
        const tools::PackTool::Result result = tools::PackTool::Run(args.source, args.out, settings);
        // Quiet drops only this summary; errors still reach stderr.
        if (!args.quiet) {
            std::cout << "packed " << engine::Counted(result.scripts, "script") << ", "
                      << engine::Counted(result.packs, "pack") << " and "
                      << engine::Counted(result.protobufFiles, "protobuf file") << " into " << args.out << " ("
                      << (settings.md5names ? "md5 names" : "plain names")
                      << (settings.usexor ? ", scrambled" : "") << ")\n";
        }
        return 0;
    } catch (const std::exception& error) {
        // PackTool's own errors already start with "pack: ".
        std::cerr << "gamehost: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

void PackCommand::Attach(CLI::App& program, int& exitCode) {
    // Shared ownership keeps the option targets alive after Attach returns, until the callback has
    // run.
    auto args = std::make_shared<Arguments>();
    CLI::App* command = program.add_subcommand("pack", "Build a game's packaged folder from its sources");
    command->add_option("SRC_DIR", args->source, "The source tree (scripts, pack folders, pack.json, config.json)")
        ->required();
    command->add_option("OUT_DIR", args->out,
                        "The packaged folder to write: GAME_DIR/StreamingAssets, or GAME_DIR/Raw for a game run "
                        "with --platform ios")
        ->required();
    command->add_flag("--quiet", args->quiet, "Print nothing on success");
    command->callback([args, &exitCode] { exitCode = Pack(*args); });
}

}  // namespace app
