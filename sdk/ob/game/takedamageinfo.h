// The game's damage record as the Orange Box games pass it (Event_Killed, TraceAttack,
// IServerTools::RadiusDamage). Unlike Episode One's it has no table pointer, so the handles come
// first after the three vectors (m_hInflictor 36, not 40), and it gained the weapon handle.
// The 2025 games append the critical-hit type (104 bytes; the 2010 record ends at 100): an object
// made by the plug-in is zero-filled whole, so it is right under either.
#pragma once
#include <cstring>

#include "ob/tier0/platform.h"

namespace ob {

class CTakeDamageInfo {
public:
    // The 2025 games' critical-hit kind; zero is none.
    enum ECritType : int;

    CTakeDamageInfo() {
        std::memset(static_cast<void *>(this), 0, sizeof(*this));
        m_hInflictor.Term();
        m_hAttacker.Term();
        m_hWeapon.Term();
        m_hDamageBonusProvider.Term();
        m_iAmmoType = -1;
    }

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
    const CBaseHandle &GetWeaponHandle() const { return m_hWeapon; }
    void SetInflictorHandle(const CBaseHandle &h) { m_hInflictor = h; }
    void SetAttackerHandle(const CBaseHandle &h) { m_hAttacker = h; }
    void SetWeaponHandle(const CBaseHandle &h) { m_hWeapon = h; }

    Vector m_vecDamageForce;
    Vector m_vecDamagePosition;
    Vector m_vecReportedPosition;
    // The game declares these CHandle<CBaseEntity>: one handle word each.
    CBaseHandle m_hInflictor;
    CBaseHandle m_hAttacker;
    CBaseHandle m_hWeapon;
    float m_flDamage;
    float m_flMaxDamage;
    float m_flBaseDamage;
    int m_bitsDamageType;
    int m_iDamageCustom;
    int m_iDamageStats;
    int m_iAmmoType;
    int m_iDamagedOtherPlayers;
    int m_iPlayerPenetrationCount;
    float m_flDamageBonus;
    CBaseHandle m_hDamageBonusProvider;
    bool m_bForceFriendlyFire;
    float m_flDamageForForce;
    ECritType m_eCritType;
};

// The accumulator TraceAttack's fourth parameter points at; it may be null, and nothing outside
// the game reads it.
class CDmgAccumulator;

}  // namespace ob
