// The game's temporary-entity system: the effects it dispatches are reported to the engine's
// observer. Blood sprites and decals sent this way are accepted and not recorded; nothing in
// the simulation sends the other kinds, whose slots trap.
#include "engine_links.h"
#include "game/itempents.h"
#include "image_interfaces.h"
#include "sim_interfaces.h"
#include "unused_slot.h"

namespace simhost {
namespace {

class GameTempEntsSystem final : public ITempEntsSystem {
public:
    void DispatchEffect(IRecipientFilter &filter, float delay, const Vector &pos, const char *pName,
                        const CEffectData &data) override {
        if (ISimObserver *observer = Links().observer)
            observer->OnDispatchEffect(filter, delay, pos, pName ? pName : "", data);
    }
    void BloodSprite(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir, int r, int g, int b,
                     int a, int size) override {}
    void Decal(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *start, int entity, int hitbox,
               int index) override {}

#define SIM_TE_UNUSED(Method, ...) \
    void Method(__VA_ARGS__) override SIM_UNUSED_SLOT(ITempEntsSystem, Method)
    SIM_TE_UNUSED(ArmorRicochet, IRecipientFilter &, float, const Vector *, const Vector *)
    SIM_TE_UNUSED(BeamEntPoint, IRecipientFilter &, float, int, const Vector *, int, const Vector *, int, int, int, int,
                  float, float, float, int, float, int, int, int, int, int)
    SIM_TE_UNUSED(BeamEnts, IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float,
                  int, int, int, int, int)
    SIM_TE_UNUSED(BeamFollow, IRecipientFilter &, float, int, int, int, float, float, float, float, float, float,
                  float, float)
    SIM_TE_UNUSED(BeamPoints, IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, float,
                  float, float, int, float, int, int, int, int, int)
    SIM_TE_UNUSED(BeamLaser, IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float,
                  int, int, int, int, int)
    SIM_TE_UNUSED(BeamRing, IRecipientFilter &, float, int, int, int, int, int, int, float, float, int, float, int,
                  int, int, int, int, int)
    SIM_TE_UNUSED(BeamRingPoint, IRecipientFilter &, float, const Vector &, float, float, int, int, int, int, float,
                  float, int, float, int, int, int, int, int, int)
    SIM_TE_UNUSED(BeamSpline, IRecipientFilter &, float, int, Vector *)
    SIM_TE_UNUSED(BloodStream, IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int)
    SIM_TE_UNUSED(BreakModel, IRecipientFilter &, float, const Vector &, const QAngle &, const Vector &,
                  const Vector &, int, int, int, float, int)
    SIM_TE_UNUSED(BSPDecal, IRecipientFilter &, float, const Vector *, int, int)
    SIM_TE_UNUSED(ProjectDecal, IRecipientFilter &, float, const Vector *, const QAngle *, float, int)
    SIM_TE_UNUSED(Bubbles, IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float)
    SIM_TE_UNUSED(BubbleTrail, IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float)
    SIM_TE_UNUSED(DynamicLight, IRecipientFilter &, float, const Vector *, int, int, int, int, float, float, float)
    SIM_TE_UNUSED(Explosion, IRecipientFilter &, float, const Vector *, int, float, int, int, int, int,
                  const Vector *, unsigned char)
    SIM_TE_UNUSED(ShatterSurface, IRecipientFilter &, float, const Vector *, const QAngle *, const Vector *,
                  const Vector *, float, float, float, ShatterSurface_t, int, int, int, int, int, int)
    SIM_TE_UNUSED(GlowSprite, IRecipientFilter &, float, const Vector *, int, float, float, int)
    SIM_TE_UNUSED(FootprintDecal, IRecipientFilter &, float, const Vector *, const Vector *, int, int, unsigned char)
    SIM_TE_UNUSED(Fizz, IRecipientFilter &, float, const CBaseEntity *, int, int, int)
    SIM_TE_UNUSED(KillPlayerAttachments, IRecipientFilter &, float, int)
    SIM_TE_UNUSED(LargeFunnel, IRecipientFilter &, float, const Vector *, int, int)
    SIM_TE_UNUSED(MetalSparks, IRecipientFilter &, float, const Vector *, const Vector *)
    SIM_TE_UNUSED(EnergySplash, IRecipientFilter &, float, const Vector *, const Vector *, bool)
    SIM_TE_UNUSED(PlayerDecal, IRecipientFilter &, float, const Vector *, int, int)
    SIM_TE_UNUSED(ShowLine, IRecipientFilter &, float, const Vector *, const Vector *)
    SIM_TE_UNUSED(Smoke, IRecipientFilter &, float, const Vector *, int, float, int)
    SIM_TE_UNUSED(Sparks, IRecipientFilter &, float, const Vector *, int, int, const Vector *)
    SIM_TE_UNUSED(Sprite, IRecipientFilter &, float, const Vector *, int, float, int)
    SIM_TE_UNUSED(SpriteSpray, IRecipientFilter &, float, const Vector *, const Vector *, int, int, float, int)
    SIM_TE_UNUSED(WorldDecal, IRecipientFilter &, float, const Vector *, int)
    SIM_TE_UNUSED(MuzzleFlash, IRecipientFilter &, float, const Vector &, const QAngle &, float, int)
    SIM_TE_UNUSED(Dust, IRecipientFilter &, float, const Vector &, const Vector &, float, float)
    SIM_TE_UNUSED(GaussExplosion, IRecipientFilter &, float, const Vector &, const Vector &, int)
    SIM_TE_UNUSED(PhysicsProp, IRecipientFilter &, float, int, int, const Vector &, const QAngle &, const Vector &, int,
                  int)
    SIM_TE_UNUSED(TriggerTempEntity, KeyValues *)
#undef SIM_TE_UNUSED
};

}  // namespace

ITempEntsSystem &GameTempEnts() {
    static GameTempEntsSystem system;
    return system;
}

}  // namespace simhost
