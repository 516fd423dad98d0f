// The game events the plug-in handles, and their dispatch.
#pragma once
#include <string>
#include "tier1/utlvector.h"

class IGameEvent;

typedef void (*EventCallback)(IGameEvent *event);

struct EventInfo_t {
    std::string sName;
    EventCallback pCallback;
    bool operator==(const EventInfo_t &other) const { return sName == other.sName && pCallback == other.pCallback; }
};

extern CUtlVector<EventInfo_t> g_PluginEvents;

// Appends the handled events, in order (load).
void UTIL_RegisterEvents();
// Registers the plug-in's listener for every handled event (level start).
void UTIL_AttachEventListener();
// Drops all of the listener's registrations (level end, unload).
void UTIL_DetachEventListener();

void Event_RoundStart(IGameEvent *event);
void Event_RoundEnd(IGameEvent *event);
void Event_PlayerHurt(IGameEvent *event);
void Event_PlayerDeath(IGameEvent *event);
void Event_PlayerSpawn(IGameEvent *event);
void Event_BombExploded(IGameEvent *event);
