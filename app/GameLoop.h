#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"

class Backend;

// The program's frame loop over a backend: events, one runtime frame (which draws), present.
class GameLoop {
public:
    explicit GameLoop(const Options& options);
    ~GameLoop();
    // False when no backend could be made (the reason is on stderr).
    bool Open();
    // Runs until a quit (window closed, Application::Quit, a signal, --frames reached).
    // `afterFrame` runs after every frame; returning false ends the loop.
    void Run(const volatile int* signalled, const std::function<bool()>& afterFrame = {});
    Backend* backend() const { return backend_.get(); }

private:
    void SaveScreenshot();
    // Hands the files named on the command line to the song import once the lobby is shown.
    void OfferOpenedFiles();
    void Pace();

    Options options_;
    std::unique_ptr<Backend> backend_;
    double nextFrameTime_ = 0;
};
