// The game-event system of the 2025 engine. IGameEventManager2 keeps Episode One's slots, and the
// events it hands out keep theirs up to SetString (13, Windows 12); the 2025 engine appends 64-bit,
// wide-string and pointer accessors and the key and visitor access after it (a 2010 engine's event
// ends at SetString). The getters are const methods now, which moves no slot.
#pragma once
#include "ob/public/interface.h"
#include "ob/tier0/platform.h"

namespace ob {

#define INTERFACEVERSION_GAMEEVENTSMANAGER2 "GAMEEVENTSMANAGER002"

class IGameEventVisitor2;

class IGameEvent {
public:
    SDK_VIRTUAL_DESTRUCTOR(IGameEvent)
    virtual const char *GetName() const = 0;
    virtual bool IsReliable() const = 0;
    virtual bool IsLocal() const = 0;
    virtual bool IsEmpty(const char *keyName = nullptr) = 0;
    virtual bool GetBool(const char *keyName = nullptr, bool defaultValue = false) const = 0;
    virtual int GetInt(const char *keyName = nullptr, int defaultValue = 0) const = 0;
    virtual float GetFloat(const char *keyName = nullptr, float defaultValue = 0.0f) const = 0;
    virtual const char *GetString(const char *keyName = nullptr, const char *defaultValue = "") const = 0;
    virtual void SetBool(const char *keyName, bool value) = 0;
    virtual void SetInt(const char *keyName, int value) = 0;
    virtual void SetFloat(const char *keyName, float value) = 0;
    virtual void SetString(const char *keyName, const char *value) = 0;
    virtual uint64 GetUint64(const char *keyName = nullptr, uint64 defaultValue = 0) const = 0;
    virtual const wchar_t *GetWString(const char *keyName = nullptr, const wchar_t *defaultValue = L"") const = 0;
    virtual const void *GetPtr(const char *keyName = nullptr) const = 0;
    virtual void SetUint64(const char *, uint64) = 0;
    virtual void SetWString(const char *, const wchar_t *) = 0;
    virtual void SetPtr(const char *, const void *) = 0;
    virtual KeyValues *GetDataKeys() const = 0;
    virtual bool ForEventData(IGameEventVisitor2 *) const = 0;
};

class IGameEventListener2 {
public:
    SDK_VIRTUAL_DESTRUCTOR(IGameEventListener2)
    virtual void FireGameEvent(IGameEvent *) = 0;
};

class IGameEventManager2 : public IBaseInterface {
public:
    virtual int LoadEventsFromFile(const char *) = 0;
    virtual void Reset() = 0;
    virtual bool AddListener(IGameEventListener2 *listener, const char *name, bool bServerSide) = 0;
    virtual bool FindListener(IGameEventListener2 *, const char *) = 0;
    virtual void RemoveListener(IGameEventListener2 *) = 0;
    virtual IGameEvent *CreateEvent(const char *name, bool bForce = false) = 0;
    virtual bool FireEvent(IGameEvent *event, bool bDontBroadcast = false) = 0;
    virtual bool FireEventClientSide(IGameEvent *) = 0;
    virtual IGameEvent *DuplicateEvent(IGameEvent *) = 0;
    virtual void FreeEvent(IGameEvent *) = 0;
    virtual bool SerializeEvent(IGameEvent *, bf_write *) = 0;
    virtual IGameEvent *UnserializeEvent(bf_read *) = 0;
};

}  // namespace ob
