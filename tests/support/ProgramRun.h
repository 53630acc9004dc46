#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

// Runs one of the built programs without a shell and captures both output streams through files.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static ProgramRun Run(const std::string& program, const std::vector<std::string>& args) {
        namespace fs = std::filesystem;
        const fs::path scratch = fs::temp_directory_path() / ("keyfall-run-" + std::to_string(getpid()));
        fs::create_directories(scratch);
        const std::string outPath = (scratch / "out").string();
        const std::string errPath = (scratch / "err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> argvStrings = {program};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : argvStrings) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ProgramRun result;
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = ReadAll(outPath);
        result.err = ReadAll(errPath);
        fs::remove_all(scratch);
        return result;
    }
};
