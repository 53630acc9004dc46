/*
 * Checks the rules of the popup stack: what opening does to the popup beneath, which inputs close
 * the top one, and in which order callbacks run. Most tests open probe popups, whose steps land in
 * the fixture's shared log, and then read the manager's count, its current popup and the dimming
 * panel. Closed popups return to a pool and the same object can come back, so flags are set anew
 * on each opening and the stack is emptied between cases. Input tests hold a key for a frame,
 * because the runtime has to step before a press is acted on.
 */
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/services/DeviceIdentity.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/PopupFixture.h"
#include "ui/BackBlocking.h"
#include "ui/PopupAsk.h"
#include "ui/PopupNotice.h"
#include "ui/PopupUserProfile.h"

namespace {
using PopupStackTest = PopupFixture;

// What should happen to the lower popup for each kind of upper one. A covering popup hides the
// lower one, which therefore replays its opening animation when it returns; an overlapping one
// leaves it visible, so there is nothing to replay.
struct OverlapCase {
    bool overlap;
    bool lowerVisibleWhileCovered;
    bool lowerAnimationReplays;
};
}  // namespace

TEST_F(PopupStackTest, OpenOverOpenHidesOrDimsTheLowerOneAndCloseRestoresIt) {
    for (const OverlapCase& c : {OverlapCase{false, false, true}, OverlapCase{true, true, false}}) {
        SCOPED_TRACE(c.overlap ? "overlapping" : "covering");
        ProbePopup* a = OpenProbe("A");
        // The opening animation of A is given time to end, so that no late step of it turns up in
        // the log checked after the close.
        Seconds(0.5);
        ProbePopup* b = OpenProbe("B", c.overlap);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(Active(a), c.lowerVisibleWhileCovered);
        EXPECT_EQ(popups->OpenCount(), 2) << "a covered popup stays on the stack";
        // The siblings are A at 0, the panel at 1 and B at 2. A hidden popup keeps its place, so
        // the index is the same in both cases; after the close the panel moves down to 0, beneath
        // A.
        EXPECT_EQ(BackBlockIndex(), 1) << "the panel sits directly beneath the top popup";
        // The first letter sets the red part of the colour: 'A' is 65 and 65 % 7 = 2 gives 2/7,
        // 'B' gives 3/7. The two differ, so a panel that kept the wrong popup's colour would be
        // noticed.
        EXPECT_EQ(BackBlocking::Instance()->image->color, ProbeColor("B"));
        Seconds(0.5);
        log.clear();

        popups->Close();
        EXPECT_TRUE(Active(a));
        EXPECT_EQ(popups->GetCurrentPopup(), a);
        EXPECT_EQ(BackBlockIndex(), 0);
        EXPECT_EQ(BackBlocking::Instance()->image->color, ProbeColor("A"));
        // No frame has run since the close, so the end of the replayed animation is not in the log
        // yet. On a return the animation starts before the show step, while on a first opening the
        // show step comes first.
        const std::vector<std::string> expected = c.lowerAnimationReplays
                                                      ? std::vector<std::string>{"A:animStart", "A:show"}
                                                      : std::vector<std::string>{"A:show"};
        EXPECT_EQ(log, expected);
        popups->Close();
        EXPECT_FALSE(popups->backBlockPanel->gameObject()->activeSelf()) << "no popup, no dimming";
        EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNone);
        log.clear();
    }
}

TEST_F(PopupStackTest, DefaultDimmingIsTranslucentBlack) {
    ASSERT_NE(popups->Open(PopupType::PopupNotice), nullptr);
    EXPECT_EQ(BackBlocking::Instance()->image->color, Color(0, 0, 0, 0.78431f));
}

TEST_F(PopupStackTest, CloseTakesOnlyTheTopAndNothingWhenEmpty) {
    // Both ways of closing must do nothing on an empty stack.
    popups->Close();
    popups->CloseByBackBlock();
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupNone);
    // The number itself is pinned as well, not just the name.
    EXPECT_EQ(static_cast<int>(popups->GetCurrentPopupType()), 0);

    auto* notice = popups->Open<PopupNotice>(PopupType::PopupNotice);
    auto* ask = popups->Open<PopupAsk>(PopupType::PopupAsk);
    ASSERT_TRUE(notice && ask);
    EXPECT_EQ(popups->GetCurrentPopupType(), PopupType::PopupAsk);
    popups->Close();
    EXPECT_EQ(popups->GetCurrentPopup(), notice);
    EXPECT_FALSE(Active(ask)) << "the closed popup went back to the pool";
    EXPECT_EQ(popups->Open<PopupAsk>(PopupType::PopupAsk), ask) << "the next opening reuses it";
}

TEST_F(PopupStackTest, AKindWithoutATemplateOpensNothing) {
    // The capture has to start before the opening, since the message is written during that call.
    testing::internal::CaptureStderr();
    // 12 is the one number no popup kind has.
    EXPECT_EQ(popups->Open(static_cast<PopupType>(12)), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no template"), std::string::npos);
    EXPECT_EQ(popups->OpenCount(), 0);
    EXPECT_FALSE(popups->backBlockPanel->gameObject()->activeSelf());
}

TEST_F(PopupStackTest, BackKeyClosesOnlyTheTopPopupThatAllowsIt) {
    // With two popups open, openAfter is 1 if the key closes B and 2 if B refuses. A refusal must
    // not pass the key on to A beneath it.
    struct Case {
        bool topAllows;
        int openAfter;
    };
    for (const Case c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.topAllows ? "allows" : "refuses");
        // The previous case leaves popups open, so each case starts by emptying the stack.
        popups->CloseAllPopup();
        OpenProbe("A");
        ProbePopup* top = OpenProbe("B");
        top->canBackButtonClose = c.topAllows;
        Input::KeyDown(KeyCode::Escape);
        Frames(1);
        Input::KeyUp(KeyCode::Escape);
        Frames(1);
        EXPECT_EQ(popups->OpenCount(), c.openAfter);
        EXPECT_EQ(scene->escapes, 0) << "the scene hears nothing while a popup is open";
    }
    popups->CloseAllPopup();
    Input::KeyDown(KeyCode::Escape);
    Frames(1);
    Input::KeyUp(KeyCode::Escape);
    // The count is still the one from the start of the test, so 1 means this press arrived and
    // none of the earlier ones did.
    EXPECT_EQ(scene->escapes, 1);
}

TEST_F(PopupStackTest, BackgroundTapClosesOnlyWhenThePopupAllowsIt) {
    for (const bool allows : {true, false}) {
        SCOPED_TRACE(allows ? "allows" : "refuses");
        popups->CloseAllPopup();
        ProbePopup* p = OpenProbe("A");
        p->useBackBlockClose = allows;
        // The popup grows from zero size, so it needs time to reach full size before a tap at the
        // middle can land on its panel.
        Seconds(0.5);
        Tap({360, 640});  // on the panel: never closes
        EXPECT_EQ(popups->OpenCount(), 1);
        Tap({40, 40});  // on the dimmed background
        EXPECT_EQ(popups->OpenCount(), allows ? 0 : 1);
    }
}

TEST_F(PopupStackTest, CloseEventsRunAfterThePopupHasLeftTheStack) {
    // Each event adds its own offset to the count it sees, which shows both who ran and how many
    // popups were left: C sees two and notes 202, B sees one and notes 101, A sees none and notes
    // 0.
    std::vector<int> countsSeen;
    ProbePopup* a = OpenProbe("A", false, [&] { countsSeen.push_back(popups->OpenCount()); });
    OpenProbe("B", false, [&] { countsSeen.push_back(100 + popups->OpenCount()); });
    OpenProbe("C", false, [&] { countsSeen.push_back(200 + popups->OpenCount()); });
    // Cleared after the openings so that the count below covers the closing sounds alone.
    recorder.Clear();
    popups->CloseAllPopup();
    EXPECT_EQ(countsSeen, (std::vector<int>{202, 101, 0})) << "top first, each after its own close";
    EXPECT_EQ(recorder.CountOf("sfx_button"), 3) << "each plays its close sound";
    EXPECT_FALSE(Active(a));
}

TEST_F(PopupStackTest, AskClosesBeforeItsAnswerRuns) {
    struct Case {
        bool yes;
        std::string answer;
    };
    for (const Case& c : {Case{true, "yes"}, Case{false, "no"}}) {
        std::vector<std::string> order;
        auto* ask = popups->Open<PopupAsk>(PopupType::PopupAsk, [&] { order.push_back("closed"); });
        ASSERT_NE(ask, nullptr);
        ask->SetAskSetting(
            PopupAsk::AskMessageType::Add_Custom_Tile_Slot, "200",
            [&] {
                // This answer opens another popup on purpose. If it ran before the question had
                // closed, the notice would already be on top of the stack when the close came.
                order.push_back("yes");
                popups->Open(PopupType::PopupNotice);
            },
            [&] { order.push_back("no"); });
        EXPECT_EQ(ask->textDesc->text, "Add a new tile slot for 200 jewels?");
        c.yes ? ask->SelectYes() : ask->SelectNo();
        EXPECT_EQ(order, (std::vector<std::string>{"closed", c.answer}));
        EXPECT_EQ(popups->GetCurrentPopupType(), c.yes ? PopupType::PopupNotice : PopupType::PopupNone)
            << "a popup opened by the answer is on top of the stack the close left";
        popups->CloseAllPopup();
    }
}

TEST_F(PopupStackTest, EnterOrSpaceAnswersAQuestionYesAndEscapeAnswersNo) {
    struct Case {
        KeyCode key;
        const char* answer;
    };
    for (const Case& c :
         {Case{KeyCode::Return, "yes"}, Case{KeyCode::Space, "yes"}, Case{KeyCode::Escape, "no"}}) {
        SCOPED_TRACE(c.answer);
        std::vector<std::string> answers;
        auto* ask = popups->Open<PopupAsk>(PopupType::PopupAsk);
        ASSERT_NE(ask, nullptr);
        ask->SetAskSetting(
            PopupAsk::AskMessageType::Add_Custom_Tile_Slot, "200", [&] { answers.push_back("yes"); },
            [&] { answers.push_back("no"); });
        Seconds(0.5);
        Input::KeyDown(c.key);
        Frames(1);
        Input::KeyUp(c.key);
        Frames(1);
        // The whole list is compared, so one key press must give exactly one answer.
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(popups->OpenCount(), 0);
        EXPECT_EQ(scene->escapes, 0);
    }
    // A notice's OK closes it; with nothing open the keys reach no popup.
    popups->Open(PopupType::PopupNotice);
    Input::KeyDown(KeyCode::Return);
    Frames(1);
    Input::KeyUp(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(PopupStackTest, ProfileCopiesTheDeviceIdAndConfirmsOnTop) {
    auto* profile = popups->Open<PopupUserProfile>(PopupType::PopupUserProfile);
    ASSERT_NE(profile, nullptr);
    Frames(1);
    const std::string id = DeviceIdentity::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(profile->textDeviceID->text, id);
    profile->CopyToClipBoard();
    EXPECT_EQ(DeviceInfo::GetClipboardText(), id);
    auto* notice = dynamic_cast<PopupNotice*>(popups->GetCurrentPopup());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textDesc->text, "Copied to the clipboard.");
    // The notice's own close action takes just the notice away, and the profile beneath becomes
    // the current popup again.
    notice->OnPopupClose();
    EXPECT_EQ(popups->GetCurrentPopup(), profile);
    EXPECT_TRUE(Active(profile));
}

TEST_F(PopupStackTest, OpenAnimationGrowsThePopupAndCanBeSkipped) {
    ProbePopup* p = OpenProbe("A");
    // Checked before a frame has run, so this is the scale the opening itself sets.
    EXPECT_EQ(p->transform()->localScale, Vector3::zero()) << "starts from nothing";
    Seconds(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:show", "A:animStart"}));
    // This brings the total to 0.35 s, by which time the animation must have reached full size and
    // reported its end.
    Seconds(0.25);
    EXPECT_EQ(p->transform()->localScale, Vector3::one());
    EXPECT_EQ(log.back(), "A:animEnd");
    popups->Close();
    auto* notice = popups->Open<PopupNotice>(PopupType::PopupNotice);
    popups->Close();
    // The notice was opened and closed first to get hold of the pooled object. With the flag off,
    // the next opening returns that object at full size without a single frame passing.
    notice->isTweening = false;
    EXPECT_EQ(popups->Open(PopupType::PopupNotice), notice);
    EXPECT_EQ(notice->transform()->localScale, Vector3::one()) << "shown at once";
}

TEST_F(PopupStackTest, TraceLinesNameEachOpenAndClose) {
    std::vector<std::string> lines;
    // The fixture's TearDown removes this callback again, so it does not reach into later tests.
    PopupManager::SetTraceCallback([&](const std::string& line) { lines.push_back(line); });
    popups->Open(PopupType::PopupNotice);
    popups->Open(PopupType::PopupLevelUp);
    popups->CloseAllPopup();
    EXPECT_EQ(lines, (std::vector<std::string>{"open PopupNotice", "open PopupLevelUp", "close PopupLevelUp",
                                               "close PopupNotice"}));
}
