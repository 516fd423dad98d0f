// The simulated clock. Time moves only by whole ticks, when the server runs a frame, so
// everything time-based is deterministic.
#pragma once
#include <string>

#include "public/edict.h"

namespace simhost {

class SimClock {
public:
    static constexpr int kTickRate = 66;

    SimClock();

    // The engine's global variables, handed to the game at DLLInit and to plug-ins.
    CGlobalVars &Globals() { return globals_; }
    const CGlobalVars &Globals() const { return globals_; }

    // One tick forward: tick and frame counters, current and real time.
    void Tick();
    // How many frames fit in the given seconds, counting what earlier calls left over.
    int FramesFor(double seconds);

    double RealTime() const { return globals_.realtime; }
    float Interval() const { return globals_.interval_per_tick; }
    // Wall-clock text of the simulated time for log lines: "12/18/2026 - 10:00:00".
    std::string DateTimeText() const;

private:
    CGlobalVars globals_;
    long long ticks_ = 0;
    double carry_ = 0.0;
};

}  // namespace simhost
