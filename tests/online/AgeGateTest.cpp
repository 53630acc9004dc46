/*
 * Runs the age gate against a local HTTP server whose status and body are chosen by each test,
 * with a clock that stands still. An opened gate asks the service whether an age is needed;
 * depending on the answer and on a stored age, it either shows its question or completes at once.
 * The accepted age is stored with its year and then decides the advert rating. The gate's progress
 * and age are static and the stored values are shared too, so a test that opens several gates must
 * reset them in between.
 */
#include "ads_analytics/AdMobManager.h"
#include "data/LocalizingStringManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/online/OnlineFixture.h"

namespace {
using Gate = PopupOrboGoogleFamiliesPolicy;

class AgeGateTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The clock reads the member at each call, so a test can change the date after SetUp. The
        // server's handler reads status and answer in the same way when a request comes in.
        DateTime::SetClock([this] { return now; });
        server.server.Post("/common/gg_family", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(answer, "application/json");
        });
        server.Start();
        GameDefine::familyPolicyHost = server.Base();
        GameDefine::policyPageHost = "https://policy.example";
    }
    Gate* Open() {
        Gate* gate = GameObject::Create("AgeGate")->AddComponent<Gate>();
        // The listener is added before any frame runs, so a gate that completes early is still
        // counted.
        gate->acceptEvent.AddListener([this] { ++accepted; });
        return gate;
    }
    // Waits until the gate is done or its question is on screen.
    bool Settled(Gate* gate) {
        return FramesUntil([gate] { return Gate::IsComplete || gate->ObjView->activeInHierarchy(); });
    }

    DateTime now = DateTime::Make(2026, 6, 1, 9, 0, 0);
    int status = 200;
    std::string answer = R"({"popup_on_android":1,"popup_on_ios":0})";
    int accepted = 0;
};

TEST_F(AgeGateTest, AsksAndStoresTheAcceptedAge) {
    Gate* gate = Open();
    // The gate destroys its own object later. This reference can be asked afterwards whether the
    // object still exists, which the raw gate pointer cannot.
    Ref<GameObject> object(gate->gameObject());
    ASSERT_TRUE(Settled(gate));
    EXPECT_FALSE(Gate::IsComplete);
    EXPECT_TRUE(Gate::ShowPopup);
    // The parameters are a multimap keyed by name, so the order of the fields in the request does
    // not matter.
    EXPECT_EQ(server.Requests()[0].params, (httplib::Params{{"studio_id", "studio7"}, {"app_id", "35"}}));
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    EXPECT_EQ(gate->TextInputAge->text, texts->GetLangValue("AGE_GATE_TITLE"));
    EXPECT_EQ(gate->TextDesc->text, texts->GetLangValue("AGE_GATE_DESC"));
    EXPECT_EQ(gate->TextButtonAccept->text, texts->GetLangValue("AGE_GATE_BUTTON_NAME"));
    EXPECT_FALSE(gate->ButtonAccept->interactable);

    InputField* field = gate->ObjView->GetComponentInChildren<InputField>();
    ASSERT_NE(field, nullptr);
    // None of these is an age: empty, zero, letters, negative, digits with letters behind them,
    // and a number above 2147483647, the largest 32-bit int. They go straight to the handler, so
    // nothing the input field does to its text can hide a wrong result.
    for (const char* text : {"", "0", "abc", "-3", "12abc", "99999999999"}) {
        gate->OnInputAgeChanged(text);
        EXPECT_FALSE(gate->ButtonAccept->interactable) << '"' << text << '"';
    }
    // This time the text goes through the field, which shows that the field is connected to the
    // handler.
    field->SetText("12");
    EXPECT_TRUE(gate->ButtonAccept->interactable);

    gate->ButtonAccept->Press();
    EXPECT_TRUE(Gate::IsComplete);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Prefs::GetInt(Gate::AgesKey), 12);
    // The year is kept beside the age so that a later start can work out how much older the player
    // has become.
    EXPECT_EQ(Prefs::GetInt(Gate::InputtedYearKey), 2026);
    EXPECT_EQ(Gate::MaxAdContentRating(), "G");
    EXPECT_TRUE(Gate::TagForChildDirectedTreatment());
    // The advert requests from now on carry the same rating.
    const AdRequest request = AdMobManager::CreateAdRequest();
    EXPECT_EQ(request.Extra("max_ad_content_rating"), "G");
    EXPECT_TRUE(request.tagForChildDirectedTreatment);
    gate->ButtonAccept->Press();
    EXPECT_EQ(accepted, 1) << "a second press before the gate goes changes nothing";
    // The object goes away with the next frame and not inside the press, which is why the second
    // press above still found a gate.
    Frames(1);
    EXPECT_FALSE(object.get()) << "the gate removes itself";
}

TEST_F(AgeGateTest, StoredAgeGrowsWithTheCalendarYearWithoutAsking) {
    Prefs::SetInt(Gate::AgesKey, 12);
    Prefs::SetInt(Gate::InputtedYearKey, 2025);
    // Only the year counts: one year on from 2025 makes 12 into 13, even on the second of January.
    now = DateTime::Make(2026, 1, 2);
    Gate* gate = Open();
    ASSERT_TRUE(Settled(gate));
    EXPECT_TRUE(Gate::IsComplete);
    EXPECT_TRUE(Gate::ShowPopup) << "the service is still asked, for the advertising rating";
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(Gate::Age(), 13);
    // The new age and year are stored together. If only the age were written, the next start would
    // add the same year again.
    EXPECT_EQ(Prefs::GetInt(Gate::AgesKey), 13);
    EXPECT_EQ(Prefs::GetInt(Gate::InputtedYearKey), 2026);
    EXPECT_EQ(Gate::MaxAdContentRating(), "T");
    EXPECT_FALSE(Gate::TagForChildDirectedTreatment());
}

TEST_F(AgeGateTest, RatingFollowsTheAge) {
    Gate::ShowPopup = true;
    // The pairs sit on both sides of each step: 12 and 13 for G to T, 15 and 16 for T to MA.
    const std::pair<int, const char*> cases[] = {{1, "G"},  {12, "G"},  {13, "T"},
                                                 {15, "T"}, {16, "MA"}, {80, "MA"}};
    for (const auto& [years, rating] : cases) {
        Gate::age = years;
        EXPECT_EQ(Gate::MaxAdContentRating(), rating) << years;
    }
    // With no gate requested the age is ignored: 8 would give G, but the rating stays T.
    Gate::ShowPopup = false;
    Gate::age = 8;
    EXPECT_EQ(Gate::MaxAdContentRating(), "T") << "no gate requested";
}

// Every way of not getting a "yes" completes the gate at once, without a question or stored age.
TEST_F(AgeGateTest, NoAnswerCompletesWithoutAsking) {
    struct Case {
        const char* what;
        int status;
        std::string answer;
        bool hostOff;
    };
    // Several of these bodies contain a yes and must still be refused, for their status, their
    // length, their nesting or the type of the value. The first case says yes for the other
    // platform only.
    const Case cases[] = {
        {"service says no", 200, R"({"popup_on_android":0,"popup_on_ios":1})", false},
        {"server error", 500, R"({"popup_on_android":1})", false},
        {"empty answer", 200, "", false},
        {"broken JSON", 200, R"({"popup_on_android":1)", false},
        {"not an object", 200, "[1]", false},
        {"text instead of number", 200, R"({"popup_on_android":"1"})", false},
        {"longer than the service's answers", 200,
         R"({"popup_on_android":1,"pad":")" + std::string(Gate::MaxAnswerBytes, 'x') + "\"}", false},
        {"nested too deep", 200,
         R"({"popup_on_android":1,"x":)" + std::string(100, '[') + std::string(100, ']') + "}", false},
        {"no service configured", 200, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Get().Shutdown();
        // Without this the completion left by the previous case would end the wait below at once,
        // before the new gate had done anything.
        Gate::ResetStatics();
        status = c.status;
        answer = c.answer;
        GameDefine::familyPolicyHost = c.hostOff ? "" : server.Base();
        accepted = 0;
        Gate* gate = Open();
        ASSERT_TRUE(Settled(gate));
        EXPECT_TRUE(Gate::IsComplete);
        EXPECT_FALSE(Gate::ShowPopup);
        EXPECT_EQ(accepted, 1);
        EXPECT_FALSE(Prefs::HasKey(Gate::AgesKey));
        EXPECT_EQ(Gate::MaxAdContentRating(), "T");
    }
}

TEST_F(AgeGateTest, LinksOpenThePolicyPages) {
    Gate* gate = Open();
    ASSERT_TRUE(Settled(gate));
    std::vector<Button*> buttons;
    gate->ObjView->GetComponentsInChildren<Button>(buttons);
    // Presses every button except the accept button, in the order in which they are found, so the
    // expected list also fixes that order.
    for (Button* b : buttons)
        if (b != gate->ButtonAccept.get()) b->Press();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://policy.example/pp.html", "https://policy.example/ts.html"}));
    EXPECT_FALSE(Gate::IsComplete) << "the links leave the question open";
}
}  // namespace
