#pragma once
// Built-in resources: files under the game folder's "Resources/" (see docs/resources.md).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/assets/ResourceRequest.h"
#include "platform/engine/assets/TextAsset.h"

namespace engine {

class Resources {
public:
    // Extensions tried, in this order, when the path as given names no file.
    static constexpr std::string_view textExtensions[] = {".txt", ".bytes", ".lua", ".json", ".xml", ".csv"};

    // The text asset for path ("lua/Main.lua", "files.txt.zip"), or null when no file matches.
    // The path is relative to the resource folder with "/" separators; an empty or absolute
    // path, or one with a ".." part, throws std::invalid_argument. A file that exists but
    // cannot be read throws std::runtime_error. Each call makes a new asset named after the
    // file without its last extension.
    static std::shared_ptr<TextAsset> Load(std::string_view path);

    // The same load, done during the first AssetOperation::PollAll after this call. The path is
    // checked at once (std::invalid_argument as for Load); a file that cannot be read then
    // gives a null asset and ResourceRequest::error.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

    // The file Load would read, without reading it.
    static std::optional<std::filesystem::path> Find(std::string_view path);

    // Application::dataPath() + "/Resources".
    static std::filesystem::path Root();

    // Frees, at once, every asset made from a resource pack that nothing outside the asset
    // system holds (AssetBundle::DestroyUnusedAssets). The operation reads done from the next
    // AssetOperation::PollAll on, like the other asset operations.
    static std::shared_ptr<AssetOperation> UnloadUnusedAssets();
};

}  // namespace engine
