/*
 * Runs an Animator frame by frame and checks how states play and how parameters move it between
 * them. Each test builds its states in code on a fresh object, then starts them with Play or
 * through parameters and lets time pass with Frames.
 */
#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
class UiAnimatorTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        anim = GameObject::Create("anim")->AddComponent<Animator>();
    }
    Animator* anim = nullptr;
};
}  // namespace

TEST_F(UiAnimatorTest, PlayedStatesReportTheirLengthAndDriveTheirCallbacks) {
    std::vector<float> seen;
    std::vector<std::string> log;
    anim->AddState("Idle", 1, true);
    AnimatorState& s = anim->AddState("LoadingStart", 0.5f);
    s.onUpdate = [&](float t) { seen.push_back(t); };
    // Event times are fractions of the state, like the value onUpdate receives: 1.0 is the end of
    // the 0.5 length. The event at 0 fires inside Play, before any frame has run.
    s.events.push_back({0.0f, [&] { log.push_back("at 0"); }});
    s.events.push_back({1.0f, [&] { log.push_back("at end"); }});
    anim->Play("LoadingStart");
    EXPECT_EQ(anim->currentStateName(), "LoadingStart");
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("LoadingStart"));
    EXPECT_EQ(log, (std::vector<std::string>{"at 0"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 0);
    Frames(25);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at end"}));
    EXPECT_NEAR(seen.back(), 1, 1e-4f);
    // Running on past the end must neither fire the end event again nor move the value off 1.
    Frames(10);
    EXPECT_EQ(seen.back(), 1) << "a one-shot holds its end";
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiAnimatorTest, ParametersDriveTransitions) {
    anim->AddState("Idle", 1, true);
    anim->AddState("Glow", 0.4f, true);
    anim->AddState("Unlock", 0.6f);
    anim->AddTransition({"Idle", "Glow", {{"Glow", AnimatorCondition::Mode::If}}});
    anim->AddTransition({"Glow", "Idle", {{"Glow", AnimatorCondition::Mode::IfNot}}});
    // The empty source name lets the trigger leave Idle although no transition from Idle to Unlock
    // is listed.
    anim->AddTransition({"", "Unlock", {{"Unlock", AnimatorCondition::Mode::Trigger}}});
    // No condition here: the state is left when its exit time of 1.0, the full length, is reached.
    anim->AddTransition({"Unlock", "Idle", {}, true, 1.0f});
    anim->SetDefaultState("Idle");
    // The animator was enabled before it had any states; switching the object off and on lets it
    // start in the default one.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // The state is checked with no frame in between, so setting a parameter must take the
    // transition at once.
    anim->SetBool("Glow", true);
    EXPECT_EQ(anim->currentStateName(), "Glow");
    anim->SetBool("Glow", false);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetTrigger("Unlock");
    EXPECT_EQ(anim->currentStateName(), "Unlock");
    Frames(10);
    EXPECT_EQ(anim->currentStateName(), "Unlock") << "the trigger was used up, no restart";
    Frames(20);
    EXPECT_EQ(anim->currentStateName(), "Idle") << "left at its exit time";
    anim->SetFloat("IsPlaying", 1);
    EXPECT_FLOAT_EQ(anim->GetFloat("IsPlaying"), 1);
}
