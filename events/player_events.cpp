// The handlers that start effects from the game's hurt and death events.
#include <cstring>

#include "admin/cvars.h"
#include "bridge/entities.h"
#include "effects/bleed.h"
#include "effects/gibs.h"
#include "effects/gibweapons.h"
#include "effects/headshot.h"
#include "effects/random.h"
#include "events/events.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "plugin/timers.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/igameevents.h"
#include "public/iplayerinfo.h"

namespace {

// One borrowed edict as a timer's only argument.
int CreateEdictTimer(float delay, TimerFunc func, edict_t *edict) {
    // 0 is also what iViewTimer holds when no timer is pending.
    if (!g_Timers) return 0;
    void *args[1] = {edict};
    return g_Timers->CreateTimer(delay, func, args, 1, 0, nullptr);
}

// The first entry of the gib weapon list found inside the weapon's name decides.
bool IsGibWeapon(const char *weapon) {
    // The match is case-sensitive and may fall anywhere in the name: the fragment "nade" matches
    // "hegrenade".
    for (int i = 0; i < g_GibWeapons.Count(); ++i)
        if (std::strstr(weapon, g_GibWeapons[i].c_str())) return true;
    return false;
}

// A single head flying up from the victim's feet; his view may follow it.
void ThrowHeadGib(edict_t *edict, PlayerState_t &state) {
    // The player info supplies the starting point, so without it, or once the player has
    // disconnected, no head is thrown.
    IPlayerInfo *info = m_PlayerInfoManager ? m_PlayerInfoManager->GetPlayerInfo(edict) : nullptr;
    if (!info || !info->IsConnected()) return;
    Vector origin = info->GetAbsOrigin();
    // Each sideways axis is drawn from -50 to 50 against a fixed 50 upward, so heads scatter in
    // different directions.
    float vx = static_cast<float>(m_Random.RandomInt(-50, 50));
    float vy = static_cast<float>(m_Random.RandomInt(-50, 50));
    // UTIL_SpawnGib records the head under owner 0, so it counts towards GIB_LIVE_MAX but not
    // towards any player's GIB_CLIENT_MAX.
    CBaseEntity *gib = UTIL_SpawnGib(Vector(origin.x, origin.y, origin.z + 60.0f), Vector(vx, vy, 50.0f), sGibs_Head,
                                     iGibs_Head);
    // The gib is null when the edict reserve is reached or the game makes no entity, so it is
    // checked before its edict is looked up.
    if (vrax_skull_cam.GetInt() < 1 || vrax_skull_cam_hs.GetInt() == 0 || !IsValidEnt(gib)) return;
    edict_t *gibEdict = m_GameEnts->BaseEntityToEdict(gib);
    if (!IsValidEnt(gibEdict)) return;
    UTIL_WatchSkull(edict, state, gibEdict);
}

}  // namespace

void Event_PlayerHurt(IGameEvent *event) {
    int slot = UTIL_EntIdxOfUserIdx(event->GetInt("userid", 0));
    int health = event->GetInt("health", 0);
    edict_t *edict = nullptr;
    if (!IsValidPlayer(slot, &edict)) return;
    PlayerState_t &state = g_Players[slot];
    // A killing hit, with health 0, is left to the death handler, and bBleeding keeps further hits
    // from starting a second timer. With a threshold of 30, a hit that leaves 25 starts the
    // bleeding; one that leaves 31 does not.
    if (health <= vrax_health_to_bleed.GetInt() && health > 0 && !state.bBleeding &&
        vrax_bleed_effects.GetInt() != 0) {
        state.bBleeding = true;
        state.iBleedTimer =
            CreateEdictTimer(static_cast<float>(vrax_time_between_bleeding.GetInt()), Timed_Bleed, edict);
    }
    // TraceAttack set the flag. It is not cleared here, because the death handler reads it too.
    if (state.bHeadShot) UTIL_HeadShot(edict);
}

void Event_PlayerDeath(IGameEvent *event) {
    int victim = UTIL_EntIdxOfUserIdx(event->GetInt("userid", 0));
    int attacker = UTIL_EntIdxOfUserIdx(event->GetInt("attacker", 0));
    bool headshot = event->GetBool("headshot", false);
    const char *weapon = event->GetString("weapon", "");
    // IsGibWeapon passes this to strstr, which must not be given null.
    if (!weapon) weapon = "";

    edict_t *edict = nullptr;
    if (IsValidPlayer(victim, &edict)) {
        PlayerState_t &state = g_Players[victim];
        // Done before the attacker check, so a death without an attacker ends the bleeding too.
        UTIL_StopBleeding(state);
        // The world, a fall or an attacker who has left: the body stays as it fell.
        if (attacker == 0) return;

        // The weapon list takes precedence: for a listed weapon the headshot branch is not tried,
        // even when gib effects are off.
        if (IsGibWeapon(weapon)) {
            if (UTIL_GibEffectsEnabled()) {
                if (vrax_remove_ragdoll.GetInt() != 0) UTIL_RemoveRagDoll(edict);
                UTIL_Explode(edict);
            }
        } else if (headshot || state.bHeadShot) {
            if (vrax_headshot_doll.GetInt() != 0) UTIL_RemoveRagDoll(edict);
            // 1 throws a single head without asking vrax_gib_effects, 2 is a full explosion that
            // does ask, and other values throw nothing.
            int gibs = vrax_headshot_gibs.GetInt();
            if (gibs == 1)
                ThrowHeadGib(edict, state);
            else if (gibs == 2 && UTIL_GibEffectsEnabled())
                UTIL_Explode(edict);
        }
    }
    g_Players[victim].bHeadShot = false;
}
