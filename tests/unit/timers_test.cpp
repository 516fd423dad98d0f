// The timer list on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/timers.h"

namespace {
float g_now = 100.0f;
std::vector<int> g_fired;

void Record(void **args) { g_fired.push_back((int)(intptr_t)args[0]); }

void *Arg(int n) { return (void *)(intptr_t)n; }

int Create(CTimerMngr &timers, float delay, int tag, TimerFunc fn = Record) {
    void *args[1] = {Arg(tag)};
    return timers.CreateTimer(delay, fn, args, 1, 0, nullptr);
}

// Runs one pump per simulated frame of 1/66 s until `seconds` have passed.
void RunFor(CTimerMngr &timers, float seconds) {
    const float tick = 1.0f / 66.0f;
    for (float t = 0; t < seconds; t += tick) {
        g_now += tick;
        timers.Run();
    }
}

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 100.0f;
        g_fired.clear();
    }
};
}  // namespace

float UTIL_RealTime() { return g_now; }

TEST_F(TimersTest, ZeroAndNegativeDelaysWaitAtLeastATenth) {
    CTimerMngr timers;
    Create(timers, 0.0f, 1);
    Create(timers, -5.0f, 2);
    g_now += 0.09f;
    timers.Run();  // under the 0.1 s gate, and not yet due
    EXPECT_TRUE(g_fired.empty());
    g_now += 0.02f;
    timers.Run();
    EXPECT_EQ(g_fired, (std::vector<int>{1, 2}));  // creation order
    EXPECT_EQ(timers.Count(), 0);
}

TEST_F(TimersTest, ShortDelaysWaitATenthEvenWhileThePumpLooks) {
    const float delays[] = {0.0f, -5.0f, 0.05f};
    for (float delay : delays) {
        SCOPED_TRACE(delay);
        g_now = 100.0f;
        g_fired.clear();
        CTimerMngr timers;  // last look at 100.00
        g_now = 100.08f;
        Create(timers, delay, 1);
        g_now = 100.15f;
        timers.Run();  // the gate is open (0.15 since the last look); 0.07 since creation
        EXPECT_TRUE(g_fired.empty()) << "fired before a tenth of a second";
        g_now = 100.26f;
        timers.Run();  // gate open again (0.11), 0.18 since creation
        EXPECT_EQ(g_fired, (std::vector<int>{1}));
    }
}

TEST_F(TimersTest, PumpGateHoldsOverdueTimersUntilTheNextLook) {
    CTimerMngr timers;  // last look at 100.00
    g_now = 100.05f;
    Create(timers, 0.1f, 7);  // due at 100.15
    g_now = 100.12f;
    timers.Run();  // looks (0.12 since the last look), nothing due yet
    g_now = 100.18f;
    timers.Run();  // overdue, but only 0.06 since the last look
    EXPECT_TRUE(g_fired.empty());
    g_now = 100.23f;
    timers.Run();
    EXPECT_EQ(g_fired, (std::vector<int>{7}));
}

namespace {
CTimerMngr *g_selfTimers = nullptr;
std::vector<float> g_fireTimes;
void Rearm(void **args) {
    g_fireTimes.push_back(g_now);
    g_selfTimers->CreateTimer(1.0f, Rearm, args, 1, 0, nullptr);
}
}  // namespace

TEST_F(TimersTest, SelfReschedulingCallbackFiresOncePerDelay) {
    CTimerMngr timers;
    g_selfTimers = &timers;
    g_fireTimes.clear();
    Create(timers, 1.0f, 1, Rearm);
    RunFor(timers, 6.0f);
    ASSERT_GE(g_fireTimes.size(), 5u);
    for (size_t i = 1; i < g_fireTimes.size(); ++i) {
        float gap = g_fireTimes[i] - g_fireTimes[i - 1];
        EXPECT_GE(gap, 1.0f) << "fire " << i;   // never early, never twice in one pump
        EXPECT_LT(gap, 1.25f) << "fire " << i;  // at most one pump interval late
    }
    EXPECT_EQ(timers.Count(), 1);
}

TEST_F(TimersTest, IdsAndCancellation) {
    CTimerMngr timers;
    int first = Create(timers, 1.0f, 1);
    int second = Create(timers, 1.0f, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(timers.KillTimer(0));
    EXPECT_TRUE(timers.KillTimer(first));
    EXPECT_FALSE(timers.KillTimer(first));
    RunFor(timers, 1.2f);
    EXPECT_EQ(g_fired, (std::vector<int>{2}));
    EXPECT_FALSE(timers.KillTimer(second));  // already fired

    Create(timers, 1.0f, 3);
    timers.Clear();
    EXPECT_EQ(timers.Count(), 0);
    EXPECT_EQ(Create(timers, 1.0f, 4), 1);  // ids start again after Clear
    RunFor(timers, 1.2f);
    EXPECT_EQ(g_fired, (std::vector<int>{2, 4}));
}

TEST_F(TimersTest, CallerChosenIdReplacesItsEarlierTimer) {
    CTimerMngr timers;
    void *a[1] = {Arg(1)}, *b[1] = {Arg(2)};
    EXPECT_EQ(timers.CreateTimer(1.0f, Record, a, 1, 40, nullptr), 40);
    EXPECT_EQ(timers.CreateTimer(1.0f, Record, b, 1, 40, nullptr), 40);
    RunFor(timers, 1.2f);
    EXPECT_EQ(g_fired, (std::vector<int>{2}));
}

TEST_F(TimersTest, MalformedRequestsScheduleNothingOrRunNothing) {
    CTimerMngr timers;
    void *args[1] = {Arg(1)};
    EXPECT_EQ(timers.CreateTimer(1.0f, Record, args, 0, 0, nullptr), 0);  // arguments without a count
    EXPECT_NE(timers.CreateTimer(1.0f, nullptr, args, 1, 0, nullptr), 0);  // no callback: released quietly
    EXPECT_NE(timers.CreateTimer(1.0f, Record, nullptr, 1, 0, nullptr), 0);  // a count without arguments
    RunFor(timers, 1.2f);
    EXPECT_TRUE(g_fired.empty());
    EXPECT_EQ(timers.Count(), 0);
}


TEST_F(TimersTest, CounterReachingACallersIdReplacesThatTimer) {
    CTimerMngr timers;
    void *a[1] = {Arg(30)};
    EXPECT_EQ(timers.CreateTimer(1.0f, Record, a, 1, 3, nullptr), 3);  // ahead of the list's own ids
    EXPECT_EQ(Create(timers, 1.0f, 1), 1);
    EXPECT_EQ(Create(timers, 1.0f, 2), 2);
    EXPECT_EQ(Create(timers, 1.0f, 3), 3);  // the counter reaches it: the caller's timer goes
    EXPECT_EQ(timers.Count(), 3);
    RunFor(timers, 1.2f);
    EXPECT_EQ(g_fired, (std::vector<int>{1, 2, 3}));
}

// What a callback does to the list while the pump runs it. Created in this order:
// tag 10 (not due), 1 (due, the acting callback), 2 and 3 (due), 20 (not due).
namespace {
enum class Act { KillSelf, KillLaterDue, KillLastDue, KillEarlierPending, KillLaterPending, Create, KillLaterThenCreate, Clear };
struct CallbackCase {
    const char *name;
    Act act;
    std::vector<int> firstRun;  // fired by the pump that runs the acting callback
    std::vector<int> later;     // fired afterwards
    bool killed;                // what the callback's KillTimer answered
};
CTimerMngr *g_actTimers = nullptr;
Act g_act;
int g_ids[32];
bool g_killed;
void Acting(void **args) {
    Record(args);
    switch (g_act) {
    case Act::KillSelf: g_killed = g_actTimers->KillTimer(g_ids[1]); break;
    case Act::KillLaterDue: g_killed = g_actTimers->KillTimer(g_ids[2]); break;
    case Act::KillLastDue: g_killed = g_actTimers->KillTimer(g_ids[3]); break;
    case Act::KillEarlierPending: g_killed = g_actTimers->KillTimer(g_ids[10]); break;
    case Act::KillLaterPending: g_killed = g_actTimers->KillTimer(g_ids[20]); break;
    case Act::Create: Create(*g_actTimers, 0.0f, 30); break;
    case Act::KillLaterThenCreate:  // the new timer may take the killed one's place in memory
        g_killed = g_actTimers->KillTimer(g_ids[2]);
        Create(*g_actTimers, 0.0f, 30);
        Create(*g_actTimers, 0.0f, 31);
        break;
    case Act::Clear: g_actTimers->Clear(); break;
    }
}
}  // namespace

TEST_F(TimersTest, CallbacksMayChangeTheListWhileThePumpRuns) {
    const CallbackCase cases[] = {
        {"kill itself", Act::KillSelf, {1, 2, 3}, {10, 20}, false},
        {"kill a later due timer", Act::KillLaterDue, {1, 3}, {10, 20}, true},
        {"kill the last due timer", Act::KillLastDue, {1, 2}, {10, 20}, true},
        {"kill an earlier pending timer", Act::KillEarlierPending, {1, 2, 3}, {20}, true},
        {"kill a later pending timer", Act::KillLaterPending, {1, 2, 3}, {10}, true},
        {"create a timer", Act::Create, {1, 2, 3}, {30, 10, 20}, false},
        {"kill a later due timer, then create", Act::KillLaterThenCreate, {1, 3}, {30, 31, 10, 20}, true},
        {"clear", Act::Clear, {1}, {}, false},
    };
    for (const CallbackCase &c : cases) {
        SCOPED_TRACE(c.name);
        g_now = 100.0f;
        g_fired.clear();
        g_killed = false;
        CTimerMngr timers;
        g_actTimers = &timers;
        g_act = c.act;
        g_ids[10] = Create(timers, 5.0f, 10);
        g_ids[1] = Create(timers, 1.0f, 1, Acting);
        g_ids[2] = Create(timers, 1.0f, 2);
        g_ids[3] = Create(timers, 1.0f, 3);
        g_ids[20] = Create(timers, 5.0f, 20);
        g_now = 101.0f;
        timers.Run();
        EXPECT_EQ(g_fired, c.firstRun);
        EXPECT_EQ(g_killed, c.killed);
        g_fired.clear();
        RunFor(timers, 5.0f);
        EXPECT_EQ(g_fired, c.later);
        EXPECT_EQ(timers.Count(), 0);
        if (c.act == Act::Clear) {
            EXPECT_EQ(Create(timers, 1.0f, 40), 1);
        }
    }
}
