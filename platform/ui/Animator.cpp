/*
 * Runs named states on a normalized clock and moves between them by explicit play or by
 * transitions. Each frame Advance moves the clock, fires the event points it crossed, reports the
 * time to the state and then looks for a transition. Changing a parameter or setting a trigger
 * looks for one at once, so the state may change before the setter returns. Callbacks run in the
 * middle of these steps and may themselves switch states, which is why current_ is compared again
 * after them.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/Time.h"

AnimatorState& Animator::AddState(const std::string& name, float lengthSeconds, bool loop) {
    // Adding a known name updates only length and loop; its callbacks, events and speed stay.
    if (AnimatorState* existing = GetState(name)) {
        existing->length = lengthSeconds;
        existing->loop = loop;
        return *existing;
    }
    auto s = std::make_unique<AnimatorState>();
    s->name = name;
    s->length = lengthSeconds;
    s->loop = loop;
    states_.push_back(std::move(s));
    if (defaultState_.empty()) defaultState_ = name;
    // States are held by pointer, so this reference stays valid when later additions make the
    // vector grow.
    return *states_.back();
}

AnimatorState* Animator::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name == name) return true;
    return false;
}

void Animator::AddTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
}

// An unknown name is ignored. Naming the current state restarts it, with its onExit and onEnter
// called again.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    AnimatorState* s = GetState(stateName);
    if (!s) return;
    Enter(s, normalizedTime);
}

void Animator::Enter(AnimatorState* s, float normalizedTime) {
    if (current_ && current_->onExit) current_->onExit();
    current_ = s;
    time_ = std::max(0.0f, normalizedTime);
    if (s->onEnter) s->onEnter();
    // The callbacks may have played another state.
    if (current_ != s) return;
    // An empty span with its start included, so that an event placed exactly at the entry time
    // fires.
    FireEvents(time_, time_, true);
    if (current_ == s) Notify();
}

void Animator::Notify() {
    if (!current_ || !current_->onUpdate) return;
    float t = time_;
    if (current_->loop)
        t = t - std::floor(t);
    else
        t = std::min(t, 1.0f);
    current_->onUpdate(t);
}

void Animator::FireEvents(float from, float to, bool includeStart) {
    AnimatorState* s = current_;
    if (!s || s->events.empty()) return;
    // Event points crossed in (from, to], or [from, to] when the state has just been entered.
    const int firstCycle = s->loop ? static_cast<int>(std::floor(from)) : 0;
    // Looping time counts cycles: going from 0.9 to 1.1 looks at cycles 0 and 1, so an event at
    // 0.05 fires at 1.05. A one-shot has only cycle 0.
    const int lastCycle = s->loop ? static_cast<int>(std::floor(to + 1e-4f)) : firstCycle;
    // At most 64 cycles are handled per call, which bounds the work when a very short loop meets a
    // long frame.
    for (int cycle = firstCycle; cycle <= lastCycle && cycle - firstCycle < 64; ++cycle) {
        for (size_t i = 0; i < s->events.size(); ++i) {
            const float at = static_cast<float>(cycle) + s->events[i].first;
            // A small tolerance: frame times summed in floats land a hair short of the end.
            constexpr float kEps = 1e-4f;
            // The tolerance is on both ends so nothing fires twice: an event at 1.0 fires when
            // time reaches 0.99995, and the next step, starting there, no longer counts it as
            // ahead.
            const bool crossed =
                includeStart ? (at >= from - kEps && at <= to + kEps) : (at > from + kEps && at <= to + kEps);
            if (!crossed || !s->events[i].second) continue;
            // A copy, because the callback may change the event list it was stored in.
            const auto fn = s->events[i].second;
            fn();
            if (current_ != s) return;
        }
    }
}

void Animator::Advance(float dt) {
    if (!current_) return;
    AnimatorState* s = current_;
    // Stands in for a zero or negative length, which could not be divided by.
    const float len = s->length > 0 ? s->length : 0.0001f;
    const float prev = time_;
    // With length 2 and both speeds 1, a dt of 0.5 adds 0.25. The value is not wrapped here;
    // Notify and FireEvents do that themselves.
    time_ += dt * speed * s->speed / len;
    FireEvents(prev, time_, false);
    // An event switched states, and Enter has already notified the new one.
    if (current_ != s) return;
    Notify();
    CheckTransitions();
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::OnEnable() {
    if (AnimatorState* s = GetState(defaultState_)) Enter(s, 0);
}

// All conditions must hold, so an empty list is true and a transition can depend on its exit time
// alone. A parameter that was never set reads as 0, which satisfies IfNot.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const auto it = params_.find(c.parameter);
        const float v = it == params_.end() ? 0.0f : it->second;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (v == 0) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (v != 0) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Equals:
                if (v != c.threshold) return false;
                break;
            case AnimatorCondition::Mode::NotEqual:
                if (v == c.threshold) return false;
                break;
            case AnimatorCondition::Mode::Trigger: {
                const auto tr = triggers_.find(c.parameter);
                if (tr == triggers_.end() || !tr->second) return false;
                break;
            }
        }
    }
    return true;
}

// Takes the first transition that fits, in the order they were added.
void Animator::CheckTransitions() {
    if (!current_) return;
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current_->name) continue;
        // Without this, a transition from any state would restart its target on every check while
        // the conditions hold.
        if (t.to == current_->name && !t.canTransitionToSelf) continue;
        // Time keeps counting past 1, so an exit time of 1 on a loop holds back only the first
        // cycle.
        if (t.hasExitTime && time_ + 1e-4f < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        AnimatorState* next = GetState(t.to);
        if (!next) continue;
        // Triggers are used up before Enter, so a callback that causes another check does not find
        // them still set. Until then a trigger stays set, unless ResetTrigger clears it.
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) triggers_[c.parameter] = false;
        Enter(next, 0);
        return;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    params_[name] = value ? 1.0f : 0.0f;
    CheckTransitions();
}
bool Animator::GetBool(const std::string& name) const {
    const auto it = params_.find(name);
    return it != params_.end() && it->second != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    params_[name] = value;
    CheckTransitions();
}
float Animator::GetFloat(const std::string& name) const {
    const auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, static_cast<float>(value));
}
int Animator::GetInteger(const std::string& name) const {
    // Cuts off the fraction: a stored 2.9 reads as 2.
    return static_cast<int>(GetFloat(name));
}
void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    CheckTransitions();
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_[name] = false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!current_) return info;
    info.name = current_->name;
    // Playing time in seconds at the present speed: length 3 at a combined speed of 2 gives 1.5.
    // The sign of the speed is dropped and the floor avoids dividing by zero.
    info.length = current_->length / std::max(0.0001f, std::fabs(speed * current_->speed));
    info.normalizedTime = time_;
    info.loop = current_->loop;
    return info;
}

float Animator::GetCurrentStateLength() const {
    return GetCurrentAnimatorStateInfo(0).length;
}

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty name must outlive the call.
    static const std::string none;
    return current_ ? current_->name : none;
}
