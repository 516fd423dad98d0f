// The engine's static props (StaticPropMgrServer002): the same slots as Episode One's, but they
// hand out this generation's collideables and traces.
#pragma once
#include "ob/public/edict.h"
#include "ob/tier0/platform.h"

namespace ob {

#define INTERFACEVERSION_STATICPROPMGR_SERVER "StaticPropMgrServer002"

class IPhysicsEnvironment;
class IVPhysicsKeyHandler;
template <class T>
class CUtlVector;

// No destructor: slot 0 is CreateVPhysicsRepresentations.
class IStaticPropMgr {
public:
    virtual void CreateVPhysicsRepresentations(IPhysicsEnvironment *, IVPhysicsKeyHandler *, void *) = 0;
    virtual void TraceRayAgainstStaticProp(const Ray_t &, int, trace_t &) = 0;
#if defined(_WIN32)
    virtual bool IsStaticProp(CBaseHandle) const = 0;
    virtual bool IsStaticProp(IHandleEntity *) const = 0;
#else
    virtual bool IsStaticProp(IHandleEntity *) const = 0;
    virtual bool IsStaticProp(CBaseHandle) const = 0;
#endif
    virtual ICollideable *GetStaticPropByIndex(int) = 0;

protected:
    ~IStaticPropMgr() {}
};

class IStaticPropMgrServer : public IStaticPropMgr {
public:
    virtual void GetAllStaticProps(CUtlVector<ICollideable *> *) = 0;
    virtual void GetAllStaticPropsInAABB(const Vector &, const Vector &, CUtlVector<ICollideable *> *) = 0;
    virtual void GetAllStaticPropsInOBB(const Vector &, const Vector &, const Vector &, const Vector &,
                                        CUtlVector<ICollideable *> *) = 0;

protected:
    ~IStaticPropMgrServer() {}
};

}  // namespace ob
