#pragma once
// Runs the built gamehost program as a child process, its output captured in files.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace apptest {

class GamehostProcess {
public:
    explicit GamehostProcess(std::vector<std::string> arguments);
    ~GamehostProcess();  // kills the child if it still runs
    GamehostProcess(const GamehostProcess&) = delete;
    GamehostProcess& operator=(const GamehostProcess&) = delete;

    // Exit status, or 128 + signal; -1 when it has not ended within the timeout.
    int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void Signal(int signal) const;
    // True once stdout holds the text, false when the timeout passes first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    std::string Stdout() const;
    std::string Stderr() const;

private:
    testsupport::TempFolder outputs_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs to the end and returns {status, stdout + stderr}.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};
Outcome RunGamehost(std::vector<std::string> arguments);

}  // namespace apptest
