// The timer list as it was before the one-pass pump, unchanged but for its names (see the header).
#include "bench/baseline/timers_baseline.h"

#include <cstdlib>
#include <cstring>

#include "plugin/globals.h"

namespace {
const float kMinDelay = 0.1f;
}

// Starting the clock here makes the first Run wait out the 0.1 s interval too.
CTimerMngrBaseline::CTimerMngrBaseline() : m_iLastId(0), m_flLastRun(UTIL_RealTime()) {}

CTimerMngrBaseline::~CTimerMngrBaseline() {
    for (int i = 0; i < m_Timers.Count(); ++i) Release(m_Timers[i]);
    m_Timers.RemoveAll();
}

int CTimerMngrBaseline::CreateTimer(float delay, TimerFunc func, void **args, unsigned int numArgs, int id, int *freeFlags) {
    if (args && numArgs == 0) return 0;

    timerInfoBaseline *timer = (timerInfoBaseline *)std::calloc(1, sizeof(timerInfoBaseline));
    if (!timer) return 0;
    timer->flStart = UTIL_RealTime();
    timer->flDelay = delay < kMinDelay ? kMinDelay : delay;
    timer->iNumArgs = numArgs;
    // Without an argument array there is nothing to copy; the pump then skips the callback.
    if (numArgs != 0 && args) {
        timer->pArgs = (void **)std::malloc(sizeof(void *) * numArgs);
        // Only the pointers are copied; what they point to stays shared with the caller.
        std::memcpy(timer->pArgs, args, sizeof(void *) * numArgs);
        if (freeFlags) {
            timer->pFreeArg = (int *)std::malloc(sizeof(int) * numArgs);
            std::memcpy(timer->pFreeArg, freeFlags, sizeof(int) * numArgs);
        }
    }
    timer->pfnFunc = func;

    if (id == 0) id = ++m_iLastId;
    timer->iId = id;
    // Replaces a timer that already has this id. It must come before AddToTail, or a fresh id
    // would find and free the new timer itself.
    KillTimer(id);
    m_Timers.AddToTail(timer);
    return id;
}

// Drops the timer without calling its callback, though its flagged arguments are still freed.
bool CTimerMngrBaseline::KillTimer(int id) {
    for (int i = 0; i < m_Timers.Count(); ++i) {
        if (m_Timers[i]->iId == id) {
            timerInfoBaseline *timer = m_Timers[i];
            m_Timers.Remove(i);
            Release(timer);
            return true;
        }
    }
    return false;
}

void CTimerMngrBaseline::Clear() {
    for (int i = 0; i < m_Timers.Count(); ++i) Release(m_Timers[i]);
    m_Timers.RemoveAll();
    // Chosen ids start again from 1 after a clear.
    m_iLastId = 0;
    m_flLastRun = UTIL_RealTime();
}

void CTimerMngrBaseline::Run() {
    float now = UTIL_RealTime();
    if ((double)now - (double)m_flLastRun < 0.1) return;
    m_flLastRun = now;

    // By position, re-reading the length: callbacks may add and cancel timers.
    int i = 0;
    while (i < m_Timers.Count()) {
        timerInfoBaseline *timer = m_Timers[i];
        if (now - timer->flStart >= timer->flDelay) {
            // Taken out before the callback runs, so a callback that kills or reuses its own id
            // cannot free the timer still in use here. The next timer slides into position i,
            // which is why i does not advance.
            m_Timers.Remove(i);
            if (timer->pfnFunc && !(timer->iNumArgs != 0 && !timer->pArgs)) timer->pfnFunc(timer->pArgs);
            // The argument array lives only until the callback returns.
            Release(timer);
        } else {
            ++i;
        }
    }
}

void CTimerMngrBaseline::Release(timerInfoBaseline *timer) {
    if (timer->iNumArgs != 0 && timer->pArgs) {
        if (timer->pFreeArg) {
            // Flagged arguments go to std::free, so they must come from malloc or its relatives.
            // They are freed before the array that holds their pointers.
            for (unsigned int i = 0; i < timer->iNumArgs; ++i)
                if (timer->pFreeArg[i]) std::free(timer->pArgs[i]);
            std::free(timer->pFreeArg);
        }
        std::free(timer->pArgs);
    }
    std::free(timer);
}
