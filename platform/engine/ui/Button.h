#pragma once
// A control that runs its click list when clicked: with `interactable` on, a click of the left
// button (or a touch) on it, as the event system decides clicks, invokes `onClick`, the calls set
// up in the scene first, then the functions scripts added. The object needs a graphic with its
// raycast target on to be hit. An exception from a call ends that click's list and is reported
// on the console; the next click runs the list again.
#include <memory>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/StoredEvent.h"
#include "platform/engine/input/PointerHandlers.h"

namespace engine {

class Button : public Behaviour, public PointerClickHandler {
public:
    // Stored with the scene. Shared, so a script that holds the list adds to the button's own.
    bool interactable = true;
    std::shared_ptr<StoredEvent<>> onClick = std::make_shared<StoredEvent<>>();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
