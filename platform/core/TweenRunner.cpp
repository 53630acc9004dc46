/*
 * Moves standalone tweens forward by one frame's delta time from a shared list that holds them by
 * shared pointer. Adding a tween also registers the singleton with the runtime, so no separate
 * setup call is needed. The update and kill passes walk copies of the list, which lets it change
 * while a tween is being processed.
 */
#include "platform/core/TweenRunner.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/TweenCore.h"

TweenRunner& TweenRunner::Get() {
    static TweenRunner runner;
    return runner;
}

void TweenRunner::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(&Get());
}

void TweenRunner::Add(const std::shared_ptr<TweenCore>& tween) {
    Install();
    if (std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) tweens_.push_back(tween);
}

void TweenRunner::OnUpdate() {
    const float dt = Time::deltaTime();
    // Tweens made by callbacks during this pass start moving in the next frame.
    snapshot_ = tweens_;
    for (const auto& t : snapshot_) {
        if (t->inSequence) continue;
        t->Update(dt);
    }
    // Releases the extra references now, so a tween erased below is not kept alive until the next
    // frame.
    snapshot_.clear();
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
        return t->killed || t->inSequence || t->complete;
    });
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    int n = 0;
    const auto copy = tweens_;
    for (const auto& t : copy) {
        // hasTarget() is tested separately, so a null argument cannot match a tween that reports
        // no target.
        if (t->killed || t->inSequence || !t->hasTarget() || t->target() != target) continue;
        t->Kill(complete);
        ++n;
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed; });
    return n;
}

int TweenRunner::KillEverything(bool complete) {
    int n = 0;
    const auto copy = tweens_;
    for (const auto& t : copy) {
        if (t->killed || t->inSequence) continue;
        t->Kill(complete);
        ++n;
    }
    // Also drops sequence members and anything added during the loop; neither is counted in n.
    tweens_.clear();
    return n;
}

int TweenRunner::activeCount() const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->killed && !t->inSequence && !t->complete) ++n;
    return n;
}

void TweenRunner::OnReset() {
    tweens_.clear();
}
