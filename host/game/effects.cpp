// IEffects: the game's own small effects, which nothing in the simulation observes.
#include "game/ieffects.h"
#include "image_interfaces.h"

namespace simhost {
namespace {

class GameEffectsService final : public IEffects {
public:
    void Sparks(const Vector &position, int nMagnitude, int nTrailLength, const Vector *pvecDir) override {}
    void Smoke(const Vector &origin, int modelIndex, float scale, float framerate) override {}
    void Dust(const Vector &pos, const Vector &dir, float size, float speed) override {}
};

}  // namespace

IEffects &GameEffects() {
    static GameEffectsService effects;
    return effects;
}

}  // namespace simhost
