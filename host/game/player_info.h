// The IPlayerInfo face of a player entity, handed out by the player-info manager.
#pragma once
#include "public/iplayerinfo.h"
#include "unused_slot.h"

namespace simhost {

class PlayerEntity;

class GamePlayerInfo final : public IPlayerInfo {
public:
    explicit GamePlayerInfo(PlayerEntity *player) : m_pPlayer(player) {}
    GamePlayerInfo(const GamePlayerInfo &) = delete;
    GamePlayerInfo &operator=(const GamePlayerInfo &) = delete;
    ~GamePlayerInfo() = default;

    const char *GetName() override;
    int GetUserID() override;
    const char *GetNetworkIDString() override;
    int GetTeamIndex() override;
    void ChangeTeam(int iTeamNum) override;
    int GetFragCount() override;
    int GetDeathCount() override;
    bool IsConnected() override;
    int GetArmorValue() override;
    bool IsHLTV() override { return false; }
    bool IsPlayer() override { return true; }
    bool IsFakeClient() override;
    bool IsDead() override;
    bool IsInAVehicle() override { return false; }
    bool IsObserver() override { return false; }
    const Vector GetAbsOrigin() override;
    const QAngle GetAbsAngles() override;
    const Vector GetPlayerMins() override;
    const Vector GetPlayerMaxs() override;
    const char *GetWeaponName() override SIM_UNUSED_SLOT(IPlayerInfo, GetWeaponName)
    const char *GetModelName() override;
    int GetHealth() override;
    int GetMaxHealth() override;
    CBotCmd GetLastUserCommand() override SIM_UNUSED_SLOT(IPlayerInfo, GetLastUserCommand)

private:
    PlayerEntity *m_pPlayer;
};

}  // namespace simhost
