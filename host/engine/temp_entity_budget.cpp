#include "temp_entity_budget.h"

namespace simhost {

bool TempEntityBudget::Admit(int client, int tick) {
    Update &update = updates_[client];
    if (update.tick != tick) {
        update.tick = tick;
        update.sent = 0;
    }
    if (update.sent < kPerUpdate) {
        ++update.sent;
        return true;
    }
    ++dropped_[client];
    ++droppedTotal_;
    return false;
}

int TempEntityBudget::DroppedFor(int client) const {
    auto it = dropped_.find(client);
    return it == dropped_.end() ? 0 : it->second;
}

}  // namespace simhost
