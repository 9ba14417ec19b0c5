/*
 * Maps a relative resource path to a file under the resource folder and wraps the file's bytes in
 * a new text asset. Load goes through Find, which joins the root only with a path that
 * CheckedRelative has accepted. The async form checks the path at the call and leaves the search
 * to the request's Poll.
 */
#include "platform/engine/assets/Resources.h"

#include <stdexcept>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Files.h"
#include "platform/engine/assets/AssetBundle.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The error_code overload keeps a file system error from throwing; such a path counts as no file.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

class UnloadUnusedAssetsOperation : public AssetOperation {
public:
    static std::shared_ptr<AssetOperation> Run() {
        auto operation = std::make_shared<UnloadUnusedAssetsOperation>();
        AssetBundle::DestroyUnusedAssets();
        Start(operation);
        return operation;
    }

protected:
    void Poll() override { Complete(); }
};

fs::path CheckedRelative(std::string_view path) {
    if (path.empty()) throw std::invalid_argument("Resources: empty resource path");
    fs::path relative(path);
    if (relative.is_absolute() || path.front() == '/')
        throw std::invalid_argument("Resources: resource path must be relative: " + std::string(path));
    for (const auto& part : relative)
        if (part == "..")
            throw std::invalid_argument("Resources: resource path leaves the resource folder: " + std::string(path));
    return relative;
}

}  // namespace

fs::path Resources::Root() { return fs::path(Application::dataPath()) / "Resources"; }

std::optional<fs::path> Resources::Find(std::string_view path) {
    fs::path base = Root() / CheckedRelative(path);
    if (IsFile(base)) return base;
    for (std::string_view extension : textExtensions) {
        fs::path candidate = base;
        // Appends to the whole name instead of replacing an extension: "lua/Main" tries
        // "lua/Main.txt", then "lua/Main.bytes".
        candidate += extension;
        if (IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::Load(std::string_view path) {
    auto file = Find(path);
    if (!file) return nullptr;
    return std::make_shared<TextAsset>(file->stem().string(), ReadFileBytes(*file));
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    // Called only for its throw: ResourceRequest::Poll catches std::runtime_error, and
    // std::invalid_argument is not one, so a bad path would escape from there.
    CheckedRelative(path);
    return ResourceRequest::Begin(std::string(path));
}

std::shared_ptr<AssetOperation> Resources::UnloadUnusedAssets() { return UnloadUnusedAssetsOperation::Run(); }

}  // namespace engine
