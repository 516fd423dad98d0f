/*
 * Counts per client what was admitted in the current tick and refuses the excess; drop counts run
 * on across ticks.
 */
#include "temp_entity_budget.h"

namespace simhost {

const TempEntityBudget::Update *TempEntityBudget::Find(int client) const {
    if (client >= 0 && client <= ABSOLUTE_PLAYER_LIMIT) return &clients_[client];
    auto it = others_.find(client);
    return it == others_.end() ? nullptr : &it->second;
}

bool TempEntityBudget::Admit(int client, int tick) {
    Update &update = client >= 0 && client <= ABSOLUTE_PLAYER_LIMIT ? clients_[client] : others_[client];
    if (update.tick != tick) {
        update.tick = tick;
        update.sent = 0;
    }
    // The first 32 calls in a tick raise sent from 0 to 32 and pass; the 33rd finds 32 < 32 false
    // and is dropped.
    if (update.sent < kPerUpdate) {
        ++update.sent;
        return true;
    }
    ++update.dropped;
    ++droppedTotal_;
    return false;
}

int TempEntityBudget::DroppedFor(int client) const {
    const Update *update = Find(client);
    return update ? update->dropped : 0;
}

}  // namespace simhost
