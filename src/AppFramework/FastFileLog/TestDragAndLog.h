#pragma once
// A demonstration: logs a fixed line for its own object once the scaled frame times add up to
// more than a second, then counts from 0 again (the excess is dropped).
#include "platform/engine/core/Behaviour.h"

namespace FastFileLog {

class TestDragAndLog : public engine::Behaviour {
public:
    static constexpr const char* line =
        "This is a drag and log example. Log every 1 second. Log will be saved in Assets/FastFileLog/Log folder";

    void Update() override;

private:
    float counter_ = 0;
};

}  // namespace FastFileLog
