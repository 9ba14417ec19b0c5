#pragma once
// Facts about the phone that the engine itself reports, read from the current device profile at
// each call: its unique identifier ("deviceUniqueIdentifier", also the vendor identifier) and
// its model text ("deviceModel"). Either may be null on a phone; it then reads as empty.
#include <string>

namespace engine {

class Device {
public:
    static std::string uniqueIdentifier();
    static std::string model();

private:
    Device() = delete;
};

}  // namespace engine
