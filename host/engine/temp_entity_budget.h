// The engine's per-update allowance of temporary entities per client: in multiplayer a
// client gets at most 32 in one update (sv_multiplayer_maxtempentities); what comes beyond
// that in the same update is dropped for that client and counted.
#pragma once
#include <map>

#include "tier0/platform.h"

namespace simhost {

class TempEntityBudget {
public:
    static constexpr int kPerUpdate = 32;

    // True when the client may still receive one in this update (the tick), and counts it.
    bool Admit(int client, int tick);
    int DroppedFor(int client) const;
    int DroppedTotal() const { return droppedTotal_; }

private:
    struct Update {
        int tick = -1;
        int sent = 0;
        int dropped = 0;
    };
    // Clients by index, as the engine keeps them; an index no client can have (a filter may
    // name anything) is kept aside.
    const Update *Find(int client) const;

    Update clients_[ABSOLUTE_PLAYER_LIMIT + 1];
    std::map<int, Update> others_;
    int droppedTotal_ = 0;
};

}  // namespace simhost
