// The game's per-player information and its manager. Neither has a destructor in its table.
//
// GetAbsOrigin, GetAbsAngles, GetPlayerMins, GetPlayerMaxs and GetLastUserCommand return a
// class larger than 8 bytes by value, so each takes a hidden pointer to the result. On Linux it
// is the first stack argument, ahead of this, and the callee pops it (ret $4): GCC generates
// exactly that from the value-returning declaration. On Windows MSVC puts this in ECX and the
// result pointer as the first stack argument, which the callee pops and returns in EAX; mingw
// would pass the result pointer in ECX and this on the stack instead, so the Windows build
// declares MSVC's convention outright (a result pointer parameter, the pointer returned) and
// offers the value-returning form as an inline wrapper for callers.
#pragma once
#include "mathlib/vector.h"

struct edict_t;
class CGlobalVars;

#define INTERFACEVERSION_PLAYERINFOMANAGER "PlayerInfoManager002"

// A bot's movement command, as the game keeps the last one.
class CBotCmd {
public:
    CBotCmd() { Reset(); }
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

// A virtual method returning Type (a class) by value, declared the way the build's server
// compiler calls it; callers write info->Name() on both builds.
#if defined(_WIN32)
#define IPLAYERINFO_BY_VALUE(Return, Type, Name) \
    virtual Type *Name(Type *result) = 0;       \
    Return Name() {                             \
        Type value;                             \
        Name(&value);                           \
        return value;                           \
    }
#else
#define IPLAYERINFO_BY_VALUE(Return, Type, Name) virtual Return Name() = 0;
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
    IPLAYERINFO_BY_VALUE(const Vector, Vector, GetAbsOrigin)
    IPLAYERINFO_BY_VALUE(const QAngle, QAngle, GetAbsAngles)
    IPLAYERINFO_BY_VALUE(const Vector, Vector, GetPlayerMins)
    IPLAYERINFO_BY_VALUE(const Vector, Vector, GetPlayerMaxs)
    virtual const char *GetWeaponName() = 0;
    virtual const char *GetModelName() = 0;
    // Declared "const int" by the game; the qualifier changes neither the slot nor the call.
    virtual int GetHealth() = 0;
    virtual int GetMaxHealth() = 0;
    IPLAYERINFO_BY_VALUE(CBotCmd, CBotCmd, GetLastUserCommand)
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
