// One server frame: the command buffer runs, the game simulates (IServerGameDLL::GameFrame
// through the game's interface, so hooks fire) while a level runs, the clock moves one tick
// on, and whatever must happen between frames runs.
#pragma once
#include <functional>

namespace simhost {

class CommandBuffer;
class LevelManager;
class SimClock;
struct GameInterfaces;

class FrameRunner {
public:
    FrameRunner(CommandBuffer &buffer, SimClock &clock, const GameInterfaces &game, const LevelManager &levels)
        : buffer_(buffer), clock_(clock), game_(game), levels_(levels) {}

    void SetBetweenFrames(std::function<void()> fn) { betweenFrames_ = std::move(fn); }

    void RunFrame();
    void RunFrames(int count);
    // Runs the frames that fit in the time (what is left over counts towards the next call).
    int Advance(double seconds);

private:
    CommandBuffer &buffer_;
    SimClock &clock_;
    const GameInterfaces &game_;
    const LevelManager &levels_;
    std::function<void()> betweenFrames_;
};

}  // namespace simhost
