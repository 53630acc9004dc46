#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "progression/DateTime.h"

// Tells the game server when a play session begins: a "first" report when the program starts and a
// "resume" report whenever the player returns after more than 30 minutes in the background. Reports
// are fire-and-forget; nothing waits for or reads the answer. At start it also starts the
// install-attribution service.
class GameServerLogManager : public Component {
public:
    static constexpr const char* Path = "/harbor_ng/";
    // The answer is not read; a short acknowledgement is all that is taken.
    static constexpr size_t MaxAnswerBytes = 4u << 10;
    static constexpr int64_t kResumeAfterSeconds = 30 * 60;

    // The log endpoint from the configured game-server host; empty (off) without one.
    static std::string Url();
    // The device's advertising identifier once delivered; empty before.
    static inline std::string AdvertisingID;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    Sequence connectGameServer(bool isAppStart);
    void StartAttribution();

    DateTime lastSessionTime;
};
