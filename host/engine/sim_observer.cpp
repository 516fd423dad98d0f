/*
 * Records what the game reports, stamped with the current tick, for later reading through the
 * accessors. Effects pass through the temporary entity budget first, which sorts their recipients
 * into reached and dropped; an effect is stored even when it reached nobody.
 */
#include "sim_observer.h"

#include <cstdio>
#include <cstdlib>

#include "public/irecipientfilter.h"
#include "sim_clock.h"

namespace simhost {

void SimObserver::OnDispatchEffect(IRecipientFilter &filter, float delay, const Vector &origin, const char *name,
                                   const CEffectData &data) {
    int tick = clock_.Globals().tickcount;
    Effect e{name ? name : "", origin, delay, data, {}, tick, {}};
    int count = filter.GetRecipientCount();
    // Room for every recipient at once, as the engine's own per-client lists have.
    if (count > 0) e.recipients.reserve((size_t)count);
    for (int i = 0; i < count; ++i) {
        int client = filter.GetRecipientIndex(i);
        // Admit counts as it answers, so it is called once per entry; a client listed twice uses
        // two places.
        if (budget_.Admit(client, tick)) {
            e.recipients.push_back(client);
        } else {
            // If 40 clients are listed and the first refusal comes at i = 32, at most 8 can be
            // dropped, so one reserve is enough.
            if (e.dropped.empty()) e.dropped.reserve((size_t)(count - i));
            e.dropped.push_back(client);
        }
    }
    effects_.push_back(std::move(e));
}

void SimObserver::OnGameDecal(int entityIndex, const Vector &position, const char *decalName) {
    decals_.push_back({entityIndex, position, decalName ? decalName : "", clock_.Globals().tickcount});
}

void SimObserver::OnRoundRestart() { decals_.clear(); }

void SimObserver::OnEntityCreated(int entityIndex, const char *className) {
    entities_.push_back({entityIndex, className ? className : "", true, clock_.Globals().tickcount});
}

void SimObserver::OnEntityRemoved(int entityIndex, const char *className) {
    entities_.push_back({entityIndex, className ? className : "", false, clock_.Globals().tickcount});
}

void SimObserver::OnTrap(const char *message) {
    std::fprintf(stderr, "TRAP: %s\n", message ? message : "(no message)");
    // abort need not flush open streams, so earlier output could be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::abort();
}

void SimObserver::Clear() {
    effects_.clear();
    decals_.clear();
    entities_.clear();
}

}  // namespace simhost
