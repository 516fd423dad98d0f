/*
 * Carries named game events between the server and its listeners. A listener registers by event
 * name with the manager, which calls its FireGameEvent with an event whose fields are read by key.
 * To send one, create the event, set its fields and fire it, in that order.
 */
#pragma once

#include "public/interface.h"

#define INTERFACEVERSION_GAMEEVENTSMANAGER2 "GAMEEVENTSMANAGER002"

class bf_write;
class bf_read;

// A virtual destructor first, in each of the three.
class IGameEvent {
    SDK_VIRTUAL_DESTRUCTOR(IGameEvent)
    virtual const char *GetName() const = 0;
    virtual bool IsReliable() const = 0;
    virtual bool IsLocal() const = 0;
    virtual bool IsEmpty(const char *keyName = nullptr) = 0;
    // A field the event does not carry reads as the given default.
    virtual bool GetBool(const char *keyName = nullptr, bool defaultValue = false) = 0;
    virtual int GetInt(const char *keyName = nullptr, int defaultValue = 0) = 0;
    virtual float GetFloat(const char *keyName = nullptr, float defaultValue = 0.0f) = 0;
    // The pointer refers to text held by the event or to the given default, so copy it if it must
    // outlive the callback.
    virtual const char *GetString(const char *keyName = nullptr, const char *defaultValue = "") = 0;
    virtual void SetBool(const char *keyName, bool value) = 0;
    virtual void SetInt(const char *keyName, int value) = 0;
    virtual void SetFloat(const char *keyName, float value) = 0;
    virtual void SetString(const char *keyName, const char *value) = 0;
};

// The engine calls FireGameEvent on the plug-in's listener.
class IGameEventListener2 {
    SDK_VIRTUAL_DESTRUCTOR(IGameEventListener2)
    virtual void FireGameEvent(IGameEvent *event) = 0;
};

// GAMEEVENTSMANAGER002.
class IGameEventManager2 : public IBaseInterface {
public:
    virtual int LoadEventsFromFile(const char *filename) = 0;
    virtual void Reset() = 0;
    virtual bool AddListener(IGameEventListener2 *listener, const char *name, bool bServerSide) = 0;
    virtual bool FindListener(IGameEventListener2 *listener, const char *name) = 0;
    // Drops every registration of the listener.
    virtual void RemoveListener(IGameEventListener2 *listener) = 0;
    // Can return null, for instance for an unknown event name, so check before setting fields.
    virtual IGameEvent *CreateEvent(const char *name, bool bForce = false) = 0;
    // Takes over the event: do not touch or free it afterwards.
    virtual bool FireEvent(IGameEvent *event, bool bDontBroadcast = false) = 0;
    virtual bool FireEventClientSide(IGameEvent *event) = 0;
    virtual IGameEvent *DuplicateEvent(IGameEvent *event) = 0;
    // For an event that was created or duplicated but never fired; a fired one is released by the
    // manager.
    virtual void FreeEvent(IGameEvent *event) = 0;
    virtual bool SerializeEvent(IGameEvent *event, bf_write *buf) = 0;
    virtual IGameEvent *UnserializeEvent(bf_read *buf) = 0;
};
