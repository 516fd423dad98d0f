// A hook manager's prototype as the core keeps it: copied out of the manager's ProtoInfo, and
// compared the way version 5 compares them (only to find the hooks a removal names).
#pragma once
#include <cstddef>
#include <vector>

#include "ob/sourcehook/sh_iface.h"

namespace simhost::ob {

struct Pass {
    std::size_t size = 0;
    int type = 0;
    unsigned flags = 0;
};

struct Proto {
    int version = -1;  // 1 or 2 (from the size of params entry 0); -1 when unknown
    int convention = 0;
    Pass ret;
    std::vector<Pass> params;  // without the marker entry

    static Proto From(const SourceHook::ProtoInfo *info);
    // Equal counts, conventions equal or one unknown, and every value passed with the same size
    // (a reference as a pointer); types and flags only when both types are known.
    bool SameAs(const Proto &other) const;
};

}  // namespace simhost::ob
