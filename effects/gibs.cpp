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

// The gib's entity handle (CBaseHandle::ToInt), 0 when it has none. Gibs are known by it, in
// the registry and in their removal timers, so a gib removed (and its edict reused) before
// the plug-in looks again is recognised and left alone.
uint32_t HandleBits(CBaseEntity *gib) {
    edict_t *edict = gib ? m_GameEnts->BaseEntityToEdict(gib) : nullptr;
    IServerUnknown *unknown = edict ? edict->GetUnknown() : nullptr;
    return unknown ? static_cast<uint32_t>(unknown->GetRefEHandle().ToInt()) : 0;
}

// The entity a handle still designates, or null once the game has removed it.
CBaseEntity *EntityOfHandle(uint32_t bits) {
    if (bits == 0 || !m_Engine) return nullptr;
    CBaseHandle handle((int)(bits & ENT_ENTRY_MASK), (int)(bits >> NUM_ENT_ENTRY_BITS));
    edict_t *edict = m_Engine->PEntityOfEntIndex(handle.GetEntryIndex());
    if (!IsValidEnt(edict)) return nullptr;
    IServerUnknown *unknown = edict->GetUnknown();
    if (!unknown || unknown->GetRefEHandle() != handle) return nullptr;
    return unknown->GetBaseEntity();
}

// One gib the plug-in made and has not seen go: whose command threw it, when (in spawn
// order) and the timer that removes it (0: none).
struct GibRecord_t {
    bool bUsed;
    uint32_t iHandle;
    int iOwner;
    unsigned int iOrder;
    int iRemoveTimer;
};
GibRecord_t g_GibRecords[GIB_LIVE_MAX];
unsigned int s_iGibOrder = 0;

void ForgetRecord(GibRecord_t &record) {
    if (record.iRemoveTimer != 0 && g_Timers) g_Timers->KillTimer(record.iRemoveTimer);
    record = GibRecord_t();
}

void RemoveRecorded(GibRecord_t &record) {
    CBaseEntity *gib = EntityOfHandle(record.iHandle);
    ForgetRecord(record);
    if (gib) UTIL_Remove(gib);
}

// Forgets the gibs the game has removed; with an owner, only his.
void Prune(int owner) {
    for (GibRecord_t &record : g_GibRecords)
        if (record.bUsed && (owner == 0 || record.iOwner == owner) && !EntityOfHandle(record.iHandle))
            ForgetRecord(record);
}

// A free record for a new gib of `owner`: when his share or the whole registry is full, the
// gibs already gone are forgotten first, then the oldest (his own first) is removed.
GibRecord_t *TakeRecord(int owner) {
    for (int pass = 0;; ++pass) {
        GibRecord_t *free = nullptr, *oldest = nullptr, *oldestOwn = nullptr;
        int own = 0;
        for (GibRecord_t &record : g_GibRecords) {
            if (!record.bUsed) {
                if (!free) free = &record;
                continue;
            }
            if (!oldest || record.iOrder < oldest->iOrder) oldest = &record;
            if (owner != 0 && record.iOwner == owner) {
                ++own;
                if (!oldestOwn || record.iOrder < oldestOwn->iOrder) oldestOwn = &record;
            }
        }
        bool ownFull = owner != 0 && own >= GIB_CLIENT_MAX;
        if (!ownFull && free) return free;
        if (pass == 0) {
            Prune(ownFull ? owner : 0);
            continue;
        }
        GibRecord_t *recycled = ownFull ? oldestOwn : oldest;
        RemoveRecorded(*recycled);
        return recycled;
    }
}

void Record(CBaseEntity *gib, int owner) {
    uint32_t bits = HandleBits(gib);
    if (bits == 0) return;
    GibRecord_t *record = TakeRecord(owner);
    record->bUsed = true;
    record->iHandle = bits;
    record->iOwner = owner;
    record->iOrder = ++s_iGibOrder;
    int lifetime = vrax_gib_lifetime.GetInt();
    if (lifetime >= 1 && g_Timers) {
        void *arg = reinterpret_cast<void *>(static_cast<uintptr_t>(bits));
        record->iRemoveTimer = g_Timers->CreateTimer((float)lifetime, Timed_Remove, &arg, 1, 0, nullptr);
    }
}

enum SpawnResult { SPAWNED, REFUSED, NO_EDICTS };

SpawnResult SpawnGib(const Vector &origin, const Vector &velocity, const char *model, int owner, CBaseEntity **out) {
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

    Record(gib, owner);
    *out = gib;
    return SPAWNED;
}

// Refusals are counted; a line goes out at the first one and then at most once per report
// interval, a timer bringing out the count of the last ones.
int s_iRefusalsUnreported = 0;
bool s_bRefusalReported = false;
float s_flLastRefusalReport = 0.0f;
int s_iRefusalReportTimer = 0;

void ReportRefusals() {
    if (s_iRefusalsUnreported == 0) return;
    g_SMAPI->LogMsg(g_PLAPI,
                    "ERROR: FX_Explode() Too few free edicts (%d kept in reserve), gibs of %d explosion%s skipped.",
                    GIB_EDICT_RESERVE, s_iRefusalsUnreported, s_iRefusalsUnreported == 1 ? "" : "s");
    s_iRefusalsUnreported = 0;
    s_bRefusalReported = true;
    s_flLastRefusalReport = UTIL_RealTime();
}

void Timed_ReportRefusals(void **args) {
    s_iRefusalReportTimer = 0;
    ReportRefusals();
}

void LogNoEdicts() {
    ++s_iRefusalsUnreported;
    float since = UTIL_RealTime() - s_flLastRefusalReport;
    if (!s_bRefusalReported || since >= (float)GIB_REFUSAL_REPORT_SECONDS) {
        ReportRefusals();
        return;
    }
    if (s_iRefusalReportTimer == 0 && g_Timers) {
        void *arg = nullptr;
        s_iRefusalReportTimer = g_Timers->CreateTimer((float)GIB_REFUSAL_REPORT_SECONDS - since,
                                                      Timed_ReportRefusals, &arg, 1, 0, nullptr);
    }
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
    if (SpawnGib(origin, velocity, model, 0, &gib) == NO_EDICTS) LogNoEdicts();
    return gib;
}

void UTIL_Explode(edict_t *victim, int client) {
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
    // More would only take the place of this explosion's own first gibs.
    int room = client != 0 ? GIB_CLIENT_MAX : GIB_LIVE_MAX;
    bool firstHead = true;
    for (const GibPass &pass : passes) {
        int count = pass.count->GetInt();
        for (int n = 0; n < count && room > 0; ++n, --room) {
            Vector position(origin.x, origin.y, origin.z + pass.height);
            if (pass.deviate) {
                position.x += (float)m_Random.RandomInt(-d, d);
                position.y += (float)m_Random.RandomInt(-d, d);
            }
            CBaseEntity *gib = nullptr;
            if (SpawnGib(position, velocity, *pass.model, client, &gib) == NO_EDICTS) {
                // The rest would meet the same limit; one line for the whole explosion.
                LogNoEdicts();
                return;
            }
            if (pass.model != &sGibs_Head || !firstHead) continue;
            firstHead = false;
            edict_t *gibEdict = gib ? m_GameEnts->BaseEntityToEdict(gib) : nullptr;
            if (vrax_skull_cam.GetInt() > 0 && gib && IsValidEnt(gibEdict)) UTIL_WatchSkull(victim, state, gibEdict);
        }
    }
}

void UTIL_WatchSkull(edict_t *player, PlayerState_t &state, edict_t *skull) {
    m_Engine->SetView(player, skull);
    if (!state.bSkullCam || state.iViewTimer == 0) {
        void *arg = player;
        state.iViewTimer =
            g_Timers ? g_Timers->CreateTimer(vrax_skull_cam.GetFloat(), Timed_ResetView, &arg, 1, 0, nullptr) : 0;
    }
    state.bSkullCam = true;
}

void UTIL_EndSkullCam(edict_t *player, PlayerState_t &state) {
    if (state.bSkullCam && player && m_Engine) m_Engine->SetView(player, player);
    state.bSkullCam = false;
    if (state.iViewTimer != 0 && g_Timers) g_Timers->KillTimer(state.iViewTimer);
    state.iViewTimer = 0;
}

void Timed_ResetView(void **args) {
    edict_t *edict = args ? static_cast<edict_t *>(args[0]) : nullptr;
    int index = 0;
    if (!IsValidPlayer(edict, &index) || index < 1 || index > MAX_PLAYER_SLOTS) return;
    g_Players[index].iViewTimer = 0;  // this one, already off the list
    UTIL_EndSkullCam(edict, g_Players[index]);
}

void Timed_Remove(void **args) {
    if (!args) return;
    uint32_t bits = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(args[0]));
    for (GibRecord_t &record : g_GibRecords) {
        if (record.bUsed && record.iHandle == bits) {
            record.iRemoveTimer = 0;  // this one, already off the list
            ForgetRecord(record);
            break;
        }
    }
    CBaseEntity *gib = EntityOfHandle(bits);
    if (gib) UTIL_Remove(gib);
}

void UTIL_ForgetGibs() {
    for (GibRecord_t &record : g_GibRecords) record = GibRecord_t();
    s_iGibOrder = 0;
    // The timer list was cleared with the level; what was counted is said now.
    s_iRefusalReportTimer = 0;
    ReportRefusals();
}

void UTIL_PruneGibs() { Prune(0); }

void UTIL_RemovePendingGibs() {
    for (GibRecord_t &record : g_GibRecords)
        if (record.bUsed && record.iRemoveTimer != 0) RemoveRecorded(record);
}
