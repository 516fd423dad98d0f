// sim_ commands that move the simulated clock: sim_advance SECONDS, sim_frames N.
#pragma once
#include "engine/engine_command.h"

namespace simhost {

class SimServer;

// Seconds outside 0 to 86400 print the usage and run nothing. The frame count that AdvanceTime
// returns is not shown.
class SimAdvanceCommand : public EngineCommand {
public:
    SimAdvanceCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_advance", "sim_advance SECONDS: runs the frames that fit"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    // A reference, so the server must outlive the command.
    SimServer &server_;
};

// Takes 0 to 5702400 frames, which is 86400 times 66.
class SimFramesCommand : public EngineCommand {
public:
    SimFramesCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_frames", "sim_frames N: runs N frames"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

}  // namespace simhost
