/*
 * Holds the one EngineLinks instance that all callers share and change.
 */
#include "engine_links.h"

namespace simhost {

EngineLinks &Links() {
    static EngineLinks links;
    return links;
}

}  // namespace simhost
