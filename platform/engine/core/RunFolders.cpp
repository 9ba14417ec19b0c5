#include "platform/engine/core/RunFolders.h"

#include <deque>
#include <stdexcept>
#include <system_error>

#include "platform/engine/core/Application.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Matches the kernel's limit, so a path it would open is never refused as a loop.
constexpr int kMaxLinks = 40;

const char* Verb(RunFolders::Act act) {
    switch (act) {
        case RunFolders::Act::Write: return "write";
        case RunFolders::Act::Create: return "create";
        case RunFolders::Act::Rename: return "rename";
        case RunFolders::Act::Delete: return "delete";
    }
    return "change";
}

bool RemovesEntry(RunFolders::Act act) { return act == RunFolders::Act::Rename || act == RunFolders::Act::Delete; }

std::string Quoted(const fs::path& path) {
    // Joined onto a named string: a literal joined to a temporary trips a false overlap warning.
    const std::string text = path.generic_string();
    return "'" + text + "'";
}

}  // namespace

fs::path RunFolders::Resolve(const fs::path& path) {
    const fs::path whole = fs::absolute(path);
    const fs::path steps = whole.relative_path();
    std::deque<fs::path> rest(steps.begin(), steps.end());
    fs::path resolved = whole.root_path();
    int links = 0;
    while (!rest.empty()) {
        const fs::path step = std::move(rest.front());
        rest.pop_front();
        if (step.empty() || step == ".") continue;
        // `resolved` holds no link, so its parent is where ".." leads.
        if (step == "..") {
            resolved = resolved.parent_path();
            continue;
        }
        fs::path next = resolved / step;
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(next, error))) {
            resolved = std::move(next);
            continue;
        }
        if (++links > kMaxLinks) throw std::runtime_error("too many symbolic links in " + Quoted(path));
        const fs::path target = fs::read_symlink(next, error);
        if (error) throw std::runtime_error("cannot read the link " + Quoted(next) + ": " + error.message());
        if (target.is_absolute()) resolved = target.root_path();
        const fs::path relative = target.relative_path();
        rest.insert(rest.begin(), relative.begin(), relative.end());
    }
    return resolved;
}

bool RunFolders::Contains(const fs::path& folder, const fs::path& path) {
    auto inner = path.begin();
    for (auto outer = folder.begin(); outer != folder.end(); ++outer, ++inner) {
        if (outer->empty()) continue;  // a trailing "/"
        if (inner == path.end() || *inner != *outer) return false;
    }
    return true;
}

void RunFolders::Check(const fs::path& path, Act act, const Folders& folders) {
    if (path.empty()) throw std::runtime_error(std::string("refusing to ") + Verb(act) + " an empty path");
    const fs::path whole = fs::absolute(path);
    const fs::path last = whole.filename();
    // A trailing "/" or a last ".." makes the system follow the last step, so it is resolved too.
    const bool entryOnly = RemovesEntry(act) && !last.empty() && last != "." && last != "..";
    const fs::path resolved = entryOnly ? Resolve(whole.parent_path()) / last : Resolve(whole);
    fs::path plain = whole.lexically_normal();
    if (plain.filename().empty() && plain.has_relative_path()) plain = plain.parent_path();
    const fs::path data = Resolve(folders.data);
    const fs::path temp = folders.temp.empty() ? fs::path() : Resolve(folders.temp);
    const bool inData = Contains(data, resolved);
    const bool inTemp = !temp.empty() && Contains(temp, resolved);
    std::string refusal = std::string("refusing to ") + Verb(act) + " " + Quoted(path);
    if (resolved != plain) refusal += " (it resolves to " + Quoted(resolved) + ")";
    if (!inData && !inTemp) {
        refusal += ": it lies outside the data folder " + Quoted(data);
        if (!temp.empty()) refusal += " and the run's temporary folder " + Quoted(temp);
        throw std::runtime_error(refusal);
    }
    if (!RemovesEntry(act)) return;
    if (resolved == data || resolved == temp) {
        throw std::runtime_error(refusal + ": it is the " + (resolved == data ? "data" : "run's temporary") +
                                 " folder itself");
    }
    if (!folders.game.empty() && Contains(resolved, Resolve(folders.game))) {
        throw std::runtime_error(refusal + ": it is or holds the game folder " + Quoted(folders.game));
    }
}

RunFolders::Folders RunFolders::Current() {
    return {Application::persistentDataPath(), Application::temporaryCachePath(), Application::dataPath()};
}

void RunFolders::Check(const fs::path& path, Act act) { Check(path, act, Current()); }

}  // namespace engine
