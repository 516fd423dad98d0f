/*
 * Answers an interface request by comparing the name with a table of the image's interface
 * objects. The objects come from accessor functions and stay owned by the image.
 */
#include <cstring>

#include "game/ieffects.h"
#include "image_interfaces.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "combat.h"
#include "sim_combat.h"
#include "sim_interfaces.h"

namespace simhost {

void *ImageFactory(const char *name, int *code) {
    struct Offered {
        const char *name;
        void *object;
    };
    // Each object is cast to its interface before it turns into void *. The caller casts that
    // pointer straight back to the interface, so it must be the address of that very base part.
    const Offered offered[] = {
        {INTERFACEVERSION_SERVERGAMEDLL, static_cast<IServerGameDLL *>(&GameDll())},
        {INTERFACEVERSION_SERVERGAMECLIENTS, static_cast<IServerGameClients *>(&GameClients())},
        {IEFFECTS_INTERFACE_VERSION, static_cast<IEffects *>(&GameEffects())},
        {INTERFACEVERSION_PLAYERINFOMANAGER, static_cast<IPlayerInfoManager *>(&GamePlayerInfoManager())},
        {INTERFACEVERSION_SERVERGAMEENTS, static_cast<IServerGameEnts *>(&GameEnts())},
        {SIMGAME_INTERFACE_VERSION, static_cast<ISimGame *>(&SimGame())},
        {SIMCOMBAT_INTERFACE_VERSION, static_cast<ISimCombat *>(&SimCombat())},
    };
    if (name) {
        for (const Offered &entry : offered) {
            if (std::strcmp(entry.name, name) == 0) {
                if (code) *code = IFACE_OK;
                return entry.object;
            }
        }
    }
    // Reached for a null name as well as an unknown one; code may be null.
    if (code) *code = IFACE_FAILED;
    return nullptr;
}

}  // namespace simhost
