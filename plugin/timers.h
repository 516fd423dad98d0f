// One list of one-shot timers, pumped from the game frame.
#pragma once

typedef void (*TimerFunc)(void **args);

// Every timer the plug-in makes carries one argument; up to this many live in the record itself.
#define TIMER_INLINE_ARGS 2

struct timerInfo {
    int iId;
    TimerFunc pfnFunc;
    float flDelay;
    float flStart;
    void **pArgs;  // pInlineArgs, or a heap array when there are more arguments than fit
    unsigned int iNumArgs;
    int *pFreeArg;
    // Creation order: pending timers are linked oldest first; a recycled record waits on the
    // free list through pNext.
    timerInfo *pPrev;
    timerInfo *pNext;
    unsigned int iSerial;  // creation stamp: tells the pump which timers its own callbacks made
    void *pInlineArgs[TIMER_INLINE_ARGS];
};

class CTimerMngr {
public:
    CTimerMngr();
    ~CTimerMngr();

    // Schedules func once, delay seconds from now (never sooner than 0.1 s). id 0 lets the list
    // choose. Returns the timer's id, or 0 when nothing was scheduled.
    int CreateTimer(float delay, TimerFunc func, void **args, unsigned int numArgs, int id, int *freeFlags);
    // Cancels the pending timer with this id without running it. A timer whose callback is
    // running has left the list already: killing it from there answers false.
    bool KillTimer(int id);
    // Cancels every pending timer; ids start again from 1.
    void Clear();
    // Fires the due timers, oldest first, in one pass. A callback may create, kill and clear
    // timers; those it creates are first looked at by the next Run. A Run from inside a callback
    // does nothing.
    void Run();
    // The same on a clock the caller has already read. The 0.1 s gate is inline because the
    // frame runs it every tick and almost every tick ends there.
    void Run(float now) {
        if ((double)now - (double)m_flLastRun < 0.1) return;
        RunDue(now);
    }

    int Count() const { return m_iCount; }

private:
    void RunDue(float now);
    timerInfo *Acquire();
    void Recycle(timerInfo *timer);
    void Unlink(timerInfo *timer);
    void DropPending();
    timerInfo *Find(int id) const;

    int m_iLastId;
    int m_iHighestId;  // the highest id given since the last Clear: no pending timer carries a higher one
    float m_flLastRun;
    timerInfo *m_pHead;
    timerInfo *m_pTail;
    int m_iCount;
    timerInfo *m_pFree;     // records kept for reuse, so a re-armed timer allocates nothing
    timerInfo *m_pCursor;   // the next timer the running pump visits; KillTimer moves it on
    bool m_bRunning;
    unsigned int m_iNextSerial;
};
