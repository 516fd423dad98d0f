// The game's per-player information and its manager. Neither has a destructor in its table.
//
// GetAbsOrigin, GetAbsAngles, GetPlayerMins, GetPlayerMaxs and GetLastUserCommand return a
// class larger than 8 bytes by value, so each takes a hidden pointer to the result: on Linux it
// is the first stack argument, ahead of this, and the callee pops it (ret $4); on Windows this
// is in ECX, the result pointer is the first stack argument and the callee pops it with the
// rest. Declared as value returns, both compilers generate exactly that.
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
    virtual const Vector GetAbsOrigin() = 0;
    virtual const QAngle GetAbsAngles() = 0;
    virtual const Vector GetPlayerMins() = 0;
    virtual const Vector GetPlayerMaxs() = 0;
    virtual const char *GetWeaponName() = 0;
    virtual const char *GetModelName() = 0;
    // Declared "const int" by the game; the qualifier changes neither the slot nor the call.
    virtual int GetHealth() = 0;
    virtual int GetMaxHealth() = 0;
    virtual CBotCmd GetLastUserCommand() = 0;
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
