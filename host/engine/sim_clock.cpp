#include "sim_clock.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "tier0/platform.h"

namespace simhost {

namespace {
// The simulated server starts on this day and time; only the clock moves it on.
const int kStartYear = 2026, kStartMonth = 12, kStartDay = 18, kStartHour = 10;
}  // namespace

SimClock::SimClock() {
    std::memset(&globals_, 0, sizeof(globals_));
    globals_.interval_per_tick = 1.0f / kTickRate;
    globals_.frametime = globals_.interval_per_tick;
    globals_.absoluteframetime = globals_.interval_per_tick;
    globals_.maxEntities = MAX_EDICTS;
    globals_.mapname = MAKE_STRING("");
    globals_.realtime = 0.0f;
    globals_.curtime = 0.0f;
}

void SimClock::Tick() {
    ++ticks_;
    // Computed from the tick count so a long run does not drift by summing floats.
    double seconds = (double)ticks_ / kTickRate;
    globals_.tickcount = (int)ticks_;
    globals_.framecount = (int)ticks_;
    globals_.curtime = (float)seconds;
    globals_.realtime = (float)seconds;
    globals_.frametime = globals_.interval_per_tick;
    globals_.absoluteframetime = globals_.interval_per_tick;
}

int SimClock::FramesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;  // also refuses NaN
    if (seconds > 86400.0 * 7) seconds = 86400.0 * 7;
    double total = carry_ + seconds * kTickRate;
    // A tiny tolerance so 1.0 s gives 66 frames despite binary fractions.
    double frames = std::floor(total + 1e-6);
    carry_ = total - frames;
    if (carry_ < 0) carry_ = 0;
    return (int)frames;
}

std::string SimClock::DateTimeText() const {
    long long secs = ticks_ / kTickRate;
    long long total = kStartHour * 3600LL + secs;
    int days = (int)(total / 86400);
    int inDay = (int)(total % 86400);
    // Month lengths of December 2026 onwards, enough for any simulated run.
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = kStartYear, month = kStartMonth, day = kStartDay + days;
    for (;;) {
        int len = kMonthDays[month - 1];
        if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) len = 29;
        if (day <= len) break;
        day -= len;
        if (++month > 12) { month = 1; ++year; }
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d - %02d:%02d:%02d", month, day, year, inDay / 3600,
                  (inDay / 60) % 60, inDay % 60);
    return text;
}

}  // namespace simhost
