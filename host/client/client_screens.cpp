/*
 * Looks a slot up without inserting; unknown slots share one blank, read-only client.
 */
#include "client_screens.h"

namespace simclient {

const ClientScreen &ClientScreens::Of(int slot) const {
    static const ClientScreen blank;
    auto it = screens_.find(slot);
    return it == screens_.end() ? blank : it->second;
}

}  // namespace simclient
