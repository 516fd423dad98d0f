// The two hooks that watch every hit: the game's blood effects and each player's TraceAttack.
#include "plugin/crimzor.h"

void CrimzorPlugin::DispatchEffect_Handler(IRecipientFilter &filter, float delay, const Vector &origin,
                                           const char *name, const CEffectData &data) {
    RETURN_META(MRES_IGNORED);
}

void CrimzorPlugin::TraceAttack(const CTakeDamageInfo &info, const Vector &dir, CGameTrace *trace) {
    RETURN_META(MRES_IGNORED);
}
