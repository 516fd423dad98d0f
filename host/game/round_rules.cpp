/*
 * Carries out round changes and the deaths that no other player causes, and has the matching
 * events announced. Both death paths turn away a null or dead player before changing anything.
 * World damage goes through ApplyPlayerDamage, while a suicide calls Event_Killed directly and
 * then announces the death itself.
 */
#include "round_rules.h"

#include <vector>

#include "combat.h"
#include "entity_classes.h"
#include "entity_registry.h"
#include "game/takedamageinfo.h"
#include "game_event_notices.h"
#include "slot_call.h"

namespace simhost {
namespace {

constexpr int kDamageFall = 1 << 5;  // DMG_FALL
constexpr const char *kWorldWeapon = "world";

// Returns a list of its own, so the spawns in RestartRound do not run while the registry's list is
// being walked.
std::vector<PlayerEntity *> Players() {
    std::vector<PlayerEntity *> players;
    for (CBaseEntity *entity : EntityRegistry::Instance().Live())
        if (PlayerEntity *player = AsPlayer(entity)) players.push_back(player);
    return players;
}

}  // namespace

void EndRound(int winner, int reason, const char *message) { AnnounceRoundEnd(winner, reason, message); }

void RestartRound() {
    ClearRoundWorld();
    for (PlayerEntity *player : Players()) {
        player->m_hRagdoll.Term();
        CallSlot<EntityOp::Spawn>(player);
    }
    AnnounceRoundStart(0, 0, "");
}

bool WorldDamage(PlayerEntity *player, int damage) {
    if (!player || !player->IsAlive()) return false;
    CTakeDamageInfo info;
    info.SetDamage(static_cast<float>(damage));
    info.SetDamageType(kDamageFall);
    ApplyPlayerDamage(player, info, 0, kWorldWeapon);
    return true;
}

bool Suicide(PlayerEntity *player) {
    if (!player || !player->IsAlive()) return false;
    CTakeDamageInfo info;
    info.SetAttackerHandle(player->m_RefEHandle);
    info.SetInflictorHandle(player->m_RefEHandle);
    CallSlot<EntityOp::Event_Killed>(player, info);
    AnnouncePlayerDeath(player, player, kWorldWeapon, false);
    return true;
}

}  // namespace simhost
