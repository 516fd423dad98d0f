/*
 * Steps the server frame by frame. Commands run before the level check, so a level they start or
 * stop already counts in the same frame, and GameFrame sees the clock before its tick.
 */
#include "frame_runner.h"

#include "command_buffer.h"
#include "game_interfaces.h"
#include "level_manager.h"
#include "public/eiface.h"
#include "sim_clock.h"

namespace simhost {

void FrameRunner::RunFrame() {
    buffer_.Execute();
    if (levels_.Running() && game_.dll) game_.dll->GameFrame(true);
    clock_.Tick();
    if (betweenFrames_) betweenFrames_();
}

void FrameRunner::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

int FrameRunner::Advance(double seconds) {
    int frames = clock_.FramesFor(seconds);
    RunFrames(frames);
    return frames;
}

}  // namespace simhost
