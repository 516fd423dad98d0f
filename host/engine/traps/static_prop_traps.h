// IStaticPropMgrServer with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/engine/IStaticPropMgr.h"

namespace simhost {

// Aborts on static-prop queries that a deriving service has not overridden, printing the method's
// name first. Calls run straight from the slot into InterfaceTrap; there is no state, and the
// output vectors and trace are not filled, so a caller cannot take an empty list for a world
// without static props.
class StaticPropMgrTraps : public IStaticPropMgrServer {
public:
    void CreateVPhysicsRepresentations(IPhysicsEnvironment *, IVPhysicsKeyHandler *, void *) override {
        SIM_TRAP("IStaticPropMgrServer::CreateVPhysicsRepresentations");
    }
    void TraceRayAgainstStaticProp(const Ray_t &, int, trace_t &) override {
        SIM_TRAP("IStaticPropMgrServer::TraceRayAgainstStaticProp");
    }
    // Both IsStaticProp overloads, by entity pointer and by handle, print the same name; a service
    // has to override both to answer both forms.
    bool IsStaticProp(IHandleEntity *) const override { SIM_TRAP("IStaticPropMgrServer::IsStaticProp"); }
    bool IsStaticProp(CBaseHandle) const override { SIM_TRAP("IStaticPropMgrServer::IsStaticProp"); }
    ICollideable *GetStaticPropByIndex(int) override { SIM_TRAP("IStaticPropMgrServer::GetStaticPropByIndex"); }
    void GetAllStaticProps(CUtlVector<ICollideable *> *) override {
        SIM_TRAP("IStaticPropMgrServer::GetAllStaticProps");
    }
    void GetAllStaticPropsInAABB(const Vector &, const Vector &, CUtlVector<ICollideable *> *) override {
        SIM_TRAP("IStaticPropMgrServer::GetAllStaticPropsInAABB");
    }
    void GetAllStaticPropsInOBB(const Vector &, const Vector &, const Vector &, const Vector &,
                                CUtlVector<ICollideable *> *) override {
        SIM_TRAP("IStaticPropMgrServer::GetAllStaticPropsInOBB");
    }
};

}  // namespace simhost
