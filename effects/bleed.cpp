/*
 * Runs a player's bleeding as a chain of one-shot timers, each pulse throwing blood and staining
 * the surface below. Timed_Bleed checks the player, sends the effects and arms its successor,
 * keeping the id in the player's state. UTIL_StopBleeding uses that id to cancel the pending
 * pulse. The stain is found by tracing downwards with CTraceFilterSimple.
 */
#include "effects/bleed.h"

#include "admin/cvars.h"
#include "bridge/entities.h"
#include "bridge/offsets.h"
#include "bridge/tracefilter.h"
#include "bridge/vfuncs.h"
#include "effects/filters.h"
#include "effects/random.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "plugin/timers.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/engine/IEngineTrace.h"

namespace {
const float kBleedHeight = 40.0f;
const float kDecalReach = 256.0f;

// From z = 100 the ray ends at z = -156. The mask lacks CONTENTS_MONSTER, so the filter refuses
// players and other non-brush entities.
void TraceDown(const Vector &origin, const IHandleEntity *ignore, trace_t *tr) {
    Ray_t ray;
    ray.Init(origin, Vector(origin.x, origin.y, origin.z - kDecalReach));
    CTraceFilterSimple filter(ignore, COLLISION_GROUP_NONE);
    m_EngineTrace->TraceRay(ray, MASK_SOLID_BRUSHONLY, &filter, tr);
}
}  // namespace

void Timed_Bleed(void **args) {
    edict_t *edict = args ? static_cast<edict_t *>(args[0]) : nullptr;
    if (!edict || edict->IsFree()) return;
    int index = m_Engine->IndexOfEdict(edict);
    // Entity 0 is the world, and the index is used directly on g_Players, so the range must hold
    // before the state is touched.
    if (index < 1 || index > MAX_PLAYER_SLOTS) return;
    // This pulse is off the list: the id names no pending timer any more.
    g_Players[index].iBleedTimer = 0;
    // Switching the effects off ends the chain here without clearing bBleeding.
    if (!vrax_bleed_effects.GetInt() || !g_Players[index].bBleeding) return;

    // An edict that has lost its entity has nowhere to bleed from; the chain still runs
    // until its flag clears.
    if (ICollideable *collideable = edict->GetCollideable()) {
        Vector origin = collideable->GetCollisionOrigin();
        // UTIL_Bleed multiplies the direction by 200, so this upward 10 leaves as 2000.
        UTIL_Bleed(edict, 4, Vector(origin.x, origin.y, origin.z + kBleedHeight), Vector(0, 0, 10.0f));
        UTIL_BloodDecal(edict);
    }

    void *arg = edict;
    // Without a timer system the id stays 0, which UTIL_StopBleeding reads as nothing to cancel.
    g_Players[index].iBleedTimer =
        g_Timers ? g_Timers->CreateTimer((float)vrax_time_between_bleeding.GetInt(), Timed_Bleed, &arg, 1, 0, nullptr)
                 : 0;
}

void UTIL_StopBleeding(PlayerState_t &state) {
    if (state.iBleedTimer != 0 && g_Timers) g_Timers->KillTimer(state.iBleedTimer);
    state.iBleedTimer = 0;
    state.bBleeding = false;
}

void UTIL_Bleed(edict_t *edict, int count, Vector pos, Vector dir) {
    Vector d(dir.x * 200.0f, dir.y * 200.0f, dir.z * 200.0f);
    // The loop count is capped before use, and zero sprays means the burst consists of impacts
    // alone.
    UTIL_BloodBurst(pos, d, UTIL_EffectLoopCount(vrax_bleed_loop.GetInt()), vrax_bleed_amount.GetInt(), 0, 0, 0);
}

void UTIL_BloodDecal(edict_t *edict) {
    if (!vrax_bleed_decals.GetInt() || !edict || edict->IsFree() || !m_EngineTrace) return;
    ICollideable *collideable = edict->GetCollideable();
    IServerUnknown *unknown = edict->GetUnknown();
    CBaseEntity *player = unknown ? unknown->GetBaseEntity() : nullptr;
    if (!collideable || !player) return;
    Vector origin = collideable->GetCollisionOrigin();

    trace_t tr;
    TraceDown(origin, unknown, &tr);
    // A fraction of exactly 1 means the ray ran its full length without hitting anything.
    if (tr.fraction == 1.0f) {
        // Standing on his own ragdoll's spot after death: look past the ragdoll instead.
        CBaseEntity *ragdoll = UTIL_GetPlayerRagDoll(m_GameEnts->BaseEntityToEdict(player));
        if (!ragdoll) return;
        edict_t *ragdollEdict = m_GameEnts->BaseEntityToEdict(ragdoll);
        IServerUnknown *ragdollUnknown = ragdollEdict ? ragdollEdict->GetUnknown() : nullptr;
        if (!ragdollUnknown) return;
        // The filter holds one pass entity, so the ragdoll replaces the player in this second
        // trace from the same origin.
        TraceDown(origin, ragdollUnknown, &tr);
        if (tr.fraction == 1.0f) return;
    }
    if (!IsValidEnt(tr.m_pEnt)) return;

    // The game's own decal goes through the hit entity's virtual; the permanent one needs the
    // entity index and model index for the engine call.
    if (!vrax_permanent_decals.GetInt()) {
        CBaseEntity_DecalTrace(tr.m_pEnt, &tr, "Blood");
        return;
    }
    edict_t *hitEdict = m_GameEnts->BaseEntityToEdict(tr.m_pEnt);
    int modelIndex = 0;
    if (!UTIL_GetProperty<int>(g_Offsets[OFFSET_MODELINDEX], hitEdict, &modelIndex)) return;
    // Both bounds are inclusive, giving indices 0 to 5 for the six decals.
    int r = m_Random.RandomInt(0, 5);
    m_Engine->StaticDecal(tr.endpos, iBloodDecals[r], m_Engine->IndexOfEdict(hitEdict), modelIndex, false);
}
