// The gibs alive on the server, read from the engine's record of entities made and removed.
#pragma once
#include <set>

#include "host/server/sim_server.h"

namespace crimzor_test {

// Edict indices of the props made since `mark` (a position in the entity record) that are
// still there, each index once.
inline std::set<int> LiveGibsSince(simhost::SimServer &server, size_t mark) {
    std::set<int> live;
    const auto &changes = server.Observer().EntityChanges();
    for (size_t i = mark; i < changes.size(); ++i) {
        if (changes[i].className != "prop_physics_multiplayer") continue;
        if (changes[i].created) live.insert(changes[i].entityIndex);
        else live.erase(changes[i].entityIndex);
    }
    return live;
}

inline size_t EntityMark(simhost::SimServer &server) { return server.Observer().EntityChanges().size(); }

}  // namespace crimzor_test
