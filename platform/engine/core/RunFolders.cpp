/*
 * Decides whether a path may be written, created, renamed or deleted, by following its symbolic
 * links and comparing the result with the data, temporary and game folders, resolved the same way.
 * Both kinds of Check share CheckWith and differ in how they resolve: the static one starts afresh
 * on each call, while a Checker resolves the folders once and remembers parent folders. A refusal
 * is a thrown std::runtime_error, and a normal return lets the act go on.
 */
#include "platform/engine/core/RunFolders.h"

#include <deque>
#include <utility>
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

// Renaming or deleting a link acts on the link, not on its target. CheckWith therefore treats the
// last step of these two acts differently and puts them through further tests.
bool RemovesEntry(RunFolders::Act act) { return act == RunFolders::Act::Rename || act == RunFolders::Act::Delete; }

std::string Quoted(const fs::path& path) {
    // Joined onto a named string: a literal joined to a temporary trips a false overlap warning.
    const std::string text = path.generic_string();
    return "'" + text + "'";
}

// Contains for two resolved paths, which hold no "." or ".." and no doubled separator, so the
// step-by-step comparison comes down to a prefix ending at a separator.
bool ContainsResolved(const fs::path& folder, const fs::path& path) {
    std::string_view outer = folder.native(), inner = path.native();
    while (outer.size() > 1 && outer.back() == '/') outer.remove_suffix(1);
    if (!inner.starts_with(outer)) return false;
    // The match has to end at a whole step: "/data" holds "/data/a" but not "/database", where the
    // next character is "b".
    return inner.size() == outer.size() || outer.back() == '/' || inner[outer.size()] == '/';
}

}  // namespace

// Walks the path step by step and puts a link's target in front of the steps still to take. If
// /a/l links to ../b, then /a/l/x reaches /a, goes on with "..", "b" and "x", and ends as /b/x.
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
            // The root is its own parent, so surplus ".." steps stay there.
            resolved = resolved.parent_path();
            continue;
        }
        fs::path next = resolved / step;
        std::error_code error;
        // A step that does not exist is no link either, so the path of a file yet to be created
        // resolves too.
        if (!fs::is_symlink(fs::symlink_status(next, error))) {
            resolved = std::move(next);
            continue;
        }
        // Two links naming each other would refill the steps for ever; the 41st link followed
        // throws instead.
        if (++links > kMaxLinks) throw std::runtime_error("too many symbolic links in " + Quoted(path));
        const fs::path target = fs::read_symlink(next, error);
        if (error) throw std::runtime_error("cannot read the link " + Quoted(next) + ": " + error.message());
        // A relative target starts from the folder holding the link, which `resolved` still names.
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

// The callers pass in how to resolve and where the folders come from. A folder is asked for only
// when a test needs it, so a write or create never has the game folder resolved.
template <class ResolveFn, class FolderFn>
void RunFolders::CheckWith(const fs::path& path, Act act, ResolveFn&& resolve, FolderFn&& folder) {
    if (path.empty()) throw std::runtime_error(std::string("refusing to ") + Verb(act) + " an empty path");
    const fs::path whole = fs::absolute(path);
    const fs::path last = whole.filename();
    // A trailing "/" or a last ".." makes the system follow the last step, so it is resolved too.
    const bool entryOnly = RemovesEntry(act) && !last.empty() && last != "." && last != "..";
    // Say /data/l links to /other/x. Deleting it is judged as /data/l, with only the parent
    // resolved, while writing to it is judged as /other/x.
    const fs::path resolved = entryOnly ? resolve(whole.parent_path()) / last : resolve(whole);
    // Worded only when refusing: most checks pass.
    auto refusal = [&] {
        fs::path plain = whole.lexically_normal();
        // Drops a trailing separator, so that "/data/x/" is not worded as resolving to something
        // else.
        if (plain.filename().empty() && plain.has_relative_path()) plain = plain.parent_path();
        std::string text = std::string("refusing to ") + Verb(act) + " " + Quoted(path);
        if (resolved != plain) text += " (it resolves to " + Quoted(resolved) + ")";
        return text;
    };
    const fs::path& data = folder(FolderKind::Data);
    const fs::path& temp = folder(FolderKind::Temp);
    const bool inData = ContainsResolved(data, resolved);
    // An empty temp means none is set. It must not reach ContainsResolved, whose outer.back()
    // needs at least one character.
    const bool inTemp = !temp.empty() && ContainsResolved(temp, resolved);
    if (!inData && !inTemp) {
        std::string text = refusal() + ": it lies outside the data folder " + Quoted(data);
        if (!temp.empty()) text += " and the run's temporary folder " + Quoted(temp);
        throw std::runtime_error(text);
    }
    if (!RemovesEntry(act)) return;
    if (resolved == data || resolved == temp) {
        throw std::runtime_error(refusal() + ": it is the " + (resolved == data ? "data" : "run's temporary") +
                                 " folder itself");
    }
    const fs::path& game = folder(FolderKind::Game);
    // The arguments are the other way round here: the path is refused when the game folder is at
    // or below it. With the game in /data/g/one, deleting /data/g is refused, but deleting
    // /data/g/one/save is not.
    if (!game.empty() && ContainsResolved(resolved, game)) {
        throw std::runtime_error(refusal() + ": it is or holds the game folder " +
                                 Quoted(folder(FolderKind::GameAsGiven)));
    }
}

void RunFolders::Check(const fs::path& path, Act act, const Folders& folders) {
    // Empty stands for not resolved yet, so a folder CheckWith asks for repeatedly is resolved
    // once. The lambda returns references to these locals, which outlive the call.
    fs::path data, temp, game;
    CheckWith(path, act, [](const fs::path& at) { return Resolve(at); },
              [&](FolderKind kind) -> const fs::path& {
                  switch (kind) {
                      case FolderKind::Data: return data.empty() ? data = Resolve(folders.data) : data;
                      case FolderKind::Temp:
                          return temp.empty() && !folders.temp.empty() ? temp = Resolve(folders.temp) : temp;
                      case FolderKind::Game:
                          return game.empty() && !folders.game.empty() ? game = Resolve(folders.game) : game;
                      case FolderKind::GameAsGiven: break;
                  }
                  return folders.game;
              });
}

// The resolved paths are made from folders_, not from the parameter, which has been moved from by
// then.
RunFolders::Checker::Checker(Folders folders)
    : folders_(std::move(folders)),
      data_(Resolve(folders_.data)),
      temp_(folders_.temp.empty() ? fs::path() : Resolve(folders_.temp)),
      game_(folders_.game.empty() ? fs::path() : Resolve(folders_.game)) {}

// Many files in one folder cost a single walk of the parent plus one link test each. A remembered
// parent is not looked at again, so use a Checker only while the links above its paths stay as
// they are.
fs::path RunFolders::Checker::ResolveKnown(const fs::path& path) {
    const fs::path whole = fs::absolute(path);
    const fs::path last = whole.filename();
    if (!whole.has_relative_path() || last.empty() || last == "." || last == "..") return Resolve(whole);
    const fs::path parent = whole.parent_path();
    auto known = known_.find(parent.native());
    if (known == known_.end()) known = known_.emplace(parent.native(), Resolve(parent)).first;
    fs::path next = known->second / last;
    std::error_code error;
    // A link as the last step is followed the long way.
    if (fs::is_symlink(fs::symlink_status(next, error))) return Resolve(whole);
    return next;
}

void RunFolders::Checker::Check(const fs::path& path, Act act) {
    CheckWith(path, act, [this](const fs::path& at) { return ResolveKnown(at); },
              [this](FolderKind kind) -> const fs::path& {
                  switch (kind) {
                      case FolderKind::Data: return data_;
                      case FolderKind::Temp: return temp_;
                      case FolderKind::Game: return game_;
                      case FolderKind::GameAsGiven: break;
                  }
                  return folders_.game;
              });
}

RunFolders::Folders RunFolders::Current() {
    return {Application::persistentDataPath(), Application::temporaryCachePath(), Application::dataPath()};
}

// Asks Application for the folders on each call; for many paths, a Checker saves resolving them
// again.
void RunFolders::Check(const fs::path& path, Act act) { Check(path, act, Current()); }

}  // namespace engine
