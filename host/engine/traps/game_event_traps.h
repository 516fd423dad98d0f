// The game event manager and one event, with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/igameevents.h"

namespace simhost {

// Both classes turn a call on a slot into a stop: SIM_TRAP passes the interface and method name to
// InterfaceTrap, which prints it to stderr and aborts the process. Neither class keeps state, and
// no order of calls matters. A service derives from one of them and overrides the slots it
// simulates; the slots it leaves alone go on trapping. InterfaceTrap is [[noreturn]], which is why
// the methods with a result type have no return statement.
class GameEventManagerTraps : public IGameEventManager2 {
public:
#if defined(_WIN32)
    // Windows only: the interface has this extra slot there, and override makes the build fail if
    // the two declarations stop matching.
    void *MsvcDeletingDestructor(unsigned int) override { SIM_TRAP("IGameEventManager2::~IGameEventManager2"); }
#endif
    int LoadEventsFromFile(const char *) override { SIM_TRAP("IGameEventManager2::LoadEventsFromFile"); }
    void Reset() override { SIM_TRAP("IGameEventManager2::Reset"); }
    bool AddListener(IGameEventListener2 *, const char *, bool) override {
        SIM_TRAP("IGameEventManager2::AddListener");
    }
    bool FindListener(IGameEventListener2 *, const char *) override { SIM_TRAP("IGameEventManager2::FindListener"); }
    void RemoveListener(IGameEventListener2 *) override { SIM_TRAP("IGameEventManager2::RemoveListener"); }
    IGameEvent *CreateEvent(const char *, bool) override { SIM_TRAP("IGameEventManager2::CreateEvent"); }
    bool FireEvent(IGameEvent *, bool) override { SIM_TRAP("IGameEventManager2::FireEvent"); }
    bool FireEventClientSide(IGameEvent *) override { SIM_TRAP("IGameEventManager2::FireEventClientSide"); }
    IGameEvent *DuplicateEvent(IGameEvent *) override { SIM_TRAP("IGameEventManager2::DuplicateEvent"); }
    void FreeEvent(IGameEvent *) override { SIM_TRAP("IGameEventManager2::FreeEvent"); }
    bool SerializeEvent(IGameEvent *, bf_write *) override { SIM_TRAP("IGameEventManager2::SerializeEvent"); }
    IGameEvent *UnserializeEvent(bf_read *) override { SIM_TRAP("IGameEventManager2::UnserializeEvent"); }
};

// The host owns these through this base: its destructor is virtual (on Windows that appends
// entries after the real table's end, which no caller reaches).
class GameEventTraps : public IGameEvent {
public:
    // Deleting a derived event through a GameEventTraps pointer runs the derived destructor and
    // does not reach the trapping slot below.
    virtual ~GameEventTraps() = default;
#if defined(_WIN32)
    void *MsvcDeletingDestructor(unsigned int) override { SIM_TRAP("IGameEvent::~IGameEvent"); }
#endif
    const char *GetName() const override { SIM_TRAP("IGameEvent::GetName"); }
    bool IsReliable() const override { SIM_TRAP("IGameEvent::IsReliable"); }
    bool IsLocal() const override { SIM_TRAP("IGameEvent::IsLocal"); }
    bool IsEmpty(const char *) override { SIM_TRAP("IGameEvent::IsEmpty"); }
    // The caller's default is not handed back: GetBool("x", true) aborts instead of answering
    // true, and the getters below do the same.
    bool GetBool(const char *, bool) override { SIM_TRAP("IGameEvent::GetBool"); }
    int GetInt(const char *, int) override { SIM_TRAP("IGameEvent::GetInt"); }
    float GetFloat(const char *, float) override { SIM_TRAP("IGameEvent::GetFloat"); }
    const char *GetString(const char *, const char *) override { SIM_TRAP("IGameEvent::GetString"); }
    void SetBool(const char *, bool) override { SIM_TRAP("IGameEvent::SetBool"); }
    void SetInt(const char *, int) override { SIM_TRAP("IGameEvent::SetInt"); }
    void SetFloat(const char *, float) override { SIM_TRAP("IGameEvent::SetFloat"); }
    void SetString(const char *, const char *) override { SIM_TRAP("IGameEvent::SetString"); }
};

}  // namespace simhost
