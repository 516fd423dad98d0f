// The IPlayerInfo face of a player entity, handed out by the player-info manager.
#pragma once
#include "public/iplayerinfo.h"
#include "unused_slot.h"

// The override of a by-value return, in the form IPlayerInfo declares it on this build.
#if defined(_WIN32)
#define SIM_BY_VALUE_OVERRIDE(Return, Type, Name, value) \
    Type *Name(Type *result) override {                  \
        *result = value;                                 \
        return result;                                   \
    }
#else
// Here the value is returned plainly, while the Windows form writes it to storage the caller
// passes in and returns that pointer. The form has to match the declaration in IPlayerInfo, or
// override does not compile.
#define SIM_BY_VALUE_OVERRIDE(Return, Type, Name, value) \
    Return Name() override { return value; }
#endif

namespace simhost {

// A forward declaration is enough, as this header only stores the pointer; the code that
// dereferences it is in the source file.
class PlayerEntity;

// A thin view of one player: it holds a pointer and no state of its own, so whoever keeps it must
// not use it past the player's life.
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
    // Fixed answer that does not look at the player, as are IsPlayer, IsInAVehicle and IsObserver.
    bool IsHLTV() override { return false; }
    bool IsPlayer() override { return true; }
    bool IsFakeClient() override;
    bool IsDead() override;
    bool IsInAVehicle() override { return false; }
    bool IsObserver() override { return false; }
    // The last argument is an expression evaluated on each call: off Windows this line becomes
    // GetAbsOrigin() returning AbsOrigin().
    SIM_BY_VALUE_OVERRIDE(const Vector, Vector, GetAbsOrigin, AbsOrigin())
    SIM_BY_VALUE_OVERRIDE(const QAngle, QAngle, GetAbsAngles, AbsAngles())
    SIM_BY_VALUE_OVERRIDE(const Vector, Vector, GetPlayerMins, PlayerMins())
    SIM_BY_VALUE_OVERRIDE(const Vector, Vector, GetPlayerMaxs, PlayerMaxs())
    const char *GetWeaponName() override SIM_UNUSED_SLOT(IPlayerInfo, GetWeaponName)
    const char *GetModelName() override;
    int GetHealth() override;
    int GetMaxHealth() override;
#if defined(_WIN32)
    // Written out per platform because SIM_UNUSED_SLOT supplies the body, where the macro above
    // would need a value to return.
    CBotCmd *GetLastUserCommand(CBotCmd *) override SIM_UNUSED_SLOT(IPlayerInfo, GetLastUserCommand)
#else
    CBotCmd GetLastUserCommand() override SIM_UNUSED_SLOT(IPlayerInfo, GetLastUserCommand)
#endif

private:
    // These helpers do the reading once for both forms of the by-value overrides.
    Vector AbsOrigin() const;
    QAngle AbsAngles() const;
    Vector PlayerMins() const;
    Vector PlayerMaxs() const;

    // Not owned: the defaulted destructor leaves the player alone.
    PlayerEntity *m_pPlayer;
};

}  // namespace simhost
