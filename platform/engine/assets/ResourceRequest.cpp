#include "platform/engine/assets/ResourceRequest.h"

#include <stdexcept>

#include "platform/engine/assets/Resources.h"

namespace engine {

std::shared_ptr<ResourceRequest> ResourceRequest::Begin(std::string path) {
    std::shared_ptr<ResourceRequest> request(new ResourceRequest(std::move(path)));
    Start(request);
    return request;
}

void ResourceRequest::Poll() {
    // The file is looked for now, not at the call, as a loader working in the background would.
    try {
        asset_ = Resources::Load(path_);
    } catch (const std::runtime_error& e) {
        error_ = e.what();
    }
    Complete();
}

}  // namespace engine
