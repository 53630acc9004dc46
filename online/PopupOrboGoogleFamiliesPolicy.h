#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/ui/UIEvent.h"

class Button;
class GameObject;
class Text;

// The age gate. It lives in the start-up scenes and removes itself once done; the title waits for
// IsComplete. The age-gate service decides at each start whether to ask; an age once given is kept
// and grows by one each calendar year. No answer from the service means no question.
class PopupOrboGoogleFamiliesPolicy : public Component {
public:
    static constexpr const char* RequestPath = "/common/gg_family";
    // The answer is one small object.
    static constexpr size_t MaxAnswerBytes = 4u << 10;
    static constexpr const char* AgesKey = "VGFP_Ages";
    static constexpr const char* InputtedYearKey = "VGFP_InputtedYear";

    static inline int age = 0;
    static inline bool ShowPopup = false;
    static inline bool IsComplete = false;

    // The given age: this run's, else the stored one (0 when none).
    static int Age();
    // The advertising content rating the age allows, and whether requests are child-directed.
    static std::string MaxAdContentRating();
    static bool TagForChildDirectedTreatment();
    // Back to the state at program start (tests).
    static void ResetStatics();
    // The service's answer: whether to ask on this platform. Anything but a JSON object whose
    // popup_on_android is the integer 1 means no.
    static bool ServiceAsks(const std::string& text);

    // Filled from the configuration when the gate starts, unless set before.
    std::string StudioID;
    std::string URLOutLinkForPP;
    std::string URLOutLinkForTS;

    Ref<GameObject> ObjView;
    Ref<Text> TextInputAge;
    Ref<Text> TextDesc;
    Ref<Text> TextButtonAccept;
    Ref<Button> ButtonAccept;
    // Raised once on acceptance, before the gate goes away.
    UIEvent<> acceptEvent;

    void Awake() override;
    void Start() override;
    void OnInputAgeChanged(const std::string& text);
    void OnPressAccept();
    void OnPressOutLinkPP();
    void OnPressOutLinkTS();

private:
    Sequence ServiceCheck();
    void Ask();

    std::string ProjectID;
    bool onlyCheck_ = false;
    bool accepted_ = false;
};
