/*
 * Runs the start-up component through real frames and checks that its first frame loads the
 * configuration and sets the frame rate, and that only one start-up object survives.
 * Configuration, content root and frame rate outlive a test, so the fixture sets them before and
 * after each one.
 */
#include <string>

#include "app/FirstLoadGame.h"
#include "data/GameDefine.h"
#include "data/GlobalSetting.h"
#include "platform/core/Object.h"
#include "platform/storage/Resources.h"
#include "tests/support/RuntimeFixture.h"

namespace {
class DataMgrFirstLoad : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        savedRoot = Resources::ContentRoot();
        Resources::SetContentRoot(std::string(KEYFALL_TEST_DATA) + "/progression/content");
        GlobalSetting::ConfigData = ConfigJson();
        GameDefine::Reset();
        // Starting from -1 makes the change to GlobalSetting::FPS visible.
        Application::SetTargetFrameRate(-1);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Resources::SetContentRoot(savedRoot);
        GlobalSetting::ConfigData = ConfigJson();
        GameDefine::Reset();
        Application::SetTargetFrameRate(-1);
    }
    static GameObject* StartUpObject() {
        GameObject* go = GameObject::Create("FirstLoadObject");
        // The tag is set before the component is added, so component code cannot run on an
        // untagged object.
        go->tag = FirstLoadGame::Tag;
        go->AddComponent<FirstLoadGame>();
        return go;
    }
    std::string savedRoot;
};
}  // namespace

TEST_F(DataMgrFirstLoad, FirstFrameReadsTheConfigurationAndFixesTheFrameRate) {
    StartUpObject();
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000) << "nothing happens before the first frame";
    Frames(1);
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100402);
    EXPECT_EQ(Application::targetFrameRate(), GlobalSetting::FPS);
    EXPECT_EQ(GlobalSetting::FPS, 50);
}

TEST_F(DataMgrFirstLoad, ASecondStartUpObjectRemovesItselfAndTheFirstKeepsRunning) {
    const Ref<GameObject> first(StartUpObject());
    // The first object gets a frame of its own, so it is already running when the second one
    // appears.
    Frames(1);
    const Ref<GameObject> second(StartUpObject());
    Frames(1);
    EXPECT_TRUE(first);
    // The Ref tests false once its object has been destroyed, so no pointer to a dead object is
    // followed.
    EXPECT_FALSE(second);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(FirstLoadGame::Tag).size(), 1u);
}
