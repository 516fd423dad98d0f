/*
 * Keeps a table of event names with their callbacks and dispatches game events through it.
 * UTIL_RegisterEvents has to fill the table before UTIL_AttachEventListener runs, because
 * attaching walks the table and would otherwise register nothing. FireGameEvent then finds an
 * arriving event by its exact name and calls the first match.
 */
#include "events/events.h"

#include <cstring>

#include "admin/cvars.h"
#include "plugin/crimzor.h"
#include "plugin/globals.h"

CUtlVector<EventInfo_t> g_PluginEvents;

namespace {
void AddEvent(const char *name, EventCallback callback) {
    EventInfo_t info;
    info.sName = name;
    info.pCallback = callback;
    g_PluginEvents.AddToTail(info);
}
}  // namespace

// Nothing here empties the table, so a second call would append each entry again.
void UTIL_RegisterEvents() {
    AddEvent("round_start", Event_RoundStart);
    AddEvent("round_end", Event_RoundEnd);
    AddEvent("player_hurt", Event_PlayerHurt);
    AddEvent("player_death", Event_PlayerDeath);
    AddEvent("player_spawn", Event_PlayerSpawn);
    AddEvent("bomb_exploded", Event_BombExploded);
}

void UTIL_AttachEventListener() {
    if (!g_Crimzor.m_GameEventManager) return;
    for (int i = 0; i < g_PluginEvents.Count(); ++i)
        g_Crimzor.m_GameEventManager->AddListener(&g_Crimzor, g_PluginEvents[i].sName.c_str(), true);
}

void UTIL_DetachEventListener() {
    if (g_Crimzor.m_GameEventManager) g_Crimzor.m_GameEventManager->RemoveListener(&g_Crimzor);
}

void CrimzorPlugin::FireGameEvent(IGameEvent *event) {
    if (!event) return;
    const char *name = event->GetName();
    if (!name) return;
    // The listener stays registered while the plug-in is disabled or paused; events are dropped
    // here, including those whose handlers only reset state.
    if (vrax_enabled.GetInt() == 0 || g_bPaused) return;
    for (int i = 0; i < g_PluginEvents.Count(); ++i) {
        if (std::strcmp(g_PluginEvents[i].sName.c_str(), name) == 0) {
            if (g_PluginEvents[i].pCallback) g_PluginEvents[i].pCallback(event);
            return;
        }
    }
}

