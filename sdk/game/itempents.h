// The game server's temporary-entity system and the effect record it carries. The system is a
// game-internal object (no interface name): the plug-in finds it in the image.
#pragma once
#include "game/iprediction_system.h"
#include "mathlib/vector.h"

// Declares the calls that send temporary effects and decals to a chosen set of recipients, and the
// record that carries the details of a named effect. A caller picks a method on the system object
// and, except for TriggerTempEntity, passes a recipient filter and a delay first. DispatchEffect
// is the general route: it takes an effect name together with a filled CEffectData. The object
// behind the interface belongs to the game, so slot order, argument types and record layout all
// have to match its compiled code.
class IRecipientFilter;
class KeyValues;

// These numbers cross into the game's code through ShatterSurface, so existing entries must keep
// their values when another is added.
enum ShatterSurface_t { SHATTERSURFACE_GLASS = 0, SHATTERSURFACE_TILE = 1 };

// The game receives this record by reference and reads the fields at fixed byte offsets, so their
// order and types must not change. It has no virtual table: m_vOrigin sits at 0, the four members
// of three floats fill 48 bytes, and m_fFlags follows at 48.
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
    // Two bytes at offset 72; the compiler pads two more so that the int after it starts at 76.
    short m_nSurfaceProp;
    int m_nMaterial;
    int m_nDamageType;
    int m_nHitBox;
    // One byte at offset 88, followed by three of padding, which puts m_iEffectName at 92 and
    // makes the record 96 bytes long.
    unsigned char m_nColor;
    // Filled in by DispatchEffect from the effect's name.
    int m_iEffectName;

    // The vectors and the angles are absent from the list because their own default constructors
    // zero them. Scale starts at 1, not 0, so a caller who never touches it still passes a usable
    // multiplier.
    CEffectData()
        : m_fFlags(0), m_nEntIndex(0), m_flScale(1.0f), m_flMagnitude(0), m_flRadius(0),
          m_nAttachmentIndex(0), m_nSurfaceProp(0), m_nMaterial(0), m_nDamageType(0), m_nHitBox(0),
          m_nColor(0), m_iEffectName(0) {}
};

// Each call goes through the virtual table by position, after the slots of the base class.
// Inserting, removing or reordering a method shifts the ones behind it, and a call then lands in a
// different game function with the wrong arguments, without any compile error. The fields
// inherited from IPredictionSystem are part of the object's layout too.
class ITempEntsSystem : public IPredictionSystem {
public:
    virtual void ArmorRicochet(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir) = 0;
    // Each end of the beam has both an entity index and a point, whereas BeamEnts takes only
    // entities and BeamPoints only positions.
    virtual void BeamEntPoint(IRecipientFilter &filter, float delay, int nStartEntity, const Vector *start,
                              int nEndEntity, const Vector *end, int modelindex, int haloindex, int startframe,
                              int framerate, float life, float width, float endWidth, int fadeLength,
                              float amplitude, int r, int g, int b, int a, int speed) = 0;
    virtual void BeamEnts(IRecipientFilter &filter, float delay, int start, int end, int modelindex,
                          int haloindex, int startframe, int framerate, float life, float width, float endWidth,
                          int fadeLength, float amplitude, int r, int g, int b, int a, int speed) = 0;
    // Fade length and the four colour parts are floats here but ints in the other beams that have
    // them. Ints convert silently, so the compiler does not point out a call copied from one of
    // those.
    virtual void BeamFollow(IRecipientFilter &filter, float delay, int iEntIndex, int modelIndex, int haloIndex,
                            float life, float width, float endWidth, float fadeLength, float r, float g, float b,
                            float a) = 0;
    virtual void BeamPoints(IRecipientFilter &filter, float delay, const Vector *start, const Vector *end,
                            int modelindex, int haloindex, int startframe, int framerate, float life, float width,
                            float endWidth, int fadeLength, float amplitude, int r, int g, int b, int a,
                            int speed) = 0;
    // The parameter types equal those of BeamEnts, so only the slot tells the two apart.
    virtual void BeamLaser(IRecipientFilter &filter, float delay, int start, int end, int modelindex,
                           int haloindex, int startframe, int framerate, float life, float width, float endWidth,
                           int fadeLength, float amplitude, int r, int g, int b, int a, int speed) = 0;
    // A ring has a spread where the straight beams have an end width and a fade length, and flags
    // come after speed. Many neighbouring arguments are ints, so swapped ones still compile.
    virtual void BeamRing(IRecipientFilter &filter, float delay, int start, int end, int modelindex,
                          int haloindex, int startframe, int framerate, float life, float width, int spread,
                          float amplitude, int r, int g, int b, int a, int speed, int flags) = 0;
    // Unlike BeamRing, this needs no entities: the ring is given by a centre and its two radii.
    virtual void BeamRingPoint(IRecipientFilter &filter, float delay, const Vector &center, float start_radius,
                               float end_radius, int modelindex, int haloindex, int startframe, int framerate,
                               float life, float width, int spread, float amplitude, int r, int g, int b, int a,
                               int speed, int flags) = 0;
    // The array carries no length of its own, so points must not exceed the number of vectors
    // rgPoints really holds.
    virtual void BeamSpline(IRecipientFilter &filter, float delay, int points, Vector *rgPoints) = 0;
    virtual void BloodStream(IRecipientFilter &filter, float delay, const Vector *org, const Vector *dir, int r,
                             int g, int b, int a, int amount) = 0;
    virtual void BloodSprite(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir, int r,
                             int g, int b, int a, int size) = 0;
    virtual void BreakModel(IRecipientFilter &filter, float delay, const Vector &pos, const QAngle &angle,
                            const Vector &size, const Vector &vel, int modelindex, int randomization, int count,
                            float time, int flags) = 0;
    virtual void BSPDecal(IRecipientFilter &filter, float delay, const Vector *pos, int entity, int index) = 0;
    virtual void ProjectDecal(IRecipientFilter &filter, float delay, const Vector *pos, const QAngle *angles,
                              float distance, int index) = 0;
    virtual void Bubbles(IRecipientFilter &filter, float delay, const Vector *mins, const Vector *maxs,
                         float height, int modelindex, int count, float speed) = 0;
    virtual void BubbleTrail(IRecipientFilter &filter, float delay, const Vector *mins, const Vector *maxs,
                             float flWaterZ, int modelindex, int count, float speed) = 0;
    virtual void Decal(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *start, int entity,
                       int hitbox, int index) = 0;
    virtual void DynamicLight(IRecipientFilter &filter, float delay, const Vector *org, int r, int g, int b,
                              int exponent, float radius, float time, float decay) = 0;
    virtual void Explosion(IRecipientFilter &filter, float delay, const Vector *pos, int modelindex, float scale,
                           int framerate, int flags, int radius, int magnitude, const Vector *normal,
                           unsigned char materialType) = 0;
    virtual void ShatterSurface(IRecipientFilter &filter, float delay, const Vector *pos, const QAngle *angle,
                                const Vector *vForce, const Vector *vForcePos, float width, float height,
                                float shardsize, ShatterSurface_t surfacetype, int frontr, int frontg, int frontb,
                                int backr, int backg, int backb) = 0;
    virtual void GlowSprite(IRecipientFilter &filter, float delay, const Vector *pos, int modelindex, float life,
                            float size, int brightness) = 0;
    virtual void FootprintDecal(IRecipientFilter &filter, float delay, const Vector *origin, const Vector *right,
                                int entity, int index, unsigned char materialType) = 0;
    // Takes an entity pointer where the beams, decals and attachments use an integer index.
    virtual void Fizz(IRecipientFilter &filter, float delay, const CBaseEntity *ed, int modelindex, int density,
                      int current) = 0;
    virtual void KillPlayerAttachments(IRecipientFilter &filter, float delay, int player) = 0;
    virtual void LargeFunnel(IRecipientFilter &filter, float delay, const Vector *pos, int modelindex,
                             int reversed) = 0;
    virtual void MetalSparks(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir) = 0;
    virtual void EnergySplash(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir,
                              bool bExplosive) = 0;
    virtual void PlayerDecal(IRecipientFilter &filter, float delay, const Vector *pos, int player, int entity) = 0;
    virtual void ShowLine(IRecipientFilter &filter, float delay, const Vector *start, const Vector *end) = 0;
    virtual void Smoke(IRecipientFilter &filter, float delay, const Vector *pos, int modelindex, float scale,
                       int framerate) = 0;
    // The last three arguments have no defaults here, unlike IEffects::Sparks, so the caller must
    // supply each one.
    virtual void Sparks(IRecipientFilter &filter, float delay, const Vector *pos, int nMagnitude, int nTrailLength,
                        const Vector *pDir) = 0;
    virtual void Sprite(IRecipientFilter &filter, float delay, const Vector *pos, int modelindex, float size,
                        int brightness) = 0;
    virtual void SpriteSpray(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir,
                             int modelindex, int speed, float noise, int count) = 0;
    virtual void WorldDecal(IRecipientFilter &filter, float delay, const Vector *pos, int index) = 0;
    virtual void MuzzleFlash(IRecipientFilter &filter, float delay, const Vector &start, const QAngle &angles,
                             float scale, int type) = 0;
    virtual void Dust(IRecipientFilter &filter, float delay, const Vector &pos, const Vector &dir, float size,
                      float speed) = 0;
    virtual void GaussExplosion(IRecipientFilter &filter, float delay, const Vector &pos, const Vector &dir,
                                int type) = 0;
    // The effect is chosen by pName, so the caller fills the other fields of data and leaves
    // m_iEffectName at its initial 0.
    virtual void DispatchEffect(IRecipientFilter &filter, float delay, const Vector &pos, const char *pName,
                                const CEffectData &data) = 0;
    virtual void PhysicsProp(IRecipientFilter &filter, float delay, int modelindex, int skin, const Vector &pos,
                             const QAngle &angles, const Vector &vel, int flags, int effects) = 0;
    // The one call without a filter or delay: whatever it needs has to come from the key values.
    virtual void TriggerTempEntity(KeyValues *pKeyValues) = 0;
};
