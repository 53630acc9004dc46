#pragma once
#include <memory>
#include <vector>

#include "platform/core/Runtime.h"

class TweenCore;
class Object;

// Advances the running tweens once per frame on the frame clock (after the components' Update and
// the sequences), and drops finished, killed and orphaned ones.
class TweenRunner : public RuntimeSystem {
public:
    static TweenRunner& Get();
    static void Install();

    void Add(const std::shared_ptr<TweenCore>& tween);
    int KillTarget(const Object* target, bool complete);
    int KillEverything(bool complete);
    int activeCount() const;

    void OnUpdate() override;
    void OnReset() override;

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> snapshot_;
};
