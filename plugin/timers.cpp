#include "plugin/timers.h"

#include <cstdlib>
#include <cstring>

#include "plugin/globals.h"

namespace {
const float kMinDelay = 0.1f;
}

CTimerMngr::CTimerMngr()
    : m_iLastId(0),
      m_iHighestId(0),
      m_flLastRun(UTIL_RealTime()),
      m_pHead(nullptr),
      m_pTail(nullptr),
      m_iCount(0),
      m_pFree(nullptr),
      m_pCursor(nullptr),
      m_bRunning(false),
      m_iNextSerial(0) {}

// Runs at library unload, when Metamod may be gone: frees without asking for the time.
CTimerMngr::~CTimerMngr() {
    DropPending();
    while (m_pFree) {
        timerInfo *next = m_pFree->pNext;
        std::free(m_pFree);
        m_pFree = next;
    }
}

int CTimerMngr::CreateTimer(float delay, TimerFunc func, void **args, unsigned int numArgs, int id, int *freeFlags) {
    if (args && numArgs == 0) return 0;

    timerInfo *timer = Acquire();
    if (!timer) return 0;
    timer->flStart = UTIL_RealTime();
    timer->flDelay = delay < kMinDelay ? kMinDelay : delay;
    timer->iNumArgs = numArgs;
    // Without an argument array there is nothing to copy; the pump then skips the callback.
    if (numArgs != 0 && args) {
        timer->pArgs = numArgs <= TIMER_INLINE_ARGS ? timer->pInlineArgs : (void **)std::malloc(sizeof(void *) * numArgs);
        if (freeFlags) timer->pFreeArg = (int *)std::malloc(sizeof(int) * numArgs);
        if (!timer->pArgs || (freeFlags && !timer->pFreeArg)) {
            std::free(timer->pFreeArg);  // owns no argument yet: they stay the caller's
            timer->pFreeArg = nullptr;
            Recycle(timer);
            return 0;
        }
        std::memcpy(timer->pArgs, args, sizeof(void *) * numArgs);
        if (freeFlags) std::memcpy(timer->pFreeArg, freeFlags, sizeof(int) * numArgs);
    }
    timer->pfnFunc = func;

    // A caller's id replaces the timer that carries it. An id of the list's own above every id
    // given since the last Clear cannot be pending, so the usual creation does not search; after
    // the counter wraps (or below a caller's id) it searches as any other.
    bool fresh = false;
    if (id == 0) {
        m_iLastId = (int)((unsigned int)m_iLastId + 1u);
        if (m_iLastId == 0) m_iLastId = 1;  // 0 never names a timer
        id = m_iLastId;
        fresh = id > m_iHighestId;
    }
    if (id > m_iHighestId) m_iHighestId = id;
    timer->iId = id;
    if (!fresh && m_pHead) KillTimer(id);

    timer->iSerial = m_iNextSerial++;
    timer->pNext = nullptr;
    timer->pPrev = m_pTail;
    if (m_pTail) m_pTail->pNext = timer;
    else m_pHead = timer;
    m_pTail = timer;
    ++m_iCount;
    return id;
}

timerInfo *CTimerMngr::Find(int id) const {
    for (timerInfo *timer = m_pHead; timer; timer = timer->pNext)
        if (timer->iId == id) return timer;
    return nullptr;
}

bool CTimerMngr::KillTimer(int id) {
    timerInfo *timer = Find(id);
    if (!timer) return false;
    Unlink(timer);
    Recycle(timer);
    return true;
}

void CTimerMngr::DropPending() {
    while (m_pHead) {
        timerInfo *timer = m_pHead;
        Unlink(timer);
        Recycle(timer);
    }
}

void CTimerMngr::Clear() {
    DropPending();
    m_iLastId = 0;
    m_iHighestId = 0;
    m_flLastRun = UTIL_RealTime();
}

void CTimerMngr::Run() { Run(UTIL_RealTime()); }

void CTimerMngr::RunDue(float now) {
    if (m_bRunning) return;
    m_flLastRun = now;

    // Each timer pending when the pump starts is visited once, oldest first. Those the callbacks
    // create go to the end with a later stamp and wait for the next pump (created now, they could
    // not be due in this one anyway). The next timer to visit is kept in m_pCursor, where a
    // callback's KillTimer or Clear can move it on, so the walk never follows a released record.
    m_bRunning = true;
    unsigned int firstNew = m_iNextSerial;
    timerInfo *timer = m_pHead;
    while (timer && (int)(timer->iSerial - firstNew) < 0) {
        m_pCursor = timer->pNext;
        if (now - timer->flStart >= timer->flDelay) {
            Unlink(timer);
            if (timer->pfnFunc && !(timer->iNumArgs != 0 && !timer->pArgs)) timer->pfnFunc(timer->pArgs);
            Recycle(timer);
        }
        timer = m_pCursor;
    }
    m_pCursor = nullptr;
    m_bRunning = false;
}

void CTimerMngr::Unlink(timerInfo *timer) {
    if (m_pCursor == timer) m_pCursor = timer->pNext;
    if (timer->pPrev) timer->pPrev->pNext = timer->pNext;
    else m_pHead = timer->pNext;
    if (timer->pNext) timer->pNext->pPrev = timer->pPrev;
    else m_pTail = timer->pPrev;
    timer->pPrev = timer->pNext = nullptr;
    --m_iCount;
}

timerInfo *CTimerMngr::Acquire() {
    timerInfo *timer = m_pFree;
    if (timer) m_pFree = timer->pNext;
    else timer = (timerInfo *)std::malloc(sizeof(timerInfo));
    if (timer) std::memset(timer, 0, sizeof(*timer));
    return timer;
}

// Frees what the timer owns and keeps the record for the next one.
void CTimerMngr::Recycle(timerInfo *timer) {
    if (timer->iNumArgs != 0 && timer->pArgs) {
        if (timer->pFreeArg) {
            for (unsigned int i = 0; i < timer->iNumArgs; ++i)
                if (timer->pFreeArg[i]) std::free(timer->pArgs[i]);
            std::free(timer->pFreeArg);
        }
        if (timer->pArgs != timer->pInlineArgs) std::free(timer->pArgs);
    }
    timer->pNext = m_pFree;
    m_pFree = timer;
}
