/*
 * Starts the gamehost binary with its stdout and stderr sent to two files in a temporary folder,
 * then polls for its end or for a text in its output. Wait stores the status once the child is
 * reaped, and the destructor reads that to decide whether a child is left to kill. RunGamehost
 * joins these steps for callers that need just the result.
 */
#include "GamehostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace apptest {

namespace {
// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

GamehostProcess::GamehostProcess(std::vector<std::string> arguments) {
    // Inserted before the pointers are taken, since growing the vector can move the strings they
    // point into.
    arguments.insert(arguments.begin(), GAMEHOST_BINARY);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = (outputs_.path() / "stdout").string();
    const std::string err = (outputs_.path() / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns the error number itself and does not report through errno.
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
}

GamehostProcess::~GamehostProcess() {
    // A reaped pid may already belong to another process, so a child with a stored status is not
    // signalled.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

int GamehostProcess::Wait(std::chrono::milliseconds timeout) {
    if (status_ >= 0) return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int raw = 0;
        const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // A child killed by SIGKILL, signal 9, gives 128 + 9 = 137.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return status_;
        }
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void GamehostProcess::Signal(int signal) const { ::kill(pid_, signal); }

bool GamehostProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Stdout().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string GamehostProcess::Stdout() const { return ReadAll(outputs_.path() / "stdout"); }
std::string GamehostProcess::Stderr() const { return ReadAll(outputs_.path() / "stderr"); }

Outcome RunGamehost(std::vector<std::string> arguments) {
    GamehostProcess process(std::move(arguments));
    // After a timeout this is -1, the output so far is returned, and the destructor kills the
    // child.
    const int status = process.Wait();
    return {status, process.Stdout(), process.Stderr()};
}

}  // namespace apptest
