#pragma once
// Gives each configured scene object a logger under its name when it starts, provided a
// registry exists by then; otherwise it registers nothing.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "src/AppFramework/FastFileLog/ObjectLogConfig.h"

namespace FastFileLog {

class DragAndLog : public engine::Behaviour {
public:
    std::vector<ObjectLogConfig> loggerConfigs;

    // In list order, skipping entries whose object is missing or destroyed and disabled ones.
    void Start() override;
};

}  // namespace FastFileLog
