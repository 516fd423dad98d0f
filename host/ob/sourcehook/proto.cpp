/*
 * Copies a manager's prototype into memory the core owns and compares two such copies. Input that
 * From cannot read keeps version -1, and SameAs refuses that version, so an unreadable prototype
 * matches nothing.
 */
#include "proto.h"

namespace simhost::ob {

namespace {

std::size_t PassedSize(const Pass &p) {
    return (p.flags & SourceHook::PassInfo::PassFlag_ByRef) ? sizeof(void *) : p.size;
}

bool SamePass(const Pass &a, const Pass &b) {
    if (PassedSize(a) != PassedSize(b)) return false;
    // With either type unknown (0), the equal size above is enough.
    if (a.type != 0 && b.type != 0) return a.type == b.type && a.flags == b.flags;
    return true;
}

}  // namespace

Proto Proto::From(const SourceHook::ProtoInfo *info) {
    Proto p;
    if (!info || !info->paramsPassInfo || info->numOfParams < 0) return p;
    // Entry 0 is no parameter; its size tells the layout: 0 gives version 1, and 1 gives version
    // 2.
    const std::size_t marker = info->paramsPassInfo[0].size;
    if (marker != 0 && marker != 1) return p;
    p.version = marker == 1 ? 2 : 1;
    p.convention = info->convention;
    p.ret = {info->retPassInfo.size, info->retPassInfo.type, info->retPassInfo.flags};
    // Parameters start at entry 1, so the array must hold numOfParams + 1 entries.
    for (int i = 1; i <= info->numOfParams; ++i) {
        const SourceHook::PassInfo &e = info->paramsPassInfo[i];
        p.params.push_back({e.size, e.type, e.flags});
    }
    return p;
}

// Versions 1 and 2 may match each other; only an unknown version rules a match out.
bool Proto::SameAs(const Proto &other) const {
    if (version < 0 || other.version < 0) return false;
    if (params.size() != other.params.size()) return false;
    if (convention != other.convention && convention != 0 && other.convention != 0) return false;
    if (!SamePass(ret, other.ret)) return false;
    for (std::size_t i = 0; i < params.size(); ++i)
        if (!SamePass(params[i], other.params[i])) return false;
    return true;
}

}  // namespace simhost::ob
