/*
 * Runs the age gate and turns its result into advert settings. Start restores a stored age and
 * launches ServiceCheck, which either goes straight to OnPressAccept or opens the view through
 * Ask. In the view, OnInputAgeChanged keeps the static age current and enables the button, which
 * leads to the same OnPressAccept. That method is the single exit: it saves, marks completion,
 * restarts the adverts, raises acceptEvent and destroys the object. The statics outlive it, so the
 * rating can still be asked for later.
 */
#include "online/PopupOrboGoogleFamiliesPolicy.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/GameDefine.h"
#include "data/LocalizingStringManager.h"
#include "online/AgeGateView.h"
#include "platform/core/GameObject.h"
#include "platform/net/ServiceUrl.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/JsonDepth.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/DateTime.h"

namespace {
// int.TryParse: optional sign and digits with surrounding blanks; anything else, or a number too
// large for 32 bits, is no number (0).
int ReadAge(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;
    const size_t last = text.find_last_not_of(" \t");
    const std::string core = text.substr(first, last - first + 1);
    size_t digits = (core[0] == '-' || core[0] == '+') ? 1 : 0;
    // A sign alone is not a number.
    if (digits == core.size()) return 0;
    for (size_t i = digits; i < core.size(); ++i)
        if (core[i] < '0' || core[i] > '9') return 0;
    // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would be
    // mistaken for this call's.
    errno = 0;
    const long long value = std::strtoll(core.c_str(), nullptr, 10);
    if (errno == ERANGE || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(value);
}

}  // namespace

bool PopupOrboGoogleFamiliesPolicy::ServiceAsks(const std::string& text) {
    if (text.empty()) return false;
    const auto json = JsonDepth::Parse<nlohmann::json>(text);
    if (!json || !json->is_object()) return false;
    const auto it = json->find("popup_on_android");
    // The kind is tested before the value, so 1.0, true and "1" all count as no.
    return it != json->end() && it->is_number_integer() && it->get<int64_t>() == 1;
}

int PopupOrboGoogleFamiliesPolicy::Age() {
    return age != 0 ? age : Prefs::GetInt(AgesKey, 0);
}

// Without the question the rating is "T". With it, 12 gives "G", 13 to 15 give "T" and 16 gives
// "MA"; an unknown age of 0 counts as under 13.
std::string PopupOrboGoogleFamiliesPolicy::MaxAdContentRating() {
    if (!ShowPopup) return "T";
    const int years = Age();
    if (years < 13) return "G";
    if (years <= 15) return "T";
    return "MA";
}

bool PopupOrboGoogleFamiliesPolicy::TagForChildDirectedTreatment() {
    return ShowPopup && Age() < 13;
}

void PopupOrboGoogleFamiliesPolicy::ResetStatics() {
    age = 0;
    ShowPopup = false;
    IsComplete = false;
}

void PopupOrboGoogleFamiliesPolicy::Awake() {
    // The gate has to survive a scene change while it waits for the service or the player.
    GameObject::DontDestroyOnLoad(gameObject());
    AgeGateView::Build(this);
}

void PopupOrboGoogleFamiliesPolicy::Start() {
    if (StudioID.empty()) StudioID = GameDefine::familyPolicyStudioID;
    if (URLOutLinkForPP.empty()) URLOutLinkForPP = ServiceUrl(GameDefine::policyPageHost, "/pp.html");
    if (URLOutLinkForTS.empty()) URLOutLinkForTS = ServiceUrl(GameDefine::policyPageHost, "/ts.html");
    ProjectID = GameDefine::familyPolicyProjectID;

    if (GameObject* view = ObjView.get()) view->SetActive(false);
    age = Prefs::GetInt(AgesKey, 0);
    if (age != 0) {
        const int thisYear = DateTime::Now().year;
        // An age of 10 stored two calendar years ago becomes 12. A missing year adds nothing, and
        // a clock set back cannot lower the age.
        age += std::max(0, thisYear - Prefs::GetInt(InputtedYearKey, thisYear));
        // With an age already known, the service is still asked, since ShowPopup decides how the
        // age is used, but the view stays closed.
        onlyCheck_ = true;
    }
    StartSequence(ServiceCheck());
}

Sequence PopupOrboGoogleFamiliesPolicy::ServiceCheck() {
    auto request = WebRequest::Post(ServiceUrl(GameDefine::familyPolicyHost, RequestPath),
                                    {{"studio_id", StudioID}, {"app_id", ProjectID}}, MaxAnswerBytes);
    if (!request->isDone()) co_await WaitUntil{[&request] { return request->isDone(); }};
    if (request->succeeded() && ServiceAsks(request->text())) ShowPopup = true;
    if (!ShowPopup || onlyCheck_) {
        // Nobody pressed anything here; the shared exit is used so that completion, adverts and
        // the event happen on this path too.
        OnPressAccept();
        co_return;
    }
    Ask();
}

void PopupOrboGoogleFamiliesPolicy::Ask() {
    if (GameObject* view = ObjView.get()) view->SetActive(true);
    if (AppEventManager* events = AppEventManager::Instance()) {
        events->SendAppEventAgeGate();
        events->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_01_1AgeGate);
    }
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    if (Text* t = TextInputAge.get()) t->text = texts->GetLangValue("AGE_GATE_TITLE");
    if (Text* t = TextDesc.get()) t->text = texts->GetLangValue("AGE_GATE_DESC");
    if (Text* t = TextButtonAccept.get()) t->text = texts->GetLangValue("AGE_GATE_BUTTON_NAME");
    // Stays off until OnInputAgeChanged reads an age above 0.
    if (Button* b = ButtonAccept.get()) b->interactable = false;
}

// Unreadable text becomes 0 and "-5" becomes -5; both keep the button disabled.
void PopupOrboGoogleFamiliesPolicy::OnInputAgeChanged(const std::string& text) {
    age = ReadAge(text);
    if (Button* b = ButtonAccept.get()) b->interactable = age > 0;
}

void PopupOrboGoogleFamiliesPolicy::OnPressAccept() {
    // The object goes at the end of the frame; a second press before then changes nothing.
    if (accepted_) return;
    accepted_ = true;
    // Age and year are saved as a pair, the age already brought up to this year, so the next start
    // does not add the same years twice. When the service did not ask, the stored pair stays as it
    // was.
    if (ShowPopup) {
        Prefs::SetInt(AgesKey, age);
        Prefs::SetInt(InputtedYearKey, DateTime::Now().year);
        Prefs::SaveInBackground();
    }
    IsComplete = true;
    // Advert requests carry the rating the answer allows, so the adverts start again with it.
    AdMobManager::SetAgeGate(ShowPopup, Age());
    // Looks for an existing manager only, so the gate does not create one.
    if (AdMobManager* ads = AdMobManager::InstanceIfExists()) ads->InitAds();
    acceptEvent.Invoke();
    GameObject::Destroy(gameObject());
}

void PopupOrboGoogleFamiliesPolicy::OnPressOutLinkPP() {
    UrlOpener::OpenURL(URLOutLinkForPP);
}

void PopupOrboGoogleFamiliesPolicy::OnPressOutLinkTS() {
    UrlOpener::OpenURL(URLOutLinkForTS);
}
