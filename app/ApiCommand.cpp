/*
 * Builds one of two Markdown references and writes it to stdout, joining a hand-written template
 * with a part generated from live registrations. The subcommand's callback picks LuaApi or
 * SceneFormat and hands its text to Fill, which puts it in place of the template's marker line.
 * The generators list what registries and a bound Lua state report, so registering or binding has
 * to come before listing. The text is complete before it is printed, so an exception on the way
 * yields a message and exit code 1, with no half-written reference.
 */
#include "ApiCommand.h"

#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DocTemplates.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/behaviour/TaskRegistry.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/StoredRecord.h"
#include "platform/lua/Exports.h"
#include "platform/lua/State.h"
#include "src/AppFramework/FrameworkStartup.h"
#include "src/bind/MyLuaBinder.h"

namespace app {

namespace {

// The template's marker line, where the generated part goes.
constexpr std::string_view kMarker = "<!-- generated reference -->\n";

std::string Fill(const std::string& templateName, const std::string& command, const std::string& generated) {
    const std::string_view text = DocTemplate(templateName);
    const std::size_t at = text.find(kMarker);
    // The npos test comes first, so the second search starts from a real position. That search
    // begins one character past the first hit and fails the template if the marker occurs again.
    // kMarker includes the newline, so a marker ending the template without one counts as missing.
    if (at == std::string_view::npos || text.find(kMarker, at + 1) != std::string_view::npos) {
        // The marker's newline is cut off here to keep the message on one line.
        throw std::logic_error("docs/templates/" + templateName + ".md must hold the line " +
                               std::string(kMarker.substr(0, kMarker.size() - 1)) + " once");
    }
    // The template resumes after the marker and its newline: with the 29-character marker at 100,
    // the text goes on from 129. The generated part therefore has to end its own last line.
    return "<!-- Made by `" + command + "` (`make docs`) from docs/templates/" + templateName +
           ".md and the build's registrations: edit those, not this file. -->\n" + std::string(text.substr(0, at)) +
           generated + std::string(text.substr(at + kMarker.size()));
}

// Every class the game's Lua state is given, as MyLuaBinder binds it.
std::string LuaApi() {
    // A temporary state is enough, because the exports are turned into text before it is
    // destroyed.
    lua::State state;
    AppFramework::MyLuaBinder binder;
    binder.Bind(state);
    return lua::ExportsMarkdown(lua::ListExports(state));
}

// The rows of one registered type: its name and flag on the first, one field a row.
template <class Fields>
void FieldRows(std::ostream& out, const std::string& name, bool flag, const Fields& fields) {
    const std::string yes = flag ? "yes" : "no";
    // A type without fields still gets a row, so it shows up in the reference; the empty cells
    // keep the table at five columns.
    if (fields.empty()) out << "| `" << name << "` | " << yes << " | | | |\n";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // With fields a and b, the first row reads name, flag, a and the second leaves the first
        // two cells blank before b.
        out << "| " << (i == 0 ? "`" + name + "`" : "") << " | " << (i == 0 ? yes : "") << " | `" << fields[i].name()
            << "` | `" << fields[i].type() << "` | " << fields[i].expected() << " |\n";
    }
}

// Every component a run registers, with the stored fields a scene may set.
std::string SceneFormat() {
    // Both registrations have to run before RegisteredNames below, or their components would be
    // absent from the table.
    engine::EngineComponents::Register();
    AppFramework::RegisterComponents();
    std::ostringstream out;
    out << "| component | `enabled` | field | type | JSON |\n|---|---|---|---|---|\n";
    for (const std::string& name : engine::ComponentRegistry::RegisteredNames()) {
        const engine::ComponentRegistry::Entry& entry = *engine::ComponentRegistry::Find(name);
        // The behaviour flag fills the `enabled` column.
        FieldRows(out, name, entry.behaviour, entry.fields);
    }
    out << "\n## Registered data assets\n\n"
           "Every data asset type, with the stored fields its JSON file sets under `fields`:\n"
           "`{\"type\": \"<type>\", \"fields\": {...}}`.\n\n"
           "| data asset | field | type | JSON |\n|---|---|---|---|\n";
    for (const std::string& name : engine::DataAssetRegistry::RegisteredNames()) {
        // FieldRows doesn't fit here: this table has four columns and no flag.
        const auto& fields = engine::DataAssetRegistry::Find(name)->fields;
        if (fields.empty()) out << "| `" << name << "` | | | |\n";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out << "| " << (i == 0 ? "`" + name + "`" : "") << " | `" << fields[i].name() << "` | `" << fields[i].type()
                << "` | " << fields[i].expected() << " |\n";
        }
    }
    out << "\n## Registered records\n\n"
           "Records sit inside fields as JSON objects of their own fields by name; keys left out keep "
           "their defaults.\n\n"
           "| record | field | type | JSON |\n|---|---|---|---|\n";
    // Each entry pairs a record's name with a function that is called to get its rows; a record
    // that returns no rows prints nothing.
    for (const auto& [name, read] : engine::RegisteredRecords()) {
        const auto rows = read();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            out << "| " << (i == 0 ? "`" + name + "`" : "") << " | `" << rows[i].name << "` | `" << rows[i].type
                << "` | " << rows[i].expected << " |\n";
        }
    }
    out << "\n### Behaviour-tree tasks\n\nThe task types a tree's `root` may name, with the fields a task's `fields` may set; "
           "composites take `children`.\n\n| task | children | field | type | JSON |\n|---|---|---|---|---|\n";
    for (const std::string& name : engine::TaskRegistry::RegisteredNames()) {
        const engine::TaskRegistry::Entry& entry = *engine::TaskRegistry::Find(name);
        // Here the same flag column says whether the task is a composite, that is, whether it
        // takes `children`.
        FieldRows(out, name, entry.composite, entry.fields);
    }
    out << "\n### Shared variable kinds\n\n";
    for (const std::string& name : engine::SharedVariableRegistry::RegisteredNames()) out << "- `" << name << "`\n";
    return out.str();
}

}  // namespace

void ApiCommand::Attach(CLI::App& program, int& exitCode) {
    struct Choice {
        bool luaApi = false;
        bool sceneFormat = false;
    };
    // Parsing happens after Attach has returned, so the flags can't live on its stack. The
    // callback's copy of the pointer keeps them alive.
    auto choice = std::make_shared<Choice>();
    CLI::App* command =
        program.add_subcommand("api", "Print a reference made from what the build registers, in Markdown");
    command->add_flag("--markdown", choice->luaApi,
                      "The Lua API: every exported class, member and argument form (docs/lua-api.md)");
    command->add_flag("--scene-format", choice->sceneFormat,
                      "The scene format: every registered component and its stored fields (docs/scene-format.md)");
    // Exactly one of the two flags must be given, which is why the callback can take a missing
    // luaApi to mean sceneFormat.
    command->require_option(1);
    // exitCode is captured by reference, so the caller's variable has to outlive the parse.
    command->callback([choice, &exitCode] {
        try {
            if (choice->luaApi) std::cout << Fill("lua-api", "gamehost api --markdown", LuaApi());
            else std::cout << Fill("scene-format", "gamehost api --scene-format", SceneFormat());
            exitCode = 0;
        } catch (const std::exception& error) {
            std::cerr << "gamehost: " << error.what() << "\n";
            exitCode = 1;
        }
    });
}

}  // namespace app
