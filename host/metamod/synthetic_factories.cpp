/*
 * Gives callers plain factory functions that end in a member call on an SmmApi. SyntheticFactory
 * picks one Thunk per kind, and the thunk reads g_owner on each query, so a factory handed out
 * earlier follows a later change of owner.
 */
#include "synthetic_factories.h"

#include "smm_api.h"

namespace simhost {

namespace {

SmmApi *g_owner = nullptr;

template <FactoryKind kind>
void *Thunk(const char *name, int *code) {
    if (!g_owner) {
        // Without an owner the query fails like any unknown name.
        if (code) *code = IFACE_FAILED;
        return nullptr;
    }
    return g_owner->SyntheticQuery(kind, name, code);
}

}  // namespace

CreateInterfaceFn SyntheticFactory(FactoryKind kind) {
    switch (kind) {
        case FactoryKind::Engine: return &Thunk<FactoryKind::Engine>;
        case FactoryKind::GameDll: return &Thunk<FactoryKind::GameDll>;
        case FactoryKind::FileSystem: return &Thunk<FactoryKind::FileSystem>;
        case FactoryKind::Physics: break;
    }
    return &Thunk<FactoryKind::Physics>;
}

void SetSyntheticFactoryOwner(SmmApi *api) { g_owner = api; }

SmmApi *SyntheticFactoryOwner() { return g_owner; }

}  // namespace simhost
