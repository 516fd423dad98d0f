#include "effects/gibs.h"

#include <cstdint>

#include "admin/cvars.h"
#include "bridge/entities.h"
#include "bridge/offsets.h"
#include "bridge/vfuncs.h"
#include "effects/random.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "plugin/timers.h"
#include "public/basehandle.h"
#include "public/const.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "vstdlib/strtools.h"

namespace {

bool EdictReserveKept() {
    return m_Engine && MAX_EDICTS - m_Engine->GetEntityCount() > GIB_EDICT_RESERVE;
}

void FormatVector(char *buffer, int size, const Vector &v) { Q_snprintf(buffer, size, "%f %f %f", v.x, v.y, v.z); }

// The gib's handle travels in the timer's argument pointer, so a gib removed (and its edict
// reused) before the timer fires is recognised and left alone.
void *HandleArgument(CBaseEntity *gib) {
    edict_t *edict = m_GameEnts->BaseEntityToEdict(gib);
    IServerUnknown *unknown = edict ? edict->GetUnknown() : nullptr;
    if (!unknown) return nullptr;
    return reinterpret_cast<void *>(static_cast<uintptr_t>(static_cast<uint32_t>(unknown->GetRefEHandle().ToInt())));
}

enum SpawnResult { SPAWNED, REFUSED, NO_EDICTS };

SpawnResult SpawnGib(const Vector &origin, const Vector &velocity, const char *model, CBaseEntity **out) {
    *out = nullptr;
    if (!EdictReserveKept()) return NO_EDICTS;
    if (!g_CreateEntityByName) return REFUSED;
    CBaseEntity *gib = g_CreateEntityByName("prop_physics_multiplayer", -1);
    if (!gib) return REFUSED;

    edict_t *edict = m_GameEnts->BaseEntityToEdict(gib);
    UTIL_SetProperty<int>(g_Offsets[OFFSET_PHYSICSMODE], edict, 2);
    UTIL_SetProperty<Collision_Group_t>(g_Offsets[OFFSET_COLLISIONGROUP], edict, COLLISION_GROUP_DEBRIS);

    char text[200];
    CBaseEntity_KeyValues(gib, "model", model);
    CBaseEntity_KeyValues(gib, "inertiaScale", "1.0");
    CBaseEntity_KeyValues(gib, "physdamagescale", "0.1");
    CBaseEntity_KeyValues(gib, "mass", "20.0");
    FormatVector(text, sizeof(text), origin);
    CBaseEntity_KeyValues(gib, "origin", text);
    FormatVector(text, sizeof(text), velocity);
    CBaseEntity_KeyValues(gib, "velocity", text);

    CBaseEntity_Spawn(gib);
    UTIL_VPhysicsInitNormal(gib, SOLID_VPHYSICS, 0, false, nullptr);
    QAngle angles(100.0f, 100.0f, 100.0f);
    Vector position = origin, speed = velocity;
    UTIL_Teleport(reinterpret_cast<CBaseAnimating *>(gib), &position, &angles, &speed);

    int lifetime = vrax_gib_lifetime.GetInt();
    if (lifetime >= 1 && g_Timers) {
        void *arg = HandleArgument(gib);
        if (arg) g_Timers->CreateTimer((float)lifetime, Timed_Remove, &arg, 1, 0, nullptr);
    }
    *out = gib;
    return SPAWNED;
}

void LogNoEdicts() {
    g_SMAPI->LogMsg(g_PLAPI, "ERROR: FX_Explode() Too few free edicts (%d kept in reserve), gibs skipped.",
                    GIB_EDICT_RESERVE);
}

struct GibPass {
    ConVar *count;
    const char **model;
    float height;
    bool deviate;
};

}  // namespace

bool UTIL_GibEffectsEnabled() { return vrax_gib_effects.GetInt() != 0; }

CBaseEntity *UTIL_SpawnGib(Vector origin, Vector velocity, const char *model, int modelIndex) {
    CBaseEntity *gib = nullptr;
    if (SpawnGib(origin, velocity, model, &gib) == NO_EDICTS) LogNoEdicts();
    return gib;
}

void UTIL_Explode(edict_t *victim) {
    int i = victim && !victim->IsFree() ? m_Engine->IndexOfEdict(victim) : 0;
    if (i < 1 || i > MAX_PLAYER_SLOTS) {
        g_SMAPI->LogMsg(g_PLAPI, "ERROR: FX_Explode() No victim.");
        return;
    }
    // A player slot without its entity has no body to throw.
    ICollideable *collideable = victim->GetCollideable();
    if (!collideable) return;
    Vector origin = collideable->GetCollisionOrigin();
    PlayerState_t &state = g_Players[i];
    Vector velocity(state.vecHitDir.x * state.flHitForce, state.vecHitDir.y * state.flHitForce,
                    state.vecHitDir.z * state.flHitForce);
    int d = vrax_gib_deviation.GetInt();

    const GibPass passes[] = {
        {&vrax_count_head, &sGibs_Head, 40.0f, false},
        {&vrax_count_scapula, &sGibs_Scapula, 25.0f, true},
        {&vrax_count_rib, &sGibs_Rib, 5.0f, true},
        {&vrax_count_spine, &sGibs_Spine, -5.0f, true},
    };
    bool firstHead = true;
    for (const GibPass &pass : passes) {
        int count = pass.count->GetInt();
        for (int n = 0; n < count; ++n) {
            Vector position(origin.x, origin.y, origin.z + pass.height);
            if (pass.deviate) {
                position.x += (float)m_Random.RandomInt(-d, d);
                position.y += (float)m_Random.RandomInt(-d, d);
            }
            CBaseEntity *gib = nullptr;
            if (SpawnGib(position, velocity, *pass.model, &gib) == NO_EDICTS) {
                // The rest would meet the same limit; one line for the whole explosion.
                LogNoEdicts();
                return;
            }
            if (pass.model != &sGibs_Head || !firstHead) continue;
            firstHead = false;
            edict_t *gibEdict = gib ? m_GameEnts->BaseEntityToEdict(gib) : nullptr;
            if (vrax_skull_cam.GetInt() > 0 && gib && IsValidEnt(gibEdict)) {
                state.bSkullCam = true;
                m_Engine->SetView(victim, gibEdict);
                void *arg = victim;
                if (g_Timers) g_Timers->CreateTimer(vrax_skull_cam.GetFloat(), Timed_ResetView, &arg, 1, 0, nullptr);
            }
        }
    }
}

void Timed_ResetView(void **args) {
    edict_t *edict = args ? static_cast<edict_t *>(args[0]) : nullptr;
    int index = 0;
    if (!IsValidPlayer(edict, &index) || index < 1 || index > MAX_PLAYER_SLOTS) return;
    if (!g_Players[index].bSkullCam) return;
    g_Players[index].bSkullCam = false;
    m_Engine->SetView(edict, edict);
}

void Timed_Remove(void **args) {
    if (!args) return;
    uint32_t bits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(args[0]));
    CBaseHandle handle((int)(bits & ENT_ENTRY_MASK), (int)(bits >> NUM_ENT_ENTRY_BITS));
    edict_t *edict = m_Engine->PEntityOfEntIndex(handle.GetEntryIndex());
    if (!IsValidEnt(edict)) return;
    IServerUnknown *unknown = edict->GetUnknown();
    if (!unknown || unknown->GetRefEHandle() != handle) return;
    CBaseEntity *gib = unknown->GetBaseEntity();
    if (gib) UTIL_Remove(gib);
}
