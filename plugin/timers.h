// One list of one-shot timers, pumped from the game frame.
#pragma once
#include "tier1/utlvector.h"

typedef void (*TimerFunc)(void **args);

struct timerInfo {
    int iId;
    TimerFunc pfnFunc;
    float flDelay;
    float flStart;
    void **pArgs;
    unsigned int iNumArgs;
    int *pFreeArg;
};

class CTimerMngr {
public:
    CTimerMngr();
    ~CTimerMngr();

    // Schedules func once, delay seconds from now (never sooner than 0.1 s). id 0 lets the list
    // choose. Returns the timer's id, or 0 when nothing was scheduled.
    int CreateTimer(float delay, TimerFunc func, void **args, unsigned int numArgs, int id, int *freeFlags);
    bool KillTimer(int id);
    void Clear();
    void Run();

    int Count() const { return m_Timers.Count(); }

private:
    static void Release(timerInfo *timer);

    int m_iLastId;
    float m_flLastRun;
    CUtlVector<timerInfo *> m_Timers;
};
