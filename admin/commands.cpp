// Client commands seen before the game, and the dispatch hook on the engine's say command.
#include "admin/menu.h"
#include "admin/messages.h"
#include "admin/vercheck.h"
#include "bridge/offsets.h"
#include "bridge/vfuncs.h"
#include "effects/gibs.h"
#include "game/takedamageinfo.h"
#include "plugin/crimzor.h"
#include "plugin/players.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "tier1/convar.h"
#include "vstdlib/strtools.h"

// Declares the SourceHook glue for ConCommand::Dispatch, a member without parameters or result.
// The macro has to come before the SH_ADD_HOOK_STATICFUNC and SH_REMOVE_HOOK_STATICFUNC lines that
// name the same class and method.
SH_DECL_HOOK0_void(ConCommand, Dispatch, SH_NOATTRIB, 0);

#define DMG_NEVERGIB 0x1000

namespace {
// Set by HookCommands and read by UnHookCommands, so that the hooks come off the same objects they
// went on. Null means no hook is in place.
ConCommand *pSayCmd = nullptr;
ConCommand *pRconCmd = nullptr;

// MRES_IGNORED lets the engine's own Dispatch run unchanged after either handler.
void cmdSay() { RETURN_META(MRES_IGNORED); }
void cmdRcon() { RETURN_META(MRES_IGNORED); }

CBaseEntity *EntityOf(edict_t *edict) {
    // The order matters: the null test must come before the two calls through the pointer.
    if (!edict || edict->IsFree() || !edict->GetUnknown()) return nullptr;
    return edict->GetUnknown()->GetBaseEntity();
}

// The handle the game keeps for the entity on an edict; invalid when there is none.
CBaseHandle HandleOf(edict_t *edict) {
    // The slot index is paired with the edict's serial number, so a handle to an earlier entity in
    // a reused slot does not match.
    if (!EntityOf(edict)) return CBaseHandle();
    return CBaseHandle(m_Engine->IndexOfEdict(edict), edict->m_NetworkSerialNumber);
}

// Kills the player through the game's own death handling, with no gibs from the game.
void UTIL_Suicide(edict_t *player) {
    // Event_Killed is called directly below with 0 damage, so the health has to be brought to 0 by
    // hand.
    UTIL_SetProperty<int>(g_Offsets[OFFSET_HEALTH], player, 0);
    CBaseEntity *entity = EntityOf(player);
    if (!entity) return;
    // Edict 0 is the world. As both inflictor and attacker it keeps the death from being credited
    // to a player.
    edict_t *world = m_Engine->PEntityOfEntIndex(0);
    CTakeDamageInfo info;
    info.SetInflictorHandle(HandleOf(world));
    info.SetAttackerHandle(HandleOf(world));
    info.SetDamage(0.0f);
    info.SetDamageType(DMG_NEVERGIB);
    info.m_iCustomKillType = 0;
    CBaseEntity_Event_Killed(entity, info);
    // Called only when o_Event_Dying() gives a nonzero value. The cast relies on the caller
    // passing a player's edict.
    if (o_Event_Dying() != 0) CBasePlayer_Event_Dying(reinterpret_cast<CBasePlayer *>(entity));
}

void UTIL_VersionCheck(edict_t *player) {
    char address[512];
    UTIL_VersionCheckAddress(CRIMZOR_VERSION, address, sizeof(address));
    // Type 2 goes out as the panel type "2", and the empty command means no "cmd" key is sent.
    UTIL_ShowMOTD(player, address, CRIMZOR_SITE_NAME " Version", 2, "");
}
}  // namespace

// Either pointer may be null, in which case that command is left unhooked. The last macro
// argument, false, asks for the handler to run before the engine's Dispatch.
void CrimzorPlugin::HookCommands(ConCommand *rconCommand, ConCommand *sayCommand) {
    if (rconCommand) {
        pRconCmd = rconCommand;
        SH_ADD_HOOK_STATICFUNC(ConCommand, Dispatch, pRconCmd, cmdRcon, false);
    }
    if (sayCommand) {
        pSayCmd = sayCommand;
        SH_ADD_HOOK_STATICFUNC(ConCommand, Dispatch, pSayCmd, cmdSay, false);
    }
}

void CrimzorPlugin::UnHookCommands() {
    // Removal needs the same command, handler and false flag as the add. Clearing the pointers
    // afterwards makes a second call do nothing.
    if (pRconCmd) SH_REMOVE_HOOK_STATICFUNC(ConCommand, Dispatch, pRconCmd, cmdRcon, false);
    if (pSayCmd) SH_REMOVE_HOOK_STATICFUNC(ConCommand, Dispatch, pSayCmd, cmdSay, false);
    pRconCmd = nullptr;
    pSayCmd = nullptr;
}

void CrimzorPlugin::ClientCommand(edict_t *player) {
    const char *command = m_Engine->Cmd_Argv(0);
    // A command that is ignored here goes on to the game; one answered with MRES_SUPERCEDE below
    // does not reach it. RETURN_META also leaves the function, so at most one branch runs.
    if (!command || !player || player->IsFree() || g_bPaused) RETURN_META(MRES_IGNORED);

    if (Q_stricmp(command, "dome") == 0) {
        UTIL_Suicide(player);
        RETURN_META(MRES_SUPERCEDE);
    }
    if (Q_stricmp(command, "vrax_decal") == 0) RETURN_META(MRES_SUPERCEDE);
    if (Q_stricmp(command, "vrax_gib") == 0) {
        // The operator's switch for gibs covers what players ask for too; the command stays consumed.
        if (UTIL_GibEffectsEnabled()) UTIL_Explode(player, m_Engine->IndexOfEdict(player));
        RETURN_META(MRES_SUPERCEDE);
    }
    if (Q_stricmp(command, "vrax_vercheck") == 0) {
        UTIL_VersionCheck(player);
        RETURN_META(MRES_SUPERCEDE);
    }
    if (Q_stricmp(command, "menuselect") == 0) {
        int index = m_Engine->IndexOfEdict(player);
        // With no page open, the key may answer one of the game's own menus, so it has to be
        // passed on.
        if (index < 1 || index > MAX_PLAYER_SLOTS || g_Players[index].iMenu <= 0) RETURN_META(MRES_IGNORED);
        UTIL_MenuSelect(player, index, m_Engine->Cmd_Argv(1));
        RETURN_META(MRES_SUPERCEDE);
    }
    RETURN_META(MRES_IGNORED);
}
