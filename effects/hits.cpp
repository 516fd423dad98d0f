// The two hooks that watch every hit: the game's blood effects and each player's TraceAttack.
#include "admin/cvars.h"
#include "bridge/entities.h"
#include "effects/filters.h"
#include "game/itempents.h"
#include "game/server_class.h"
#include "game/takedamageinfo.h"
#include "plugin/crimzor.h"
#include "plugin/players.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/engine/IEngineTrace.h"
#include "vstdlib/strtools.h"

namespace {

const int kHitGroupHead = 1;
// Stored as flHitForce, which UTIL_Explode multiplies by the hit direction: a direction of (1, 0,
// 0) gives the gibs a velocity of (400, 0, 0).
const float kGibSpeed = 400.0f;

// Whether the entity at the index is the planted bomb, known by its networked class.
bool IsPlantedBomb(int index) {
    // Index 0 is the world, never a bomb.
    if (index <= 0) return false;
    edict_t *edict = m_Engine->PEntityOfEntIndex(index);
    if (!edict || !edict->GetUnknown() || !edict->GetUnknown()->GetBaseEntity()) return false;
    IServerNetworkable *networkable = edict->GetNetworkable();
    ServerClass *serverClass = networkable ? networkable->GetServerClass() : nullptr;
    const char *name = serverClass ? serverClass->GetName() : nullptr;
    return name && Q_stricmp(name, "CPlantedC4") == 0;
}

bool IsGameBloodEffect(const char *name) {
    if (!name) return false;
    if (Q_stricmp(name, "csblood") == 0) return true;
    // This second name counts only under HL2MP; in another mod the effect passes through
    // untouched.
    return g_Mod == MOD_HL2MP && Q_stricmp(name, "bloodimpact") == 0;
}

}  // namespace

void CrimzorPlugin::DispatchEffect_Handler(IRecipientFilter &filter, float delay, const Vector &origin,
                                           const char *name, const CEffectData &data) {
    if (!IsGameBloodEffect(name) || !vrax_spray_effects.GetInt()) RETURN_META(MRES_IGNORED);

    UTIL_BloodBurst(data.m_vOrigin, data.m_vNormal, UTIL_EffectLoopCount(vrax_bleed_loop.GetInt()),
                    vrax_bleed_amount.GetInt(), UTIL_EffectLoopCount(vrax_blood_loop.GetInt()),
                    vrax_blood_amount.GetInt(), BLOOD_SPRAY_FLAGS);
    // Superseding stops the game's own effect, so the burst replaces it instead of adding to it.
    RETURN_META(MRES_SUPERCEDE);
}

// Changes nothing about the hit, only notes it for the events that follow: Event_PlayerHurt and
// Event_PlayerDeath read bHeadShot, Event_BombExploded reads bBombHit, and UTIL_Explode reads the
// direction and force. Each hit overwrites the one before.
void CrimzorPlugin::TraceAttack(const CTakeDamageInfo &info, const Vector &dir, CGameTrace *trace) {
    CBaseEntity *victim = META_IFACEPTR(CBaseEntity);
    int index = 0;
    if (!trace || !IsValidPlayer(victim, &index) || index < 1 || index > MAX_PLAYER_SLOTS)
        RETURN_META(MRES_IGNORED);

    PlayerState_t &state = g_Players[index];
    const CBaseHandle &inflictor = info.GetInflictorHandle();
    // The handle is tested before its index is used, since damage can come without an inflictor.
    // The flag is written on each hit, so a later hit from something else clears it.
    state.bBombHit = inflictor.IsValid() && IsPlantedBomb(inflictor.GetEntryIndex());
    state.vecHitDir = dir;
    state.flHitForce = kGibSpeed;
    state.bHeadShot = trace->hitgroup == kHitGroupHead;
    RETURN_META(MRES_IGNORED);
}
