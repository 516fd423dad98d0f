// What the blood and gib tests share: a server of one game with the plug-in and two players
// facing each other, and short ways to read what the engine recorded.
#pragma once
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "host/shared/sim_combat.h"
#include "host/shared/sim_interfaces.h"

namespace crimzor_test {

class EffectsFixture : public simtest::ServerFixture {
protected:
    // Starts `game` with map and plug-in, and players in slots 1 and 2.
    void StartGame(const std::string &game, int players = 2) {
        layout.imageGame = game;
        options.map = game == "cstrike" ? "de_dust" : game == "dod" ? "dod_avalanche" : "dm_lockdown";
        StartServer();
        ASSERT_GT(CrimzorId(Server()), 0) << "the plug-in loaded";
        for (int i = 1; i <= players; ++i) ASSERT_EQ(AddBot("P" + std::to_string(i)), i);
        ASSERT_NE(Combat(), nullptr);
    }

    ISimCombat *Combat() { return Server().Combat(); }
    edict_t *Edict(int slot) { return Server().EdictOfSlot(slot); }
    const std::vector<simhost::SimObserver::Effect> &Effects() { return Server().Observer().Effects(); }

    // The effects recorded from position `from` on.
    std::vector<simhost::SimObserver::Effect> EffectsSince(size_t from) {
        const auto &all = Effects();
        return std::vector<simhost::SimObserver::Effect>(all.begin() + (long)std::min(from, all.size()), all.end());
    }

    static std::vector<std::string> Names(const std::vector<simhost::SimObserver::Effect> &effects) {
        std::vector<std::string> names;
        for (const auto &e : effects) names.push_back(e.name);
        return names;
    }
};

}  // namespace crimzor_test
