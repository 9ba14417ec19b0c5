#pragma once
// A pack load from memory that completes on a later frame (AssetBundle::LoadFromMemoryAsync).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/assets/AssetOperation.h"
#include "platform/engine/core/Files.h"

namespace engine {

class AssetBundle;

class AssetBundleCreateRequest : public AssetOperation {
public:
    // The pack once done; null before, and when the bytes were not a pack or its name was
    // taken by then (error() says which).
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }

protected:
    void Poll() override;

private:
    friend class AssetBundle;
    using Bytes = std::variant<std::vector<std::uint8_t>, ByteBuffer>;
    explicit AssetBundleCreateRequest(Bytes bytes) : bytes_(std::move(bytes)) {}
    static std::shared_ptr<AssetBundleCreateRequest> Begin(Bytes bytes);

    Bytes bytes_;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
