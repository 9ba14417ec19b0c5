#pragma once
// An event channel: a data asset that raisers and listeners share by identity. Raising it calls
// every registered listener, from the last registered to the first, with no value or one int,
// bool, text, float or engine object. Nothing here catches: an error ends the pass and leaves the
// raise.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/DataAsset.h"

class GameEventListener;

class GameEvent : public engine::DataAsset {
public:
    using Listeners = std::vector<engine::Ref<GameEventListener>>;

    GameEvent();

    // May hold one listener several times, and null.
    std::shared_ptr<Listeners> eventListeners;

    // Appends, with no check for duplicates or null.
    void RegisterListener(GameEventListener* listener);
    // Takes out the first occurrence; nothing when there is none.
    void UnRegisterListener(GameEventListener* listener);

    // The pass reads the count once, then walks down from the last index, reading the list anew
    // at each step: a listener registered during the pass is not called by it, and one that
    // unregisters itself does not disturb it. An index past the end (two not-yet-called listeners
    // taken out in one call) is an out-of-range error; a null entry a null-reference error.
    void Raise();
    void RaiseInt(std::int32_t value);
    void RaiseBool(bool value);
    void RaiseString(const std::string& value);
    void RaiseFloat(float value);
    void RaiseObject(engine::Object* value);

private:
    template <class Call>
    void Pass(const char* where, Call call);
    Listeners& Require(const char* where) const;
};
