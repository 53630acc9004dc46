#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// One of the built programs left running while a test watches what it writes, then ended the way
// the test chooses (a kill, as a crash or a power cut would end it). Both output streams go to files
// in `scratch`, so a full pipe never stalls the program.
class RunningProgram {
public:
    // `env` holds "NAME=value" entries that replace or add to the test's own environment.
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratch, const std::vector<std::string>& env = {})
        : outPath_(scratch / "out"), errPath_(scratch / "err") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> strings = {program};
        strings.insert(strings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& s : strings) argv.push_back(s.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& own : env)
                replaced = replaced || entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0;
            if (!replaced) environment.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& s : environment) envp.push_back(s.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~RunningProgram() { Kill(SIGKILL); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Asks `done` every few milliseconds until it holds (true), the program ends by itself or
    // `wallSeconds` of real time pass (false). The bound is generous: a loaded machine runs it slowly.
    bool WaitFor(const std::function<bool()>& done, double wallSeconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            if (Exited()) return done();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Waits for the program to end by itself: its exit status, or minus the signal that ended it.
    int Wait() {
        if (!Exited()) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            Record(status);
        }
        return status_;
    }
    // Sends `signal` unless the program already ended, and waits for it: the exit status, or minus
    // the signal that ended it.
    int Kill(int signal) {
        if (!Exited()) {
            ::kill(pid_, signal);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            Record(status);
        }
        return status_;
    }
    std::string Output() const { return Read(outPath_); }
    std::string Errors() const { return Read(errPath_); }

private:
    bool Exited() {
        if (pid_ <= 0 || ended_) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        Record(status);
        return true;
    }
    void Record(int status) {
        ended_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }

    std::filesystem::path outPath_, errPath_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
};
