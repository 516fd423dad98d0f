// The game's temporary-entity system: what it sends is reported to the engine's observer.
#include "engine_links.h"
#include "game/itempents.h"
#include "image_interfaces.h"
#include "sim_interfaces.h"

namespace simhost {
namespace {

class GameTempEntsSystem final : public ITempEntsSystem {
public:
    void DispatchEffect(IRecipientFilter &filter, float delay, const Vector &pos, const char *pName,
                        const CEffectData &data) override {
        if (ISimObserver *observer = Links().observer) observer->OnDispatchEffect(filter, delay, pos, pName ? pName : "", data);
    }
    // Sprites and decals sent this way are not part of what the simulation records.
    void BloodSprite(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *dir, int r, int g, int b,
                     int a, int size) override {}
    void Decal(IRecipientFilter &filter, float delay, const Vector *pos, const Vector *start, int entity, int hitbox,
               int index) override {}
};

}  // namespace

ITempEntsSystem &GameTempEnts() {
    static GameTempEntsSystem system;
    return system;
}

}  // namespace simhost
