/*
 * Creates tweens and steers them through handles. A factory fills a core with its target,
 * functions, end value and duration, adds it to the runner, and wraps the same shared core in a
 * handle, so settings chained afterwards still reach the tween. Start values are read when the
 * delay is over, not when the factory is called. Setters do nothing on an empty handle, and the
 * sequence builders also ignore a plain tween. Once a tween is placed in a sequence, the sequence
 * sets its time, and Kill and Restart on its own handle have no effect.
 */
#include "platform/core/Tween.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TweenPath.h"
#include "platform/core/TweenRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// An empty getter is allowed: Startup skips it, and the start stays a default T unless hasFrom is
// set. A null target counts as alive, so whatever the two functions capture must then live as long
// as the tween.
template <class T>
std::shared_ptr<ValueTweenCore<T>> MakeValue(const Object* target, std::function<T()> getter,
                                             std::function<void(const T&)> setter, T to, float duration) {
    auto core = std::make_shared<ValueTweenCore<T>>();
    core->SetTarget(target);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = to;
    core->duration = duration;
    TweenRunner::Get().Add(core);
    return core;
}

// The cast matches one exact value type, and a false result lets From try another. Sequences and
// path tweens match none, so From leaves them unchanged.
template <class T>
bool TrySetFrom(TweenCore* core, const T& v) {
    if (auto* vt = dynamic_cast<ValueTweenCore<T>*>(core)) {
        vt->SetFrom(v);
        return true;
    }
    return false;
}

SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
    return dynamic_cast<SequenceCore*>(core.get());
}

// The tween moves under the sequence from now on.
std::shared_ptr<TweenCore> Adopt(const Tweener& t) {
    const auto& core = t.core();
    // The sequence methods ignore null, so an empty handle or a killed tween leaves the timeline
    // as it was.
    if (!core || core->killed) return nullptr;
    return core;
}

// The path is built in Startup rather than in the factory, because it begins where the object
// stands once the delay is over.
class PathTweenCore : public TweenCore {
public:
    RectTransform* rt = nullptr;
    std::vector<Vector3> points;
    int resolution = 10;
    bool local = false;
    TweenPath path;

protected:
    void Startup() override {
        std::vector<Vector3> all;
        const Vector3 here = local ? rt->localPosition() : rt->position();
        const Vector3 first = points.empty() ? here : points.front();
        const float gap = Vector2::Distance(Vector2(here), Vector2(first)) + std::abs(here.z - first.z);
        // The current position is left out when the first point is within 0.001 of it, which
        // avoids a near-zero segment. With no points, it is the whole path and the object stays
        // put.
        if (points.empty() || gap > 0.001f) all.push_back(here);
        all.insert(all.end(), points.begin(), points.end());
        path = TweenPath(std::move(all), resolution);
    }
    void Apply(float p, int) override {
        // Clamped, so a Back ease that goes below 0 or above 1 rests at the end of the path
        // instead of leaving it.
        const Vector3 at = path.Evaluate(Mathf::Clamp01(p));
        if (local)
            rt->SetLocalPosition(at);
        else
            rt->SetPosition(at);
    }
};

class CallbackCore : public TweenCore {
protected:
    void Apply(float, int) override {}
};
}  // namespace

Tweener& Tweener::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tweener& Tweener::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tweener& Tweener::SetLoops(int count, LoopType type) {
    if (core_) {
        // Any negative count becomes -1 (for ever) and 0 becomes 1.
        core_->loops = count < 0 ? -1 : std::max(1, count);
        core_->loopType = type;
    }
    return *this;
}
Tweener& Tweener::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tweener& Tweener::SetTarget(const Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}
Tweener& Tweener::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tweener& Tweener::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tweener& Tweener::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tweener& Tweener::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

Tweener& Tweener::From(float v) {
    // The first matching type wins: From(0.5f) on a scale tween fails for float, then sets (0.5,
    // 0.5, 0.5).
    if (core_ && !TrySetFrom(core_.get(), v)) {
        if (!TrySetFrom(core_.get(), Vector3{v, v, v})) TrySetFrom(core_.get(), Vector2{v, v});
    }
    return *this;
}
Tweener& Tweener::From(Vector2 v) {
    // On a three-axis tween z starts at 0, not at the target's own z.
    if (core_ && !TrySetFrom(core_.get(), v)) TrySetFrom(core_.get(), Vector3{v.x, v.y, 0});
    return *this;
}
Tweener& Tweener::From(Vector3 v) {
    if (core_ && !TrySetFrom(core_.get(), v)) TrySetFrom(core_.get(), Vector2{v.x, v.y});
    return *this;
}
Tweener& Tweener::From(Color v) {
    if (core_) TrySetFrom(core_.get(), v);
    return *this;
}

Tweener& Tweener::Append(const Tweener& t) {
    if (SequenceCore* s = AsSequence(core_)) s->Append(Adopt(t));
    return *this;
}
Tweener& Tweener::Join(const Tweener& t) {
    if (SequenceCore* s = AsSequence(core_)) s->Join(Adopt(t));
    return *this;
}
Tweener& Tweener::Insert(float at, const Tweener& t) {
    if (SequenceCore* s = AsSequence(core_)) s->Insert(at, Adopt(t));
    return *this;
}
Tweener& Tweener::AppendInterval(float seconds) {
    if (SequenceCore* s = AsSequence(core_)) s->AppendInterval(seconds);
    return *this;
}
Tweener& Tweener::PrependInterval(float seconds) {
    if (SequenceCore* s = AsSequence(core_)) s->PrependInterval(seconds);
    return *this;
}
Tweener& Tweener::AppendCallback(std::function<void()> fn) {
    if (SequenceCore* s = AsSequence(core_)) s->AppendCallback(std::move(fn));
    return *this;
}
Tweener& Tweener::InsertCallback(float at, std::function<void()> fn) {
    if (SequenceCore* s = AsSequence(core_)) s->InsertCallback(at, std::move(fn));
    return *this;
}

void Tweener::Kill(bool complete) {
    if (core_ && !core_->inSequence) core_->Kill(complete);
}
void Tweener::Pause() {
    // Update reads this flag but GotoElapsed does not. A sequence moves its children with
    // GotoElapsed, so pause the sequence's handle to hold them.
    if (core_) core_->paused = true;
}
void Tweener::Play() {
    if (core_) core_->paused = false;
}
void Tweener::Restart() {
    if (!core_ || core_->inSequence) return;
    // A tween that had already started keeps its captured start value and does not run onStart
    // again, but it waits through its delay once more.
    core_->Restart();
    TweenRunner::Get().Add(core_);
}

bool Tweener::IsActive() const {
    return core_ && !core_->killed && !core_->complete && core_->TargetAlive();
}
bool Tweener::IsPlaying() const {
    return IsActive() && !core_->paused;
}
bool Tweener::IsComplete() const {
    return core_ && core_->complete;
}
float Tweener::Duration(bool includeLoops) const {
    if (!core_) return 0;
    // With delay 0.5, duration 2 and 3 loops this gives 6.5, or 2 without loops, which also leaves
    // out the delay. Endless loops give -1.
    return includeLoops ? core_->TotalDuration() : core_->duration;
}
float Tweener::Elapsed() const {
    return core_ ? core_->elapsed : 0;
}

Sequence Tweener::WaitForCompletion() const {
    // The copy lives in the coroutine frame, so the loop keeps the core alive and does not need
    // the handle between frames. A paused tween keeps the caller waiting.
    const std::shared_ptr<TweenCore> core = core_;
    while (core && !core->killed && !core->complete && core->TargetAlive()) co_await NextFrame{};
}

void Tween::Init() {
    TweenRunner::Install();
}

Tweener Tween::Scale(RectTransform* rt, Vector3 to, float d) {
    return Tweener(MakeValue<Vector3>(
        rt, [rt] { return rt->localScale; }, [rt](const Vector3& v) { rt->localScale = v; }, to, d));
}
Tweener Tween::Scale(RectTransform* rt, float to, float d) {
    return Scale(rt, Vector3{to, to, to}, d);
}

Tweener Tween::AnchorPos(RectTransform* rt, Vector2 to, float d) {
    return Tweener(MakeValue<Vector2>(
        rt, [rt] { return rt->anchoredPosition; }, [rt](const Vector2& v) { rt->anchoredPosition = v; }, to,
        d));
}

Tweener Tween::SizeDelta(RectTransform* rt, Vector2 to, float d) {
    return Tweener(MakeValue<Vector2>(
        rt, [rt] { return rt->sizeDelta; }, [rt](const Vector2& v) { rt->sizeDelta = v; }, to, d));
}

Tweener Tween::Position(RectTransform* rt, Vector3 to, float d) {
    return Tweener(MakeValue<Vector3>(
        rt, [rt] { return rt->position(); }, [rt](const Vector3& v) { rt->SetPosition(v); }, to, d));
}

Tweener Tween::LocalPosition(RectTransform* rt, Vector3 to, float d) {
    return Tweener(MakeValue<Vector3>(
        rt, [rt] { return rt->localPosition(); }, [rt](const Vector3& v) { rt->SetLocalPosition(v); }, to,
        d));
}

// The angle is interpolated as a plain number, with no search for the shorter way round: from 350
// to 10 it turns back through 340 degrees.
Tweener Tween::RotateZ(RectTransform* rt, float to, float d) {
    return Tweener(MakeValue<float>(
        rt, [rt] { return rt->localRotationZ; }, [rt](const float& v) { rt->localRotationZ = v; }, to, d));
}

Tweener Tween::Alpha(Graphic* g, float to, float d) {
    return Tweener(MakeValue<float>(
        g, [g] { return g->color.a; }, [g](const float& v) { g->color.a = v; }, to, d));
}

Tweener Tween::Alpha(CanvasGroup* cg, float to, float d) {
    return Tweener(MakeValue<float>(
        cg, [cg] { return cg->alpha; }, [cg](const float& v) { cg->alpha = v; }, to, d));
}

Tweener Tween::ColorTo(Graphic* g, Color to, float d) {
    return Tweener(MakeValue<Color>(
        g, [g] { return g->color; }, [g](const Color& v) { g->color = v; }, to, d));
}

Tweener Tween::FillAmount(Image* img, float to, float d) {
    return Tweener(MakeValue<float>(
        img, [img] { return img->fillAmount; }, [img](const float& v) { img->fillAmount = v; }, to, d));
}

Tweener Tween::Value(float from, float to, float d, std::function<void(float)> setter, const Object* target) {
    // The setter must not be empty. The lambda around it never is, so the test in Apply passes and
    // the call would throw; the same holds for the To factories.
    auto core = MakeValue<float>(
        target, nullptr, [setter = std::move(setter)](const float& v) { setter(v); }, to, d);
    // Set directly rather than through SetFrom, which would call the setter at once; this way the
    // first call waits for the delay.
    core->startValue = from;
    core->hasFrom = true;
    return Tweener(core);
}

Tweener Tween::To(std::function<float()> g, std::function<void(float)> s, float to, float d,
                  const Object* target) {
    return Tweener(MakeValue<float>(
        target, std::move(g), [s = std::move(s)](const float& v) { s(v); }, to, d));
}
Tweener Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to, float d,
                  const Object* target) {
    return Tweener(MakeValue<Vector2>(
        target, std::move(g), [s = std::move(s)](const Vector2& v) { s(v); }, to, d));
}
Tweener Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to, float d,
                  const Object* target) {
    return Tweener(MakeValue<Vector3>(
        target, std::move(g), [s = std::move(s)](const Vector3& v) { s(v); }, to, d));
}
Tweener Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color to, float d,
                  const Object* target) {
    return Tweener(MakeValue<Color>(
        target, std::move(g), [s = std::move(s)](const Color& v) { s(v); }, to, d));
}

// The default OutQuad ease still applies on top of the even spacing, so the object slows towards
// the end unless Ease::Linear is set.
Tweener Tween::Path(RectTransform* rt, std::vector<Vector3> points, float d, int resolution, bool local) {
    auto core = std::make_shared<PathTweenCore>();
    core->SetTarget(rt);
    core->rt = rt;
    core->points = std::move(points);
    core->resolution = resolution;
    core->local = local;
    core->duration = d;
    TweenRunner::Get().Add(core);
    return Tweener(core);
}

// Fill the sequence before the runner next updates it: while empty and without a delay its length
// is 0, so the first update completes it and auto-kill ends it.
Tweener Tween::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenRunner::Get().Add(core);
    return Tweener(core);
}

// The duration stays 0, so the tween completes as soon as the delay is over. Since fn is stored as
// onComplete, chaining OnComplete replaces it, and Kill(true) calls it early.
Tweener Tween::DelayedCall(float seconds, std::function<void()> fn, const Object* target) {
    auto core = std::make_shared<CallbackCore>();
    core->SetTarget(target);
    core->ease = Ease::Linear;
    core->delay = std::max(0.0f, seconds);
    core->onComplete = std::move(fn);
    TweenRunner::Get().Add(core);
    return Tweener(core);
}

int Tween::KillAll(const Object* target, bool complete) {
    return TweenRunner::Get().KillTarget(target, complete);
}
// Callers of the target overload need the full class definition in scope. A pointer to a class
// that is only forward-declared cannot convert to Object*, so it converts to bool and selects this
// overload.
int Tween::KillAll(bool complete) {
    return TweenRunner::Get().KillEverything(complete);
}
int Tween::ActiveCount() {
    return TweenRunner::Get().activeCount();
}
