#include "sim_time_commands.h"

#include "engine/console.h"
#include "engine/console_output.h"
#include "number_args.h"
#include "sim_server.h"

namespace simhost {

namespace {
// A day of simulated time, or its frames, is the most one command runs.
constexpr double kMaxSeconds = 86400.0;
constexpr int kMaxFrames = 86400 * 66;
}  // namespace

void SimAdvanceCommand::Run(const CommandArgs &args) {
    double seconds = 0;
    if (!ParseSecondsArg(args.Argv(1), kMaxSeconds, &seconds)) {
        console_.Output().PrintLine("Usage: sim_advance SECONDS (0 to 86400)");
        return;
    }
    server_.AdvanceTime(seconds);
}

void SimFramesCommand::Run(const CommandArgs &args) {
    int frames = 0;
    if (!ParseIntArg(args.Argv(1), 0, kMaxFrames, &frames)) {
        console_.Output().PrintLine("Usage: sim_frames N");
        return;
    }
    server_.RunFrames(frames);
}

}  // namespace simhost
