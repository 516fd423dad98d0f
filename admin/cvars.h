// The vrax_ console variables and the registration accessor.
#pragma once
#include "tier1/convar.h"

// The tier1 library calls such an accessor for the console variables and commands it has
// collected, so they reach the server through one place.
class SampleAccessor : public IConCommandBaseAccessor {
public:
    bool RegisterConCommandBase(ConCommandBase *command) override;
};

extern SampleAccessor g_Accessor;

// Defaults and limits stand with the definitions in admin/cvars.cpp. A new variable that should
// survive a save also needs an entry in g_SettingEntries in admin/settings.cpp.
extern ConVar vrax_version;
extern ConVar vrax_enabled;
extern ConVar vrax_headshot_amount;
extern ConVar vrax_headshot_loop;
extern ConVar vrax_blood_amount;
extern ConVar vrax_blood_loop;
extern ConVar vrax_bleed_amount;
extern ConVar vrax_bleed_loop;
extern ConVar vrax_bleed_decals;
extern ConVar vrax_health_to_bleed;
extern ConVar vrax_time_between_bleeding;
extern ConVar vrax_count_head;
extern ConVar vrax_count_rib;
extern ConVar vrax_count_scapula;
extern ConVar vrax_count_spine;
extern ConVar vrax_bleed_effects;
extern ConVar vrax_spray_effects;
extern ConVar vrax_hs_effects;
extern ConVar vrax_gib_effects;
extern ConVar vrax_remove_ragdoll;
extern ConVar vrax_headshot_gibs;
extern ConVar vrax_headshot_doll;
extern ConVar vrax_gib_lifetime;
extern ConVar vrax_gib_weapons;
extern ConVar vrax_permanent_decals;
extern ConVar vrax_menu_enabled;
extern ConVar vrax_skull_cam;
extern ConVar vrax_skull_cam_hs;
extern ConVar vrax_gib_deviation;

// Declared here because vrax_gib_weapons names it as its callback before the function is defined.
void CVar_CallBack(ConVar *var, const char *oldValue);
