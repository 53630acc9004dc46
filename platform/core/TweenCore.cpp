/*
 * Advances tweens through delay, loops and easing, and plays sequences as timelines of other
 * tweens. Update passes the new time to GotoElapsed, which captures the start values once, lets
 * Evaluate turn the time into a cycle and a progress, and then runs the callbacks. A sequence
 * takes raw cycle time instead and calls GotoElapsed on its children. Callbacks may kill the tween
 * they belong to, which is why killed is tested again along the way.
 */
#include "platform/core/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame times summed in floats fall a hair short of round totals (ten 0.02 s frames make
// 0.19999 s); times this close to a point count as reaching it.
constexpr float kTimeEps = 1e-4f;
}  // namespace

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    // The life record is shared, so TargetAlive can be answered without touching target_. A null
    // target unties the tween.
    targetLife_ = target ? target->life() : nullptr;
}

float TweenCore::TotalDuration() const {
    if (loops < 0) return -1;
    return delay + std::max(0.0f, duration) * static_cast<float>(std::max(1, loops));
}

void TweenCore::Update(float dt) {
    if (killed || complete || paused) return;
    if (!TargetAlive()) {
        // Set directly rather than through Kill, so losing the target runs neither onComplete nor
        // onKill here.
        killed = true;
        return;
    }
    GotoElapsed(elapsed + dt, true);
}

void TweenCore::GotoElapsed(float time, bool fireCallbacks) {
    if (killed) return;
    elapsed = time;
    if (elapsed + kTimeEps < delay) return;
    if (!TargetAlive()) return;
    if (!started) {
        started = true;
        Startup();
        if (fireCallbacks && onStart) onStart();
        if (killed) return;
    }
    const float total = TotalDuration();
    const bool atEnd = total >= 0 && elapsed + kTimeEps >= total;
    // At the end the time is pinned to the exact total, so a long last frame does not run past it.
    const float local = atEnd ? total - delay : std::max(0.0f, elapsed - delay);
    Evaluate(local, fireCallbacks);
    if (killed) return;
    if (fireCallbacks && onUpdate) onUpdate();
    if (!complete && atEnd) {
        // Set before the callback, so a Kill(true) made inside onComplete does not complete the
        // tween a second time.
        complete = true;
        if (fireCallbacks && onComplete) onComplete();
        // A child is spared because its sequence may replay it in the next loop.
        if (autoKill && !inSequence) killed = true;
    }
}

void TweenCore::Evaluate(float local, bool fireCallbacks) {
    const float d = std::max(0.0f, duration);
    int cycle = 0;
    float frac = 1;
    if (d > 0) {
        cycle = static_cast<int>(std::floor(local / d));
        float within = local - static_cast<float>(cycle) * d;
        // With duration 2 and 3 loops, the end time 6 reads as cycle 3 at progress 0, which would
        // show the start value. It is folded back to cycle 2 at progress 1.
        if (loops >= 0 && cycle >= std::max(1, loops)) {
            cycle = std::max(1, loops) - 1;
            within = d;
        }
        frac = within / d;
    }
    const bool backwards = loopType == LoopType::Yoyo && cycle % 2 == 1;
    if (wantsRawTime()) {
        ApplyRaw(frac * d, cycle, fireCallbacks);
        return;
    }
    const float t = backwards ? 1 - frac : frac;
    Apply(TweenEase::Evaluate(ease, t), cycle);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete) {
        const float total = TotalDuration();
        // A tween that loops for ever completes at the end of its current cycle.
        float end = total;
        if (total < 0) {
            // With no delay, duration 2 and elapsed 5, end becomes 6 and loops 3. The loop count
            // must be finite here, or GotoElapsed would find no end and never complete.
            const float d = std::max(0.0001f, duration);
            end = delay + (std::floor(std::max(0.0f, elapsed - delay) / d) + 1) * d;
            loops = static_cast<int>(std::lround((end - delay) / d));
        }
        GotoElapsed(end, true);
    }
    killed = true;
    if (onKill) {
        // With killed set and onKill emptied before the call, a Kill from inside the callback
        // returns at once and cannot run it again.
        auto fn = onKill;
        onKill = nullptr;
        fn();
    }
}

void TweenCore::Restart() {
    Rewind();
    killed = false;
    complete = false;
    paused = false;
}

void TweenCore::Rewind() {
    elapsed = 0;
    complete = false;
    // Before the first start there is no captured start value to show, so nothing is applied.
    if (started && TargetAlive()) Apply(0.0f, 0);
}

// A child that loops for ever counts as one cycle, so the timeline stays finite. Including
// appendAt_ keeps a trailing interval: a 1 s tween followed by 0.5 s of interval lasts 1.5 s.
void SequenceCore::Recompute() {
    float end = 0;
    for (const Item& i : items_) {
        float len = 0;
        if (i.tween) {
            const float t = i.tween->TotalDuration();
            len = t < 0 ? i.tween->delay + i.tween->duration : t;
        }
        end = std::max(end, i.start + len);
    }
    duration = std::max(end, appendAt_);
}

void SequenceCore::Add(float at, std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    tween->inSequence = true;
    Item item;
    item.start = std::max(0.0f, at);
    item.tween = std::move(tween);
    // upper_bound places the item after those with the same start, so equal times play in the
    // order they were added.
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                      [](float s, const Item& i) { return s < i.start; });
    items_.insert(pos, std::move(item));
    Recompute();
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    const float t = tween->TotalDuration();
    const float len = t < 0 ? tween->delay + tween->duration : t;
    lastStart_ = appendAt_;
    Add(appendAt_, std::move(tween));
    appendAt_ += len;
    Recompute();
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    const float t = tween->TotalDuration();
    const float len = t < 0 ? tween->delay + tween->duration : t;
    // After appends of 1 s and 2 s, lastStart_ is 1 and appendAt_ is 3. Joining a 3 s tween moves
    // appendAt_ to 4, so the next Append waits for the longer one.
    appendAt_ = std::max(appendAt_, lastStart_ + len);
    Add(lastStart_, std::move(tween));
}

// The append position does not move, so a later Append may overlap the inserted tween.
void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    Add(at, std::move(tween));
}

void SequenceCore::AppendInterval(float seconds) {
    appendAt_ += std::max(0.0f, seconds);
    Recompute();
}

void SequenceCore::PrependInterval(float seconds) {
    const float s = std::max(0.0f, seconds);
    for (Item& i : items_) i.start += s;
    appendAt_ += s;
    lastStart_ += s;
    Recompute();
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    InsertCallback(appendAt_, std::move(callback));
}

// The callback must not be empty: ApplyRaw takes an item without one for a tween and dereferences
// its pointer.
void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    Item item;
    item.start = std::max(0.0f, at);
    item.callback = std::move(callback);
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                      [](float s, const Item& i) { return s < i.start; });
    items_.insert(pos, std::move(item));
    Recompute();
}

void SequenceCore::ApplyRaw(float t, int cycle, bool fireCallbacks) {
    if (cycle != cycle_) {
        // A new loop: everything plays again from its start.
        cycle_ = cycle;
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            it->done = false;
            if (it->tween) it->tween->Rewind();
        }
    }
    if (ease != Ease::Linear && duration > 0) t = TweenEase::Evaluate(ease, t / duration) * duration;
    // Items run in timeline order, so a long frame that passes several of them keeps their order.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.done || t + kTimeEps < item.start) continue;
        if (item.callback) {
            item.done = true;
            if (fireCallbacks) item.callback();
            if (killed) return;
            continue;
        }
        TweenCore& tw = *item.tween;
        if (tw.killed || !tw.TargetAlive()) {
            item.done = true;
            continue;
        }
        const float total = tw.TotalDuration() < 0 ? tw.delay + tw.duration : tw.TotalDuration();
        // A child starting at 1 with length 2 is through when t reaches 3. It then gets exactly 2,
        // even if the frame went further, and so lands on its end values.
        const bool through = t - item.start + kTimeEps >= total;
        tw.GotoElapsed(through ? total : std::max(0.0f, t - item.start), fireCallbacks);
        if (killed) return;
        if (through) item.done = true;
    }
}

void SequenceCore::Rewind() {
    elapsed = 0;
    complete = false;
    cycle_ = 0;
    // Latest first, so the earliest tween's start value is what stays on each target.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->done = false;
        if (it->tween) it->tween->Rewind();
    }
}
