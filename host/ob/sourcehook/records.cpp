/*
 * Stores what a manager reports about itself and answers lookups in which a record marked dead
 * counts as absent, though it still sits in its list.
 */
#include "records.h"

namespace simhost::ob {

void ManagerRecord::SetInfo(int hookman_version, int vtbloffs_, int vtblidx_, SourceHook::ProtoInfo *proto_,
                            void *hookfunc_vfnptr) {
    described = true;
    version = hookman_version;
    vtbloffs = vtbloffs_;
    vtblidx = vtblidx_;
    proto = Proto::From(proto_);
    hookfuncVfnptr = hookfunc_vfnptr;
}

bool InstanceRecord::HasLiveHooks() const {
    for (const HookRecord *h : pre)
        if (!h->dead) return true;
    for (const HookRecord *h : post)
        if (!h->dead) return true;
    return false;
}

// A null adjusted_ finds the record that serves every instance of the table.
InstanceRecord *SlotRecord::Find(void *adjusted_) const {
    for (InstanceRecord *i : instances)
        if (!i->dead && i->adjusted == adjusted_) return i;
    return nullptr;
}

}  // namespace simhost::ob
