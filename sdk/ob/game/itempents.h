// The game's temporary-entity system (no interface name: found through
// IServerTools::GetTempEntsSystem, or the Linux symbol `te`). Episode One's table with
// ClientProjectile appended; DispatchEffect keeps its slots (Linux 39, Windows 38).
#pragma once
#include "ob/game/ieffects.h"
#include "ob/public/irecipientfilter.h"
#include "ob/tier0/platform.h"

namespace ob {

// Lays out the virtual table of the game's temporary-entity object, so that a plug-in holding a
// pointer to it can request effects. Nothing is implemented here: each call goes through a slot
// fixed by declaration order, after the slots inherited from IPredictionSystem. Apart from
// TriggerTempEntity, each method takes the recipient filter first and then a float, which
// DispatchEffect names delay. CEffectData can stay incomplete because it is passed by reference,
// but a caller needs effect_dispatch_data.h to build one.
class CEffectData;
// An incomplete type is enough to declare ShatterSurface, which takes it by value; calling that
// method needs the full definition.
struct ShatterSurface_t;

// Adding, removing or moving a method shifts the slot of each one after it, and the compiler can't
// notice the mismatch with the game's table.
class ITempEntsSystem : public IPredictionSystem {
public:
    // First slot after the base's: 2 on Linux, 1 on Windows, where the base takes one slot fewer.
    virtual void ArmorRicochet(IRecipientFilter &, float, const Vector *, const Vector *) = 0;
    virtual void BeamEntPoint(IRecipientFilter &, float, int, const Vector *, int, const Vector *, int, int, int, int,
                              float, float, float, int, float, int, int, int, int, int) = 0;
    // BeamLaser has the same parameter types, so calling one in place of the other compiles
    // without complaint.
    virtual void BeamEnts(IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float, int,
                          int, int, int, int) = 0;
    virtual void BeamFollow(IRecipientFilter &, float, int, int, int, float, float, float, float, float, float, float,
                            float) = 0;
    virtual void BeamPoints(IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, float, float,
                            float, int, float, int, int, int, int, int) = 0;
    virtual void BeamLaser(IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float,
                           int, int, int, int, int) = 0;
    // Takes as many arguments as BeamEnts, but has two floats, not three, after the six ints.
    // Arguments in BeamEnts order would still compile, with floats silently cut to ints from there
    // on.
    virtual void BeamRing(IRecipientFilter &, float, int, int, int, int, int, int, float, float, int, float, int, int,
                          int, int, int, int) = 0;
    virtual void BeamRingPoint(IRecipientFilter &, float, const Vector &, float, float, int, int, int, int, float,
                               float, int, float, int, int, int, int, int, int) = 0;
    // The one vector pointer in this table that isn't const, so the signature lets the callee
    // write through it.
    virtual void BeamSpline(IRecipientFilter &, float, int, Vector *) = 0;
    virtual void BloodStream(IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int) = 0;
    virtual void BloodSprite(IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int) = 0;
    virtual void BreakModel(IRecipientFilter &, float, const Vector &, const QAngle &, const Vector &, const Vector &,
                            int, int, int, float, int) = 0;
    virtual void BSPDecal(IRecipientFilter &, float, const Vector *, int, int) = 0;
    virtual void ProjectDecal(IRecipientFilter &, float, const Vector *, const QAngle *, float, int) = 0;
    virtual void Bubbles(IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float) = 0;
    virtual void BubbleTrail(IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float) = 0;
    virtual void Decal(IRecipientFilter &, float, const Vector *, const Vector *, int, int, int) = 0;
    virtual void DynamicLight(IRecipientFilter &, float, const Vector *, int, int, int, int, float, float, float) = 0;
    virtual void Explosion(IRecipientFilter &, float, const Vector *, int, float, int, int, int, int, const Vector *,
                           unsigned char) = 0;
    virtual void ShatterSurface(IRecipientFilter &, float, const Vector *, const QAngle *, const Vector *,
                                const Vector *, float, float, float, ShatterSurface_t, int, int, int, int, int,
                                int) = 0;
    virtual void GlowSprite(IRecipientFilter &, float, const Vector *, int, float, float, int) = 0;
    virtual void FootprintDecal(IRecipientFilter &, float, const Vector *, const Vector *, int, int, unsigned char) = 0;
    virtual void Fizz(IRecipientFilter &, float, const CBaseEntity *, int, int, int) = 0;
    virtual void KillPlayerAttachments(IRecipientFilter &, float, int) = 0;
    virtual void LargeFunnel(IRecipientFilter &, float, const Vector *, int, int) = 0;
    virtual void MetalSparks(IRecipientFilter &, float, const Vector *, const Vector *) = 0;
    virtual void EnergySplash(IRecipientFilter &, float, const Vector *, const Vector *, bool) = 0;
    virtual void PlayerDecal(IRecipientFilter &, float, const Vector *, int, int) = 0;
    virtual void ShowLine(IRecipientFilter &, float, const Vector *, const Vector *) = 0;
    virtual void Smoke(IRecipientFilter &, float, const Vector *, int, float, int) = 0;
    virtual void Sparks(IRecipientFilter &, float, const Vector *, int, int, const Vector *) = 0;
    virtual void Sprite(IRecipientFilter &, float, const Vector *, int, float, int) = 0;
    virtual void SpriteSpray(IRecipientFilter &, float, const Vector *, const Vector *, int, int, float, int) = 0;
    virtual void WorldDecal(IRecipientFilter &, float, const Vector *, int) = 0;
    virtual void MuzzleFlash(IRecipientFilter &, float, const Vector &, const QAngle &, float, int) = 0;
    virtual void Dust(IRecipientFilter &, float, const Vector &, const Vector &, float, float) = 0;
    virtual void GaussExplosion(IRecipientFilter &, float, const Vector &, const Vector &, int) = 0;
    // The 37 methods above put this at 2 + 37 = 39 on Linux and 1 + 37 = 38 on Windows. The data
    // must be a whole CEffectData, since the larger record is read up to its name index at byte
    // 136.
    virtual void DispatchEffect(IRecipientFilter &filter, float delay, const Vector &pos, const char *pName,
                                const CEffectData &data) = 0;
    virtual void PhysicsProp(IRecipientFilter &, float, int, int, const Vector &, const QAngle &, const Vector &, int,
                             int) = 0;
    // Takes neither filter nor delay, only the KeyValues.
    virtual void TriggerTempEntity(KeyValues *) = 0;
    // Slot 42 on Linux, 41 on Windows. Being last, it moves no other slot, but Episode One's table
    // ends before it, so it can't be called through that one.
    virtual void ClientProjectile(IRecipientFilter &, float, const Vector *, const Vector *, int, int,
                                  CBaseEntity *) = 0;
};

}  // namespace ob
