// The game server's temporary-entity system and the effect record it carries.
#pragma once
#include "mathlib/vector.h"

class IRecipientFilter;

class CEffectData {
public:
    Vector m_vOrigin;
    Vector m_vStart;
    Vector m_vNormal;
    QAngle m_vAngles;
    int m_fFlags;
    int m_nEntIndex;
    float m_flScale;
    float m_flMagnitude;
    float m_flRadius;
    int m_nAttachmentIndex;
    short m_nSurfaceProp;
    int m_nMaterial;
    int m_nDamageType;
    int m_nHitBox;
    unsigned char m_nColor;

    CEffectData()
        : m_fFlags(0), m_nEntIndex(0), m_flScale(1.0f), m_flMagnitude(0), m_flRadius(0),
          m_nAttachmentIndex(0), m_nSurfaceProp(0), m_nMaterial(0), m_nDamageType(0), m_nHitBox(0),
          m_nColor(0) {}
};

class ITempEntsSystem {
public:
    virtual ~ITempEntsSystem() {}
    virtual void DispatchEffect(IRecipientFilter &filter, float delay, const Vector &pos, const char *pName,
                                const CEffectData &data) = 0;
    virtual void BloodSprite(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir, int r,
                             int g, int b, int a, int size) = 0;
    virtual void Decal(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *start, int entity,
                       int hitbox, int index) = 0;
};
