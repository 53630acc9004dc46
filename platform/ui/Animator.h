#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// One named state of an Animator: a length in seconds and the callbacks that make it visible.
struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::function<void()> onEnter;
    // Called when the state is entered and every frame while it plays, with the normalized time
    // (0..1; the fraction of the current cycle for a looping state, held at 1 once a one-shot ends).
    std::function<void(float normalizedTime)> onUpdate;
    std::function<void()> onExit;
    // Callbacks fired once per cycle when the normalized time reaches their point (0 fires on entry).
    std::vector<std::pair<float, std::function<void()>>> events;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual, Trigger };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

// A move from one state (empty: from any state) to another when all conditions hold, and, with an
// exit time, not before the source state's normalized time reaches it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;  // keeps counting past 1 (cycles played)
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// A small state machine for UI animation: named states with lengths, bool/float/int/trigger
// parameters, transitions, and per-state callbacks that do the actual animating. States change at
// once when played; time advances in Update. Re-enabling the object restarts the default state.
class Animator : public Component {
public:
    float speed = 1;

    AnimatorState& AddState(const std::string& name, float lengthSeconds, bool loop = false);
    AnimatorState* GetState(const std::string& name);
    bool HasState(const std::string& name) const;
    void AddTransition(AnimatorTransition transition);
    // The state entered when the object is enabled (the first added state by default).
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    void Play(const std::string& stateName, float normalizedTime = 0);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // The state playing on the (only) layer 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float GetCurrentStateLength() const;
    const std::string& currentStateName() const;

    // Moves the state forward by dt seconds now (Update does this with the frame time).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

private:
    void Enter(AnimatorState* state, float normalizedTime);
    void FireEvents(float from, float to, bool includeStart);
    void Notify();
    void CheckTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;

    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, float> params_;
    std::map<std::string, bool> triggers_;
    std::string defaultState_;
    AnimatorState* current_ = nullptr;
    float time_ = 0;  // normalized, counting cycles
};
