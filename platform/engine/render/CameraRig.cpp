/*
 * Keeps one global list of camera listeners and notifies them from a copy, checking the live list
 * before each call.
 */
#include "platform/engine/render/CameraRig.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Entry {
    CameraRig::Id id;
    CameraRig::Listener listener;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
// Ids count up and are not reused, so removing an old id cannot hit a later listener.
CameraRig::Id nextId = 1;
}  // namespace

CameraRig::Id CameraRig::AddCameraUpdated(Listener listener) {
    const Id id = nextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void CameraRig::RemoveCameraUpdated(Id id) {
    std::erase_if(Listeners(), [id](const Entry& entry) { return entry.id == id; });
}

void CameraRig::RaiseCameraUpdated(Camera* camera) {
    // A copy: listeners may add or remove listeners while they run.
    const std::vector<Entry> listeners = Listeners();
    for (const Entry& entry : listeners) {
        // A listener removed by an earlier one in this same round is still in the copy but must
        // not run.
        const bool stillListening = std::any_of(Listeners().begin(), Listeners().end(),
                                                [&](const Entry& e) { return e.id == entry.id; });
        if (stillListening) entry.listener(camera);
    }
}

}  // namespace engine
