// What DispatchEffect carries to the clients. The 2025 games' record is 140 bytes: custom colours
// and a control point sit between m_nColor and the effect's name index (136). The 2010 record is
// 96 with the name at 92; a plug-in's zero-filled 140-byte object is read right by either.
#pragma once
#include <cstring>

#include "ob/tier0/platform.h"

namespace ob {

struct te_tf_particle_effects_colors_t {
    Vector m_vecColor1;
    Vector m_vecColor2;
};

struct te_tf_particle_effects_control_point_t {
    int m_eParticleAttachment;
    Vector m_vecOffset;
};

class CEffectData {
public:
    CEffectData() {
        std::memset(static_cast<void *>(this), 0, sizeof(*this));
        m_flScale = 1.0f;
        m_nEntIndex = 0;
    }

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
    bool m_bCustomColors;
    te_tf_particle_effects_colors_t m_CustomColors;
    bool m_bControlPoint1;
    te_tf_particle_effects_control_point_t m_ControlPoint1;
    int m_iEffectName;
};

}  // namespace ob
