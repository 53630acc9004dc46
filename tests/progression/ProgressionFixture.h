/*
 * Gives progression tests a private world: a scratch folder path built from the process id, suite
 * and test name, memory prefs and a clock that reads `now`. SetUp puts these in place before a
 * test first asks for a manager, and TearDown takes them away only after the runtime has shut
 * down.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/Resources.h"
#include "progression/DateTime.h"
#include "tests/support/RuntimeFixture.h"

// A headless runtime with in-memory prefs, a scratch data folder, the test tables as content and a
// clock the test sets.
class ProgressionFixture : public RuntimeFixture {
protected:
    static std::string FixtureContent(const std::string& name) {
        return std::string(KEYFALL_TEST_DATA) + "/progression/" + name;
    }

    void SetUp() override {
        RuntimeFixture::SetUp();
        savedContentRoot = Resources::ContentRoot();
        Resources::SetContentRoot(FixtureContent("content"));
        Prefs::UseMemoryStore();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir =
            std::filesystem::temp_directory_path() / ("keyfall-test-" + std::to_string(::getpid()) + "-" +
                                                      info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dataDir);
        DataFolder::SetPath(dataDir.string());
        now = DateTime::Make(2024, 3, 10, 12, 0, 0);
        // The clock reads the member at each call, so a test moves time by assigning `now`. The
        // lambda holds `this`, so TearDown has to clear it before the fixture dies.
        DateTime::SetClock([this] { return now; });
    }

    void TearDown() override {
        RuntimeFixture::TearDown();
        DateTime::SetClock(nullptr);
        Resources::SetContentRoot(savedContentRoot);
        Prefs::UseMemoryStore();
        DataFolder::SetPath("");
        std::filesystem::remove_all(dataDir);
    }

    DateTime now;
    std::filesystem::path dataDir;

private:
    std::string savedContentRoot;
};
