#pragma once
// Where a run may change the file system: inside the persistent data folder or the temporary
// cache folder of the application, nowhere else. A host that plays other people's game folders
// must not write, create, rename or delete beside them, whatever path a script or a packaged
// list hands it, so every writer asks here first.
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

class RunFolders {
public:
    enum class Act { Write, Create, Rename, Delete };

    struct Folders {
        std::filesystem::path data;  // the persistent data folder
        std::filesystem::path temp;  // the run's temporary folder
        std::filesystem::path game;  // the game folder: never deleted, nor anything holding it
    };

    // The absolute path as the file system would take it: "." and ".." taken step by step and
    // every symbolic link among its existing steps followed; steps that do not exist yet are kept
    // as written. std::runtime_error for a link loop.
    static std::filesystem::path Resolve(const std::filesystem::path& path);
    // Whether the resolved `path` is `folder` or lies below it (both taken as given).
    static bool Contains(const std::filesystem::path& folder, const std::filesystem::path& path);

    // std::runtime_error naming the path and the folders unless it resolves inside the data
    // folder or the temporary folder. Deleting or renaming takes the last step as a name (a link
    // there is removed, not followed) and must name something below a folder, never the folder
    // itself, the game folder or a folder holding it.
    static void Check(const std::filesystem::path& path, Act act, const Folders& folders);
    // The same against the application's folders.
    static void Check(const std::filesystem::path& path, Act act);
    static Folders Current();

    // Checks many paths as Check does, with the folders resolved once and each parent folder
    // of a checked path resolved only the first time: for a caller that alone changes what lies
    // under the folders while it runs (the first launch's extraction, before any script).
    class Checker {
    public:
        explicit Checker(Folders folders);
        void Check(const std::filesystem::path& path, Act act);

    private:
        std::filesystem::path ResolveKnown(const std::filesystem::path& path);

        Folders folders_;
        std::filesystem::path data_, temp_, game_;
        std::unordered_map<std::string, std::filesystem::path> known_;  // parent folder -> resolved
    };

private:
    enum class FolderKind { Data, Temp, Game, GameAsGiven };
    // The checks, with `resolve` for paths and `folder` for the resolved folders.
    template <class ResolveFn, class FolderFn>
    static void CheckWith(const std::filesystem::path& path, Act act, ResolveFn&& resolve, FolderFn&& folder);
};

}  // namespace engine
