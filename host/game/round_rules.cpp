#include "round_rules.h"

#include <vector>

#include "combat.h"
#include "engine_links.h"
#include "combat.h"
#include "entity_classes.h"
#include "entity_registry.h"
#include "game/takedamageinfo.h"
#include "game_event_notices.h"
#include "public/eiface.h"
#include "sim_interfaces.h"
#include "slot_call.h"

namespace simhost {
namespace {

constexpr int kDamageFall = 1 << 5;  // DMG_FALL
constexpr const char *kWorldWeapon = "world";

std::vector<PlayerEntity *> Players() {
    std::vector<PlayerEntity *> players;
    for (CBaseEntity *entity : EntityRegistry::Instance().Live())
        if (PlayerEntity *player = AsPlayer(entity)) players.push_back(player);
    return players;
}

}  // namespace

void EndRound(int winner, int reason, const char *message) { AnnounceRoundEnd(winner, reason, message); }

void RestartRound() {
    // The map is cleaned up: the game's own blood decals go from every client (static decals
    // are the engine's and stay), and so do ragdolls, props and anything else but the world
    // and the players.
    if (ISimObserver *observer = Links().observer) observer->OnRoundRestart();
    EntityRegistry &registry = EntityRegistry::Instance();
    CBaseEntity *world = Links().engine ? registry.FromEdict(Links().engine->PEntityOfEntIndex(0)) : nullptr;
    std::vector<CBaseEntity *> doomed;
    for (CBaseEntity *entity : registry.Live())
        if (entity != world && !AsPlayer(entity)) doomed.push_back(entity);
    for (CBaseEntity *entity : doomed) registry.Remove(entity);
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
    ApplyPlayerDamage(player, info, kWorldWeapon);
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
