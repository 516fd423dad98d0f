/*
 * Defines the vrax_ console variables and the server commands that test, open, save and reload
 * them, plus the accessor that hands them to Metamod:Source. The variables are global objects read
 * directly by the menu and the settings writer, so a change made in the console shows at the next
 * menu draw or save. Changing the weapon list also has it parsed again through a callback. The
 * test and menu commands look for a player among the client slots and refuse to run while the
 * plug-in is paused; save and load run in either state.
 */
#include "admin/cvars.h"

#include "admin/menu.h"
#include "admin/settings.h"
#include "bridge/entities.h"
#include "effects/gibs.h"
#include "effects/gibweapons.h"
#include "plugin/crimzor.h"
#include "plugin/players.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "vstdlib/strtools.h"

SampleAccessor g_Accessor;

bool SampleAccessor::RegisterConCommandBase(ConCommandBase *command) {
    // Passing g_PLAPI registers the command or variable as belonging to this plug-in. The result
    // goes back to the caller unchanged.
    return g_SMAPI->RegisterConCmdBase(g_PLAPI, command);
}

// NOTIFY announces a change to the players and REPLICATED gives clients the server's value. Only
// the version and the enabled switch carry these flags.
#define VRAX_PUBLIC (FCVAR_SPONLY | FCVAR_NOTIFY | FCVAR_REPLICATED)

ConVar vrax_version("vrax_version", CRIMZOR_VERSION, VRAX_PUBLIC, "Crimzor Version");
ConVar vrax_enabled("vrax_enabled", "1", VRAX_PUBLIC, "Crimzor Enabled");
// No minimum or maximum is set here, so the console accepts other values; the menu alone keeps to
// 1 to 30, with 30 stepping back to 1.
ConVar vrax_headshot_amount("vrax_headshot_amount", "10", FCVAR_PLUGIN, "Amount of blood per squirt per head shot.");
ConVar vrax_headshot_loop("vrax_headshot_loop", "5", FCVAR_PLUGIN,
                          "Amount of blood squirts per head shot. (Reduce this if lag occurs.)");
ConVar vrax_blood_amount("vrax_blood_amount", "5", FCVAR_PLUGIN, "Amount of blood per squirt for spray effects.");
ConVar vrax_blood_loop("vrax_blood_loop", "3", FCVAR_PLUGIN,
                       "Amount of squirts per spray effect. (Reduce this if lag occurs.)");
ConVar vrax_bleed_amount("vrax_bleed_amount", "10", FCVAR_PLUGIN,
                         "Amount of blood per squirt used for bleeding effects.");
ConVar vrax_bleed_loop("vrax_bleed_loop", "3", FCVAR_PLUGIN,
                       "Amount of squirts per bleed effect. (Reduce this if lag occurs.)");
ConVar vrax_bleed_decals("vrax_bleed_decals", "1", FCVAR_PLUGIN, "Enable/Disable decals when bleeding.");
// The menu raises this by 5 up to 50 and then starts again at 5.
ConVar vrax_health_to_bleed("vrax_health_to_bleed", "20", FCVAR_PLUGIN,
                            "Amount of health remaining to start bleeding at.");
ConVar vrax_time_between_bleeding("vrax_time_between_bleeding", "5", FCVAR_PLUGIN, "Seconds between bleeding.");
ConVar vrax_count_head("vrax_count_head", "1", FCVAR_PLUGIN, "Amount of head gibs.");
ConVar vrax_count_rib("vrax_count_rib", "4", FCVAR_PLUGIN, "Amount of rib gibs.");
ConVar vrax_count_scapula("vrax_count_scapula", "3", FCVAR_PLUGIN, "Amount of scapula gibs.");
ConVar vrax_count_spine("vrax_count_spine", "2", FCVAR_PLUGIN, "Amount of spine gibs.");
ConVar vrax_bleed_effects("vrax_bleed_effects", "1", FCVAR_PLUGIN, "Enable bleeding effects.");
ConVar vrax_spray_effects("vrax_spray_effects", "1", FCVAR_PLUGIN, "Enable blood spray effects.");
ConVar vrax_hs_effects("vrax_hs_effects", "1", FCVAR_PLUGIN, "Enable head shot effects.");
ConVar vrax_gib_effects("vrax_gib_effects", "1", FCVAR_PLUGIN, "Enable exploding gib effects.");
ConVar vrax_remove_ragdoll("vrax_remove_ragdoll", "1", FCVAR_PLUGIN,
                           "Enable removing of ragdoll for exploding gib effects.");
// The menu cycles 0, 1, 2 and back to 0. Its text has a line for these three values only.
ConVar vrax_headshot_gibs("vrax_headshot_gibs", "1", FCVAR_PLUGIN, "0 None|1 Head|2 All");
ConVar vrax_headshot_doll("vrax_headshot_doll", "1", FCVAR_PLUGIN, "If 1, removes ragdoll on hs kills.");
// The menu adds 20 at a time: 180 becomes 200, and the next step would give 220, so it returns to
// 0.
ConVar vrax_gib_lifetime("vrax_gib_lifetime", "0", FCVAR_PLUGIN,
                         "Lifetime in seconds of gibs once spawned, 0 to disable. (Enable this if you're running a "
                         "CSSDM server.)");
// The callback in the last argument keeps the parsed list in step with this string. The value
// holds spaces and commas, which is why the settings writer saves this variable as a quoted
// string.
ConVar vrax_gib_weapons("vrax_gib_weapons", "hegrenade, frag_, riflegren_, bazook, pschreck", FCVAR_PLUGIN,
                        "List of comma seperated weapons with which to gib for. It checks for the existence of each "
                        "of these strings in the weapon name. Ex: weapon_hegrenade.",
                        CVar_CallBack);
ConVar vrax_permanent_decals("vrax_permanent_decals", "0", FCVAR_PLUGIN,
                             "If enabled, decals do not dissapear after a round.(Disable this if lag occurs.)");
ConVar vrax_menu_enabled("vrax_menu_enabled", "1", FCVAR_PLUGIN, "Enable/Disable the vrax_menu rcon command.");
// The limits 0 and 10 belong to the variable, and the menu reads them from it. A menu step from 9
// reaches 10 and goes straight to 0, so 10 itself is set from the console.
ConVar vrax_skull_cam("vrax_skull_cam", "6", FCVAR_PLUGIN,
                      "Time in seconds to change a players view to the skull when killed by a grenade. 0 disables.",
                      true, 0.0f, true, 10.0f);
ConVar vrax_skull_cam_hs("vrax_skull_cam_hs", "0", FCVAR_PLUGIN,
                         "If this is enabled, and vrax_hs_gibs is also enabled, the Skull Cam is enabled for "
                         "headshots.",
                         true, 0.0f, true, 1.0f);
// With limits 1 and 100 and a menu step of 10, the default 40 climbs to 90; the next step reaches
// 100 and becomes 1, then 11, 21 and so on.
ConVar vrax_gib_deviation("vrax_gib_deviation", "40", FCVAR_PLUGIN,
                          "The directional deviation to use when spawning gibs.", true, 1.0f, true, 100.0f);

void CVar_CallBack(ConVar *var, const char *oldValue) {
    // The name check lets other variables share this callback without causing a parse. The old
    // value is not used.
    if (var && Q_stricmp(var->GetName(), vrax_gib_weapons.GetName()) == 0) ParseGibWeaponsList();
}

namespace {

// A paused plug-in acts on nothing; the operator is told why his command did nothing.
bool RefusedWhilePaused(const char *command) {
    // Returning true means the caller must stop; the reason has then already been logged.
    if (!g_bPaused) return false;
    g_SMAPI->LogMsg(g_PLAPI, "%s: Crimzor is paused; unpause it first.", command);
    return true;
}

void Cmd_VraxTest() {
    if (RefusedWhilePaused("vrax_test")) return;
    int maxClients = UTIL_MaxClients();
    // Client slots start at 1, since index 0 is the world. The loop ends at the first valid
    // player, so one player at most is exploded.
    for (int index = 1; index <= maxClients; ++index) {
        edict_t *edict = nullptr;
        if (!IsValidPlayer(index, &edict)) continue;
        // The ragdoll is removed before the gibs are spawned, and only if the operator's setting
        // asks for it.
        if (vrax_remove_ragdoll.GetInt()) UTIL_RemoveRagDoll(edict);
        UTIL_Explode(edict);
        return;
    }
}

void Cmd_VraxMenu() {
    if (RefusedWhilePaused("vrax_menu")) return;
    // The whole argument text is taken, not the first argument, because the console splits a
    // network ID at its colons. This text keeps any quotes that were typed.
    const char *args = m_Engine->Cmd_Args();
    if (!args || !args[0]) return;
    int maxClients = UTIL_MaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t *edict = nullptr;
        if (!IsValidPlayer(index, &edict)) continue;
        IPlayerInfo *info = m_PlayerInfoManager->GetPlayerInfo(edict);
        if (!info || !info->IsConnected()) continue;
        const char *networkId = info->GetNetworkIDString();
        if (!networkId) continue;
        char quoted[100];
        // The ID is compared both bare and quoted, so STEAM_0:1:23 and "STEAM_0:1:23" find the
        // same player.
        Q_snprintf(quoted, sizeof(quoted), "\"%s\"", networkId);
        if (Q_stricmp(args, networkId) != 0 && Q_stricmp(args, quoted) != 0) continue;

        // 1 is the main page in the menu code. It must be set before UTIL_AdminMenu, which draws
        // whatever page iMenu names and draws nothing for 0.
        g_Players[index].iMenu = 1;
        UTIL_AdminMenu(edict);
        const char *name = info->GetName();
        if (name) g_SMAPI->LogMsg(g_PLAPI, "Showing Admin Menu to \"%s\"", name);
        return;
    }
    // Reached only when no slot matched, because a match returns from inside the loop.
    g_SMAPI->LogMsg(g_PLAPI, "ERROR: Unable to find player with SteamID \"%s\"", args);
}

// With a null player, the replies of UTIL_SaveSettings go to the server log.
void Cmd_VraxSave() { UTIL_SaveSettings(nullptr); }

void Cmd_VraxLoad() {
    // The newline ends the command in the engine's buffer. The variables change when the engine
    // runs that buffer, not before this function returns.
    m_Engine->ServerCommand("exec crimzor/crimzor.cfg\n");
    g_SMAPI->LogMsg(g_PLAPI, "Successfully executed Crimzor Config file.");
}

}  // namespace

ConCommand vrax_test("vrax_test", Cmd_VraxTest, "", 0);
ConCommand vrax_menu("vrax_menu", Cmd_VraxMenu, "Opens Crimzor menu to specified player", 0);
ConCommand vrax_save("vrax_save", Cmd_VraxSave, "Saves all Crimzor settings.", 0);
ConCommand vrax_load("vrax_load", Cmd_VraxLoad, "Loads all Crimzor settings.", 0);
