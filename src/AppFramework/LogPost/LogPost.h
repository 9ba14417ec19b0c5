#pragma once
// Sends one log record (a type and a dictionary of values, with the device's identifier and the
// device and package parameters) as a JSON POST to `request_url`, retried every two seconds of
// real time until it succeeds. Not registered for Lua; native code calls Post.
//
// One routine carries an upload through all its attempts, each attempt's request disposed before
// the next starts, so a long outage costs no memory. Destroying the component stops the routine
// and disposes the request in flight; nothing is logged after that.
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Routine.h"
#include "platform/lua/ObjectValue.h"

namespace AppFramework {

class LogPost : public engine::Behaviour {
public:
    static constexpr int kTimeoutSeconds = 2;
    static constexpr float kRetrySeconds = 2.0f;

    // The log endpoint; stored with the scene.
    std::string request_url;

    // Starts one upload and returns at once. With data, "type" is added to the caller's
    // dictionary when it has none; without, a new dictionary holding only "type" is sent.
    void Post(std::string type, std::shared_ptr<lua::ObjectDictionary> data);

    static void Register();

private:
    engine::Routine PostRoutine(std::string type, std::shared_ptr<lua::ObjectDictionary> data);
};

}  // namespace AppFramework
