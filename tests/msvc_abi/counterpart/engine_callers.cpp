// The engine and the game calling objects the plug-in made: each interface declared as the
// engine's compiler sees it, each call the one the engine makes.
#include "msvc_side.h"

class IHandleEntity;

// With no virtual destructor declared, ShouldHitEntity is the very first table entry. Adding one
// here would push both methods down a slot and break the match with the filter object under test.
class ITraceFilter {
public:
    virtual bool ShouldHitEntity(IHandleEntity *entity, int contentsMask) = 0;  // 0
    virtual int GetTraceType() const = 0;                                       // 1
};

class IRecipientFilter {
public:
    // MSVC gives a virtual destructor a single table entry, so IsReliable lands in slot 1. An ABI
    // that emits two destructor entries would put every later method one slot further on.
    virtual ~IRecipientFilter() {}                     // 0
    virtual bool IsReliable() const = 0;               // 1
    virtual bool IsInitMessage() const = 0;            // 2
    virtual int GetRecipientCount() const = 0;         // 3
    virtual int GetRecipientIndex(int slot) const = 0; // 4
};

class ConCommandBase {
public:
    virtual ~ConCommandBase() {}                                                  // 0
    virtual bool IsCommand() const = 0;                                           // 1
    virtual bool IsBitSet(int flag) const = 0;                                    // 2
    virtual void AddFlags(int flags) = 0;                                         // 3
    virtual const char *GetName() const = 0;                                      // 4
    virtual const char *GetHelpText() const = 0;                                  // 5
    virtual bool IsRegistered() const = 0;                                        // 6
    virtual void Create(const char *name, const char *helpString, int flags) = 0; // 7
    virtual void Init() = 0;                                                      // 8
};

// Declared in the SDK's order; MSVC gives the overloads their slots in reverse (9 int, 10
// float, 11 string), which is what the engine calls.
class ConVar : public ConCommandBase {
public:
    // ConCommandBase fills slots 0 to 8, so the three overloads share 9 to 11. Reordering these
    // lines still compiles but swaps the slots, and a string pointer could then arrive where an
    // int is expected.
    virtual void SetValue(const char *value) = 0;
    virtual void SetValue(float value) = 0;
    virtual void SetValue(int value) = 0;
};

class ConCommand : public ConCommandBase {
public:
    virtual int AutoCompleteSuggest(const char *partial, char (*commands)[64]) = 0;  // 9
    virtual bool CanAutoComplete() = 0;                                              // 10
    virtual void Dispatch() = 0;                                                     // 11
};

class IGameEvent {
public:
    virtual ~IGameEvent() {}                                                         // 0
    virtual const char *GetName() const = 0;                                         // 1
    virtual bool IsReliable() const = 0;                                             // 2
    virtual bool IsLocal() const = 0;                                                // 3
    // Default arguments are filled in by the caller from the static type it calls through, so they
    // belong to this declaration and the overrides in GameEvent need not repeat them.
    virtual bool IsEmpty(const char *key = nullptr) = 0;                             // 4
    virtual bool GetBool(const char *key = nullptr, bool defaultValue = false) = 0;  // 5
    virtual int GetInt(const char *key = nullptr, int defaultValue = 0) = 0;         // 6
    virtual float GetFloat(const char *key = nullptr, float defaultValue = 0) = 0;   // 7
    virtual const char *GetString(const char *key = nullptr, const char *defaultValue = "") = 0;  // 8
    virtual void SetBool(const char *key, bool value) = 0;                           // 9
    virtual void SetInt(const char *key, int value) = 0;                             // 10
    virtual void SetFloat(const char *key, float value) = 0;                         // 11
    virtual void SetString(const char *key, const char *value) = 0;                  // 12
};

class IGameEventListener2 {
public:
    virtual ~IGameEventListener2() {}                  // 0
    virtual void FireGameEvent(IGameEvent *event) = 0; // 1
};

// The filter pointer must already point at the ITraceFilter table, since a cast from void *
// adjusts nothing. traceType is written whatever the filter answers, so it may not be null.
extern "C" int Msvc_TraceFilterShouldHit(void *filter, void *handle, int contentsMask, int *traceType) {
    ITraceFilter *traceFilter = static_cast<ITraceFilter *>(filter);
    bool hit = traceFilter->ShouldHitEntity(static_cast<IHandleEntity *>(handle), contentsMask);
    *traceType = traceFilter->GetTraceType();
    return hit ? 1 : 0;
}

// Returns the filter's full recipient count, not the number of indices stored. With five
// recipients and max 3, three indices are written and 5 comes back, so a caller must cap its own
// loop at max. The flags array needs room for two values, each 0 or 1.
extern "C" int Msvc_ReadRecipients(const void *filter, int *flags, int *indices, int max) {
    const IRecipientFilter *recipients = static_cast<const IRecipientFilter *>(filter);
    flags[0] = recipients->IsReliable();
    flags[1] = recipients->IsInitMessage();
    int count = recipients->GetRecipientCount();
    for (int i = 0; i < count && i < max; ++i) indices[i] = recipients->GetRecipientIndex(i);
    return count;
}

// In these three wrappers the type of value alone selects the overload: const char * goes to slot
// 11, float to 10 and int to 9. Changing a parameter type would silently exercise another slot.
extern "C" void Msvc_SetConVarString(void *var, const char *value) { static_cast<ConVar *>(var)->SetValue(value); }
extern "C" void Msvc_SetConVarFloat(void *var, float value) { static_cast<ConVar *>(var)->SetValue(value); }
extern "C" void Msvc_SetConVarInt(void *var, int value) { static_cast<ConVar *>(var)->SetValue(value); }

// The command runs first and the record is filled afterwards, so text ends up holding the
// command's name even when the command itself caused something to be written there, such as a log
// line.
extern "C" void Msvc_DispatchCommand(void *command) {
    ConCommand *cmd = static_cast<ConCommand *>(command);
    cmd->Dispatch();
    MsvcSeen *seen = Msvc_Seen();
    msvc::CopyText(seen->text, sizeof(seen->text), cmd->GetName());
    seen->b[0] = cmd->IsCommand();
}

namespace {

// An event with the caller's fields; every query is noted, so the test sees what the listener
// asked.
class GameEvent final : public IGameEvent {
public:
    // Only the pointers are kept. The name and the field array have to stay alive for as long as
    // the event is queried.
    GameEvent(const char *name, const MsvcEventField *fields, int count)
        : m_pName(name), m_pFields(fields), m_Count(count) {}
    const char *GetName() const override { return m_pName; }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return false; }
    // The key is ignored: the answer tells whether the event has no fields at all, and it does not
    // count as a lookup.
    bool IsEmpty(const char *) override { return m_Count == 0; }
    bool GetBool(const char *key, bool defaultValue) override {
        const MsvcEventField *field = Find(key);
        // The default serves only when the key is absent. A field that is present with number 0
        // gives false even if the default is true.
        return field ? field->number != 0 : defaultValue;
    }
    int GetInt(const char *key, int defaultValue) override {
        const MsvcEventField *field = Find(key);
        return field ? field->number : defaultValue;
    }
    float GetFloat(const char *key, float defaultValue) override {
        const MsvcEventField *field = Find(key);
        return field ? static_cast<float>(field->number) : defaultValue;
    }
    const char *GetString(const char *key, const char *defaultValue) override {
        const MsvcEventField *field = Find(key);
        // Numbers are not turned into text. Asking for the string of {"health", 90, nullptr} gives
        // the default, while asking for the int of {"weapon", 0, "awp"} gives 0.
        return field && field->text ? field->text : defaultValue;
    }
    // A listener is expected only to read the event, so each setter drops its value and is counted
    // as a wrong slot, which a test can then check for zero.
    void SetBool(const char *, bool) override { msvc::WrongSlot(); }
    void SetInt(const char *, int) override { msvc::WrongSlot(); }
    void SetFloat(const char *, float) override { msvc::WrongSlot(); }
    void SetString(const char *, const char *) override { msvc::WrongSlot(); }

private:
    // Shared by the four typed getters. The counter i[1] goes up for each lookup, found or not,
    // and keeps growing until Msvc_ResetSeen clears the record. When a key occurs twice the first
    // field wins, and a null key matches only a field whose own key is null.
    const MsvcEventField *Find(const char *key) {
        ++Msvc_Seen()->i[1];
        for (int i = 0; i < m_Count; ++i)
            if (msvc::SameText(m_pFields[i].key, key)) return &m_pFields[i];
        return nullptr;
    }
    const char *m_pName;
    const MsvcEventField *m_pFields;
    int m_Count;
};

}  // namespace

// The event lives on this stack frame, so a listener may use the pointer during the call but must
// not keep it.
extern "C" void Msvc_FireGameEvent(void *listener, const char *name, const MsvcEventField *fields, int count) {
    GameEvent event(name, fields, count);
    static_cast<IGameEventListener2 *>(listener)->FireGameEvent(&event);
}

// ---- Metamod:Source ----

class IServerPluginCallbacks;

// The calls below use only slots 7 and 11, but the other methods must stay declared in this order
// because they hold those two in place.
class IMetamodListener {
public:
    virtual ~IMetamodListener() {}                                          // 0
    virtual void OnPluginLoad(int id) {}                                    // 1
    virtual void OnPluginUnload(int id) {}                                  // 2
    virtual void OnPluginPause(int id) {}                                   // 3
    virtual void OnPluginUnpause(int id) {}                                 // 4
    virtual void OnLevelInit(const char *mapName, const char *mapEntities, const char *oldLevel,
                             const char *landmarkName, bool loadGame, bool background) {}  // 5
    virtual void OnLevelShutdown() {}                                       // 6
    virtual void *OnEngineQuery(const char *iface, int *ret) { return nullptr; }      // 7
    virtual void *OnPhysicsQuery(const char *iface, int *ret) { return nullptr; }     // 8
    virtual void *OnFileSystemQuery(const char *iface, int *ret) { return nullptr; }  // 9
    virtual void *OnGameDLLQuery(const char *iface, int *ret) { return nullptr; }     // 10
    virtual void *OnMetamodQuery(const char *iface, int *ret) { return nullptr; }     // 11
    virtual void OnVSPListening(IServerPluginCallbacks *iface) {}                     // 12
};

// ret is handed through untouched and not initialised here. A caller that wants to know whether
// the listener wrote it should preset a value the listener would not use, as the test does with
// -1.
extern "C" void *Msvc_MetamodQuery(void *listener, const char *iface, int *ret) {
    return static_cast<IMetamodListener *>(listener)->OnMetamodQuery(iface, ret);
}

extern "C" void *Msvc_EngineQuery(void *listener, const char *iface, int *ret) {
    return static_cast<IMetamodListener *>(listener)->OnEngineQuery(iface, ret);
}

// ---- the game's own call of a hooked entity slot ----

class CTakeDamageInfo;
class CGameTrace;

class GameEntity {
public:
    // 32 + 16 + 4 fillers take slots 0 to 51. A change in this sum makes the call below land on a
    // different method of the entity.
    UNUSED_32 UNUSED_16 UNUSED_4                                                       // 0..51
    virtual void TraceAttack(const CTakeDamageInfo &info, const msvc::Vector &dir, CGameTrace *trace) = 0;  // 52
};

// direction must hold three floats. They are copied into a local that the callee sees by
// reference, so it is valid only until the call returns. damageInfo becomes a reference and so
// must not be null, while trace stays a plain pointer.
extern "C" void Msvc_TraceAttack(void *entity, const void *damageInfo, const float *direction, void *trace) {
    msvc::Vector dir = {direction[0], direction[1], direction[2]};
    static_cast<GameEntity *>(entity)->TraceAttack(*static_cast<const CTakeDamageInfo *>(damageInfo), dir,
                                                   static_cast<CGameTrace *>(trace));
}
