/*
 * Answers player queries from the entity's current fields, and from the engine for the user id and
 * network id. No result is cached, so each call sees the present state. Apart from IsConnected,
 * the methods use m_pPlayer without asking the registry, so the entity must still exist when they
 * are called.
 */
#include "player_info.h"

#include <cstring>

#include "engine_links.h"
#include "entity_classes.h"
#include "entity_registry.h"
#include "public/eiface.h"
#include "slot_call.h"

namespace simhost {

const char *GamePlayerInfo::GetName() { return m_pPlayer->PlayerName(); }

int GamePlayerInfo::GetUserID() {
    IVEngineServer *engine = Links().engine;
    // The -1 given without an engine is the same value IsConnected takes to mean no user.
    return engine ? engine->GetPlayerUserId(m_pPlayer->Edict()) : -1;
}

const char *GamePlayerInfo::GetNetworkIDString() {
    IVEngineServer *engine = Links().engine;
    const char *id = engine ? engine->GetPlayerNetworkIDString(m_pPlayer->Edict()) : nullptr;
    // Never null, so IsFakeClient can hand the result straight to strcmp.
    return id ? id : "";
}

int GamePlayerInfo::GetTeamIndex() { return m_pPlayer->m_iTeamNum; }

void GamePlayerInfo::ChangeTeam(int iTeamNum) { CallSlot<EntityOp::ChangeTeam>(m_pPlayer, iTeamNum); }

int GamePlayerInfo::GetFragCount() { return m_pPlayer->m_iFrags; }

int GamePlayerInfo::GetDeathCount() { return m_pPlayer->m_iDeaths; }

bool GamePlayerInfo::IsConnected() {
    // The registry check has to stay first: the tests after it dereference m_pPlayer, and the &&
    // stops before them when the entity is gone.
    return EntityRegistry::Instance().IsLive(m_pPlayer) && m_pPlayer->Connection() != PlayerConnection::Disconnected &&
           GetUserID() != -1;
}

int GamePlayerInfo::GetArmorValue() { return m_pPlayer->m_ArmorValue; }

// Bots are told apart only by the network id "BOT"; without an engine the id is empty and the
// answer is false.
bool GamePlayerInfo::IsFakeClient() { return std::strcmp(GetNetworkIDString(), "BOT") == 0; }

bool GamePlayerInfo::IsDead() { return !m_pPlayer->IsAlive(); }

Vector GamePlayerInfo::AbsOrigin() const { return m_pPlayer->m_vecOrigin; }

QAngle GamePlayerInfo::AbsAngles() const { return m_pPlayer->m_angRotation; }

Vector GamePlayerInfo::PlayerMins() const { return m_pPlayer->m_Collision.OBBMins(); }

Vector GamePlayerInfo::PlayerMaxs() const { return m_pPlayer->m_Collision.OBBMaxs(); }

const char *GamePlayerInfo::GetModelName() { return m_pPlayer->ModelName(); }

int GamePlayerInfo::GetHealth() { return m_pPlayer->m_iHealth; }

int GamePlayerInfo::GetMaxHealth() { return m_pPlayer->m_iMaxHealth; }

}  // namespace simhost
