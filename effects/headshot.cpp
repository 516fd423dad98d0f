/*
 * Throws a burst of blood upward from the eyes of a player hit in the head, sized by the headshot
 * settings.
 */
#include "effects/headshot.h"

#include "admin/cvars.h"
#include "bridge/vfuncs.h"
#include "effects/filters.h"
#include "public/edict.h"

void UTIL_HeadShot(edict_t *edict) {
    if (!vrax_hs_effects.GetInt() || !edict || edict->IsFree()) return;
    IServerUnknown *unknown = edict->GetUnknown();
    CBaseEntity *entity = unknown ? unknown->GetBaseEntity() : nullptr;
    if (!entity) return;
    int amount = vrax_headshot_amount.GetInt();
    int count = UTIL_EffectLoopCount(vrax_headshot_loop.GetInt());
    Vector pos = UTIL_EyePosition(entity);
    // The first loop and amount pair, which DispatchEffect_Handler fills from the bleed settings,
    // stays zero here; the headshot values go in the second.
    UTIL_BloodBurst(pos, Vector(0, 0, 100.0f), 0, 0, count, amount, BLOOD_SPRAY_FLAGS);
}
