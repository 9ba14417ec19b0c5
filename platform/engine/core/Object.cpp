#include "platform/engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::int64_t> nextId{1};
}

Object::Object(std::string name)
    : id_(nextId.fetch_add(1)), name_(std::move(name)), liveness_(std::make_shared<detail::Liveness>()) {
    liveness_->object = this;
}

Object::~Object() { liveness_->object = nullptr; }

}  // namespace engine
