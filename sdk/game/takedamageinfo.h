// The game's damage record. It has a virtual table (its pointer is the first word), and the
// attacker and inflictor are entity handles; there is no weapon handle in this era's record.
#pragma once
#include "tier0/abi_layout.h"
#include "mathlib/vector.h"
#include "public/basehandle.h"

class CBaseEntity;

class CTakeDamageInfo {
public:
    CTakeDamageInfo()
        : m_flDamage(0), m_flMaxDamage(0), m_flBaseDamage(0), m_bitsDamageType(0), m_iCustomKillType(0),
          m_iAmmoType(-1) {}
    ABI_DESTRUCTOR_SLOT
    ABI_VIRTUAL_DTOR ~CTakeDamageInfo() {}

    const Vector &GetDamageForce() const { return m_vecDamageForce; }
    void SetDamageForce(const Vector &v) { m_vecDamageForce = v; }
    const Vector &GetDamagePosition() const { return m_vecDamagePosition; }
    void SetDamagePosition(const Vector &v) { m_vecDamagePosition = v; }
    float GetDamage() const { return m_flDamage; }
    void SetDamage(float f) { m_flDamage = f; }
    int GetDamageType() const { return m_bitsDamageType; }
    void SetDamageType(int t) { m_bitsDamageType = t; }
    const CBaseHandle &GetInflictorHandle() const { return m_hInflictor; }
    const CBaseHandle &GetAttackerHandle() const { return m_hAttacker; }
    void SetInflictorHandle(const CBaseHandle &h) { m_hInflictor = h; }
    void SetAttackerHandle(const CBaseHandle &h) { m_hAttacker = h; }

    Vector m_vecDamageForce;
    Vector m_vecDamagePosition;
    Vector m_vecReportedPosition;
    CBaseHandle m_hInflictor;
    CBaseHandle m_hAttacker;
    float m_flDamage;
    float m_flMaxDamage;
    float m_flBaseDamage;
    int m_bitsDamageType;
    int m_iCustomKillType;
    int m_iAmmoType;
};
