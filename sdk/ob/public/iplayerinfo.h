// The game's per-player information and its manager (PlayerInfoManager002): Episode One's slots,
// with IsReplay appended (24). Neither has a destructor in its table.
//
// GetAbsOrigin, GetAbsAngles, GetPlayerMins, GetPlayerMaxs and GetLastUserCommand return a class
// by value through a hidden result pointer. GCC on Linux generates the server's convention from
// the value-returning declaration; on Windows MSVC puts this in ECX and the result pointer first
// on the stack, which mingw would swap, so the Windows build declares MSVC's form outright and
// offers the value-returning one as an inline wrapper.
#pragma once
#include "ob/public/edict.h"
#include "ob/tier0/platform.h"

namespace ob {

#define INTERFACEVERSION_PLAYERINFOMANAGER "PlayerInfoManager002"

// A bot's movement command, as the game keeps the last one. It has a virtual destructor in this
// generation, so its first word is a table pointer.
class CBotCmd {
public:
    CBotCmd() { Reset(); }
    ABI_DESTRUCTOR_SLOT
    ABI_VIRTUAL_DTOR ~CBotCmd() {}
    void Reset() {
        command_number = 0;
        tick_count = 0;
        viewangles.Init();
        forwardmove = 0.0f;
        sidemove = 0.0f;
        upmove = 0.0f;
        buttons = 0;
        impulse = 0;
        weaponselect = 0;
        weaponsubtype = 0;
        random_seed = 0;
        mousedx = 0;
        mousedy = 0;
        hasbeenpredicted = false;
    }

    int command_number;
    int tick_count;
    QAngle viewangles;
    float forwardmove;
    float sidemove;
    float upmove;
    int buttons;
    unsigned char impulse;
    int weaponselect;
    int weaponsubtype;
    int random_seed;
    short mousedx;
    short mousedy;
    bool hasbeenpredicted;
};

#if defined(_WIN32)
#define OB_PLAYERINFO_BY_VALUE(Return, Type, Name) \
    virtual Type *Name(Type *result) = 0;          \
    Return Name() {                                \
        Type value;                                \
        Name(&value);                              \
        return value;                              \
    }
#else
#define OB_PLAYERINFO_BY_VALUE(Return, Type, Name) virtual Return Name() = 0;
#endif

class IPlayerInfo {
public:
    virtual const char *GetName() = 0;
    virtual int GetUserID() = 0;
    virtual const char *GetNetworkIDString() = 0;
    virtual int GetTeamIndex() = 0;
    virtual void ChangeTeam(int iTeamNum) = 0;
    virtual int GetFragCount() = 0;
    virtual int GetDeathCount() = 0;
    virtual bool IsConnected() = 0;
    virtual int GetArmorValue() = 0;
    virtual bool IsHLTV() = 0;
    virtual bool IsPlayer() = 0;
    virtual bool IsFakeClient() = 0;
    virtual bool IsDead() = 0;
    virtual bool IsInAVehicle() = 0;
    virtual bool IsObserver() = 0;
    OB_PLAYERINFO_BY_VALUE(const Vector, Vector, GetAbsOrigin)
    OB_PLAYERINFO_BY_VALUE(const QAngle, QAngle, GetAbsAngles)
    OB_PLAYERINFO_BY_VALUE(const Vector, Vector, GetPlayerMins)
    OB_PLAYERINFO_BY_VALUE(const Vector, Vector, GetPlayerMaxs)
    virtual const char *GetWeaponName() = 0;
    virtual const char *GetModelName() = 0;
    // Declared "const int" by the game; the qualifier changes neither the slot nor the call.
    virtual int GetHealth() = 0;
    virtual int GetMaxHealth() = 0;
    OB_PLAYERINFO_BY_VALUE(CBotCmd, CBotCmd, GetLastUserCommand)
    virtual bool IsReplay() = 0;

protected:
    ~IPlayerInfo() {}
};

class IPlayerInfoManager {
public:
    virtual IPlayerInfo *GetPlayerInfo(edict_t *pEdict) = 0;
    virtual CGlobalVars *GetGlobalVars() = 0;

protected:
    ~IPlayerInfoManager() {}
};

}  // namespace ob
