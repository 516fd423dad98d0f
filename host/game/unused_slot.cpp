#include "unused_slot.h"

#include <cstdio>
#include <cstdlib>

#include "engine_links.h"
#include "sim_interfaces.h"

namespace simhost {

void UnusedSlot(const char *classAndMethod) {
    char message[256];
    std::snprintf(message, sizeof(message), "unimplemented slot called: %s", classAndMethod);
    if (ISimObserver *observer = Links().observer) observer->OnTrap(message);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace simhost
