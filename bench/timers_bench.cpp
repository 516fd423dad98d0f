// The timer list is a flat vector scanned on every pump that passes the 0.1 s gate. This
// measures a full server's worth of timers (64 bleeding chains, skull cameras and gib removals)
// pumped for ten simulated minutes.
#include <chrono>
#include <cstdio>

#include "plugin/timers.h"

namespace {
float g_now = 0.0f;
CTimerMngr *g_list = nullptr;
long g_fired = 0;
void Rearm(void **args) {
    ++g_fired;
    g_list->CreateTimer(5.0f, Rearm, args, 1, 0, nullptr);
}
}  // namespace

float UTIL_RealTime() { return g_now; }

int main() {
    CTimerMngr timers;
    g_list = &timers;
    void *arg[1] = {nullptr};
    for (int i = 0; i < 64 * 3; ++i) timers.CreateTimer(0.1f * (i % 50), Rearm, arg, 1, 0, nullptr);
    const int frames = 66 * 600;
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        g_now += 1.0f / 66.0f;
        timers.Run();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d frames with %d pending timers: %.3f us per frame, %ld callbacks\n", frames, timers.Count(),
                ms * 1000.0 / frames, g_fired);
    return 0;
}
