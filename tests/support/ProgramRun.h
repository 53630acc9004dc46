#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RunningProgram.h"

// Runs one of the built programs without a shell to its end and captures both output streams.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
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
        ProgramRun result;
        {
            RunningProgram running(program, args, scratch);
            if (running.started()) result.status = std::max(running.Wait(), -1);
            result.out = running.Output();
            result.err = running.Errors();
        }
        fs::remove_all(scratch);
        return result;
    }
};
