// ISimObserver: what the game image reports that clients would see, recorded for tests and
// the timeline. A trap (a call through a virtual slot the game has no operation at) stops
// the process with its message, so the faulty call fails its test at once.
#pragma once
#include <string>
#include <vector>

#include "game/itempents.h"
#include "shared/sim_interfaces.h"
#include "temp_entity_budget.h"

namespace simhost {

class SimClock;

class SimObserver : public ISimObserver {
public:
    struct Effect {
        std::string name;
        Vector origin;
        float delay;
        CEffectData data;
        std::vector<int> recipients;  // the clients it reached
        int tick;
        std::vector<int> dropped;     // the clients past their budget for this update
    };
    struct GameDecal {
        int entityIndex;
        Vector position;
        std::string decal;
        int tick;
    };
    struct EntityChange {
        int entityIndex;
        std::string className;
        bool created;
        int tick;
    };

    explicit SimObserver(const SimClock &clock) : clock_(clock) {}

    void OnDispatchEffect(IRecipientFilter &filter, float delay, const Vector &origin, const char *name,
                          const CEffectData &data) override;
    void OnGameDecal(int entityIndex, const Vector &position, const char *decalName) override;
    void OnEntityCreated(int entityIndex, const char *className) override;
    void OnEntityRemoved(int entityIndex, const char *className) override;
    [[noreturn]] void OnTrap(const char *message) override;
    // The game's decals are cleared on every client; static decals are the engine's and stay.
    void OnRoundRestart() override;

    const std::vector<Effect> &Effects() const { return effects_; }
    const std::vector<GameDecal> &GameDecals() const { return decals_; }
    const std::vector<EntityChange> &EntityChanges() const { return entities_; }
    const TempEntityBudget &Budget() const { return budget_; }
    void Clear();

private:
    const SimClock &clock_;
    std::vector<Effect> effects_;
    std::vector<GameDecal> decals_;
    std::vector<EntityChange> entities_;
    TempEntityBudget budget_;
};

}  // namespace simhost
