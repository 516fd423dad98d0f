// The timer list as it was before the one-pass pump: a vector scanned by position, shifting the
// rest on every removal, with a full scan inside CreateTimer. Kept only as the benchmark's baseline.
#pragma once
#include "tier1/utlvector.h"
#include "plugin/timers.h"

struct timerInfoBaseline {
    int iId;
    TimerFunc pfnFunc;
    float flDelay;
    float flStart;
    void **pArgs;
    unsigned int iNumArgs;
    int *pFreeArg;
};

class CTimerMngrBaseline {
public:
    CTimerMngrBaseline();
    ~CTimerMngrBaseline();

    // Schedules func once, delay seconds from now (never sooner than 0.1 s). id 0 lets the list
    // choose. Returns the timer's id, or 0 when nothing was scheduled.
    int CreateTimer(float delay, TimerFunc func, void **args, unsigned int numArgs, int id, int *freeFlags);
    bool KillTimer(int id);
    void Clear();
    void Run();

    int Count() const { return m_Timers.Count(); }

private:
    static void Release(timerInfoBaseline *timer);

    int m_iLastId;
    float m_flLastRun;
    CUtlVector<timerInfoBaseline *> m_Timers;
};
