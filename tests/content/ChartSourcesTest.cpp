#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

// The shipped charts are generated from the song sources in tools/chartgen; a chart edited by hand, or a
// source changed without regenerating, shows up here.
TEST(ShippedChartSources, EveryChartRegeneratesByteIdenticalFromItsSource) {
    const fs::path python = "/usr/bin/python3";
    if (!fs::exists(python)) GTEST_SKIP() << "python3 is not installed";
    const fs::path tools = fs::path(KEYFALL_CONTENT_DIR).parent_path() / "tools" / "chartgen";
    std::vector<std::string> args = {(tools / "chartgen.py").string(), "--check", "--out",
                                     (fs::path(KEYFALL_CONTENT_DIR) / "JSON").string()};
    std::vector<std::string> sources;
    for (const auto& entry : fs::directory_iterator(tools / "songs"))
        if (entry.path().extension() == ".song") sources.push_back(entry.path().string());
    std::sort(sources.begin(), sources.end());
    ASSERT_GE(sources.size(), 30u);
    args.insert(args.end(), sources.begin(), sources.end());
    const ProgramRun run = ProgramRun::Run(python.string(), args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(sources.size())) << run.out;
}
