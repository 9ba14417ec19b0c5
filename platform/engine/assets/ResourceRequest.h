#pragma once
// A built-in resource load that completes on a later frame (Resources::LoadAsync).
#include <memory>
#include <string>

#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/assets/TextAsset.h"

namespace engine {

class ResourceRequest : public AssetOperation {
public:
    // Once done: the resource, or null when none matched or it could not be read (error() says
    // why; an absent resource leaves it empty).
    const std::shared_ptr<TextAsset>& asset() const { return asset_; }
    const std::string& error() const { return error_; }

protected:
    void Poll() override;

private:
    friend class Resources;
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}
    static std::shared_ptr<ResourceRequest> Begin(std::string path);

    std::string path_;
    std::shared_ptr<TextAsset> asset_;
    std::string error_;
};

}  // namespace engine
