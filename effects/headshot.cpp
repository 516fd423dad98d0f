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
    for (int i = 0; i < count; ++i) UTIL_BloodSpray(pos, Vector(0, 0, 100.0f), BLOOD_COLOR_RED, amount, BLOOD_SPRAY_FLAGS);
}
