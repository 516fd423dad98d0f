// IEffects: the game's own small effects. Nothing in the simulation sends them.
#include "game/ieffects.h"
#include "image_interfaces.h"
#include "unused_slot.h"

namespace simhost {
namespace {

// Fills every slot of IEffects so that the game can offer a complete object. IsServer is the one
// method with a real answer here; the others take their bodies from SIM_UNUSED_SLOT, which is
// given the interface and the method name.
class GameEffectsService final : public IEffects {
public:
    // The parameters have no names because no body reads them, but their types and order must
    // match IEffects or override will not compile.
    void Beam(const Vector &, const Vector &, int, int, unsigned char, unsigned char, float, unsigned char,
              unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char,
              unsigned char) override SIM_UNUSED_SLOT(IEffects, Beam)
    void Smoke(const Vector &, int, float, float) override SIM_UNUSED_SLOT(IEffects, Smoke)
    void Sparks(const Vector &, int, int, const Vector *) override SIM_UNUSED_SLOT(IEffects, Sparks)
    void Dust(const Vector &, const Vector &, float, float) override SIM_UNUSED_SLOT(IEffects, Dust)
    void MuzzleFlash(const Vector &, const QAngle &, float, int) override SIM_UNUSED_SLOT(IEffects, MuzzleFlash)
    void MetalSparks(const Vector &, const Vector &) override SIM_UNUSED_SLOT(IEffects, MetalSparks)
    void EnergySplash(const Vector &, const Vector &, bool) override SIM_UNUSED_SLOT(IEffects, EnergySplash)
    void Ricochet(const Vector &, const Vector &) override SIM_UNUSED_SLOT(IEffects, Ricochet)
    float Time() override SIM_UNUSED_SLOT(IEffects, Time)
    bool IsServer() override { return true; }
    void SuppressEffectsSounds(bool) override SIM_UNUSED_SLOT(IEffects, SuppressEffectsSounds)
};

}  // namespace

IEffects &GameEffects() {
    // Built on the first call and shared by all callers; it has no fields, so nothing carries over
    // between them.
    static GameEffectsService effects;
    return effects;
}

}  // namespace simhost
