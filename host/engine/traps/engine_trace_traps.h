// IEngineTrace with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/engine/IEngineTrace.h"

namespace simhost {

// Implements IEngineTrace with methods that pass their qualified name to SIM_TRAP and do no
// tracing, clipping or world lookup of their own. There is no shared state, so each call stands
// alone and cannot affect a later one. Results that would come back through a pointer or
// reference, such as a trace_t or a list, are left unwritten.
class EngineTraceTraps : public IEngineTrace {
public:
    int GetPointContents(const Vector &, IHandleEntity **) override { SIM_TRAP("IEngineTrace::GetPointContents"); }
    int GetPointContents_Collideable(ICollideable *, const Vector &) override {
        SIM_TRAP("IEngineTrace::GetPointContents_Collideable");
    }
    void ClipRayToEntity(const Ray_t &, unsigned int, IHandleEntity *, trace_t *) override {
        SIM_TRAP("IEngineTrace::ClipRayToEntity");
    }
    void ClipRayToCollideable(const Ray_t &, unsigned int, ICollideable *, trace_t *) override {
        SIM_TRAP("IEngineTrace::ClipRayToCollideable");
    }
    // The outcome of a trace travels only through the trace_t pointer, since the method returns
    // void. A trap that let the caller go on would leave it reading whatever the structure held
    // before the call.
    void TraceRay(const Ray_t &, unsigned int, ITraceFilter *, trace_t *) override {
        SIM_TRAP("IEngineTrace::TraceRay");
    }
    void SetupLeafAndEntityListRay(const Ray_t &, CTraceListData &) override {
        SIM_TRAP("IEngineTrace::SetupLeafAndEntityListRay");
    }
    void SetupLeafAndEntityListBox(const Vector &, const Vector &, CTraceListData &) override {
        SIM_TRAP("IEngineTrace::SetupLeafAndEntityListBox");
    }
    // Takes the CTraceListData that the two setup methods above also take by reference. Those trap
    // as well, so a caller that builds the list first and then traces against it is stopped at the
    // first step.
    void TraceRayAgainstLeafAndEntityList(const Ray_t &, CTraceListData &, unsigned int, ITraceFilter *,
                                          trace_t *) override {
        SIM_TRAP("IEngineTrace::TraceRayAgainstLeafAndEntityList");
    }
    void SweepCollideable(ICollideable *, const Vector &, const Vector &, const QAngle &, unsigned int,
                          ITraceFilter *, trace_t *) override {
        SIM_TRAP("IEngineTrace::SweepCollideable");
    }
    void EnumerateEntities(const Ray_t &, bool, IEntityEnumerator *) override {
        SIM_TRAP("IEngineTrace::EnumerateEntities");
    }
    // Box form of the ray overload above, with two vectors in place of the ray and the flag. The
    // two share one label.
    void EnumerateEntities(const Vector &, const Vector &, IEntityEnumerator *) override {
        SIM_TRAP("IEngineTrace::EnumerateEntities");
    }
    ICollideable *GetCollideable(IHandleEntity *) override { SIM_TRAP("IEngineTrace::GetCollideable"); }
    int GetStatByIndex(int, bool) override { SIM_TRAP("IEngineTrace::GetStatByIndex"); }
    void GetBrushesInAABB(const Vector &, const Vector &, CUtlVector<int> *, int) override {
        SIM_TRAP("IEngineTrace::GetBrushesInAABB");
    }
    CPhysCollide *GetCollidableFromDisplacementsInAABB(const Vector &, const Vector &) override {
        SIM_TRAP("IEngineTrace::GetCollidableFromDisplacementsInAABB");
    }
    bool GetBrushInfo(int, CUtlVector<const cplane_t *> *, int *) override { SIM_TRAP("IEngineTrace::GetBrushInfo"); }
    bool PointOutsideWorld(const Vector &) override { SIM_TRAP("IEngineTrace::PointOutsideWorld"); }
    int GetLeafContainingPoint(const Vector &) override { SIM_TRAP("IEngineTrace::GetLeafContainingPoint"); }
};

}  // namespace simhost
