#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"

class DynamicScrollBase;

// The real program on the software renderer, every frame drawn, walked through each scene and each
// moment a player sees: every frame's update and draw is timed and filed under the moment it
// belongs to.
class ProgramMoments {
public:
    struct Moment {
        std::string name;
        bool steady = false;  // a scene that stays as it is (its mean is held to a lower aim)
        std::vector<double> ms;
        double Mean() const;
        double Percentile(double p) const;
        double Worst() const;
    };

    explicit ProgramMoments(ScreenSize size);
    ~ProgramMoments();
    ProgramMoments(const ProgramMoments&) = delete;
    ProgramMoments& operator=(const ProgramMoments&) = delete;

    // Walks every moment; false (with the reason) when one could not be reached.
    bool Run(std::string& error);
    const std::vector<Moment>& moments() const { return moments_; }
    // Heap allocations per frame over the game's and the flung lobby's frames after their warm-up.
    double allocationsPerFrame() const;
    long allocationFrames() const { return countedFrames_; }
    long mostAllocationsInAFrame() const { return mostInFrame_; }

private:
    // One frame, timed under the current moment (none: not timed); counted frames add their
    // allocations.
    void Frame(bool countAllocations = false);
    void Frames(int n, bool countAllocations = false);
    void Begin(const std::string& name, bool steady = false);
    void End();
    bool Title(std::string& error);
    void Lobby();
    bool Popups(std::string& error);
    bool TileCollection(std::string& error);
    bool Editor(std::string& error);
    bool Game(std::string& error);
    // Flicks the list again whenever it has nearly stopped, turning back at either end.
    static void Fling(DynamicScrollBase& list, float& direction);

    ScreenSize size_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::string scene_;
    std::vector<Moment> moments_;
    int current_ = -1;  // the moment frames are filed under, or none
    long countedFrames_ = 0;
    long countedAllocations_ = 0;
    long mostInFrame_ = 0;
};
