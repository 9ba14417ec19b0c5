#pragma once
// A stopped director on a new object, playing a timeline asset made from a track list in the
// asset file's form (its timeline and tracks registered first: EngineComponents, and the
// framework's for the Lua track).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/DataAssetRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/timeline/TimelineDirector.h"

namespace testsupport {

inline std::shared_ptr<engine::TimelineAsset> TimelineFrom(const std::string& tracks) {
    auto asset = engine::DataAssetRegistry::Load(
        nlohmann::ordered_json::parse(R"({"type": "TimelineAsset", "fields": {"tracks": )" + tracks + "}}"), "timeline");
    return std::static_pointer_cast<engine::TimelineAsset>(asset);
}

inline engine::TimelineDirector& AddDirector(engine::World& world, const std::string& tracks,
                                             const std::string& name = "Director") {
    auto* director = world.CreateObject(name)->AddComponent<engine::TimelineDirector>();
    director->playOnStart = false;
    director->SetTimeline(TimelineFrom(tracks));
    return *director;
}

}  // namespace testsupport
