// The extraction's progress line, drawn only when gamehost run writes to a terminal.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct TerminalRun {
    int status = -1;
    std::string output;
};

// Runs gamehost with its output on a pseudo-terminal, until it ends or 30 s passed.
TerminalRun RunOnTerminal(const std::string& dataDir) {
    TerminalRun run;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return run;
    if (pid == 0) {
        execl(GAMEHOST_BINARY, GAMEHOST_BINARY, "run", GAMEHOST_DEMO_DIR, "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    int status = 0;
    bool exited = false;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 20) > 0 && (ready.revents & POLLIN)) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                run.output.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
        }
        // Nothing to read now: done once the child has ended and its output is drained.
        if (exited) break;
        exited = waitpid(pid, &status, WNOHANG) == pid;
    }
    close(master);
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return run;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(ProgressLine, AFirstRunOnATerminalDrawsTheBarInPlaceUpToTheEnd) {
    testsupport::TempFolder data;
    const TerminalRun first = RunOnTerminal(data.str());
    EXPECT_EQ(first.status, 0) << first.output;
    const std::size_t done = first.output.find("\rExtracting [##############################] 100%");
    ASSERT_NE(done, std::string::npos) << first.output;
    // The line is finished before the game's own lines follow it.
    EXPECT_LT(done, first.output.find("Main: content version 1 extracted"));
    EXPECT_NE(first.output.find("quitting"), std::string::npos) << first.output;

    const TerminalRun second = RunOnTerminal(data.str());
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("Extracting"), std::string::npos) << second.output;  // nothing to extract
}

}  // namespace
