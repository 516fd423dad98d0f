#pragma once
#include "mathlib/vector.h"
#include "public/basehandle.h"

class CBaseEntity;

class CTakeDamageInfo {
public:
    CTakeDamageInfo()
        : m_flDamage(0), m_flMaxDamage(0), m_flBaseDamage(0), m_bitsDamageType(0), m_iDamageCustom(0),
          m_iAmmoType(-1) {}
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
    CBaseHandle m_hWeapon;
    float m_flDamage;
    float m_flMaxDamage;
    float m_flBaseDamage;
    int m_bitsDamageType;
    int m_iDamageCustom;
    int m_iAmmoType;
};
