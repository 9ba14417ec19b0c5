#pragma once
// One owner's log: lines collected in memory behind a dated header, echoed to the console on
// request, and written to a dated text file only when Save is called. Main thread only.
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/core/Object.h"

namespace FastFileLog {

class Logger {
public:
    // Puts the header " ----- Log: dd-MM-yyyy  ----- " and a line feed in the buffer.
    Logger(std::string name, bool enabled);
    virtual ~Logger();

    std::string name;                // also the file name's stem
    engine::Ref<engine::Object> key;  // the owner it was registered for; null once destroyed
    bool enabled;
    bool printToScreen = false;
    bool printToFile = false;
    std::string data;  // the collected text, UTF-8

    // enabled, and a registry exists.
    bool debug() const;
    // Appends the formatted message and a line feed, and echoes it without the line feed as a
    // console information line when printToScreen is set. Nothing unless debug.
    void Log(std::string_view message);
    // Appends the whole buffer (which stays as it is) to <persistent data folder>/<LogFolder>/
    // <name>__dd-MM-yyyy.txt, creating the file if missing. Nothing unless debug and printToFile.
    // A name or LogFolder that would leave the log folder throws std::invalid_argument and writes
    // nothing; file errors throw std::runtime_error.
    void Save();

    // The device's date: the clock's UTC time moved by the device profile's
    // timeZoneOffsetSeconds, as dd-MM-yyyy.
    static std::string Today();

protected:
    // The text form a message is logged in; unchanged here.
    virtual std::string Format(std::string_view message) const;

private:
    std::ofstream fileWriter;  // open only during Save
};

}  // namespace FastFileLog
