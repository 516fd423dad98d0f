/*
 * Gives access to the map's static props, which are handled as collideables and addressed by index
 * or by handle. The server interface derives from the common one, so its bulk queries continue the
 * same virtual table from slot 5, and a method added to the base would shift them.
 */
#pragma once
#include "mathlib/vector.h"
#include "public/basehandle.h"
#include "tier1/utlvector.h"

#define INTERFACEVERSION_STATICPROPMGR_SERVER "StaticPropMgrServer002"

class IHandleEntity;
class ICollideable;
class IPhysicsEnvironment;
class IVPhysicsKeyHandler;
struct Ray_t;
class CGameTrace;
typedef CGameTrace trace_t;

// No destructor. The two IsStaticProp overloads sit in MSVC's reverse order on Windows.
class IStaticPropMgr {
public:
    virtual void CreateVPhysicsRepresentations(IPhysicsEnvironment *physenv, IVPhysicsKeyHandler *pDefaults,
                                               void *pGameData) = 0;
    virtual void TraceRayAgainstStaticProp(const Ray_t &ray, int staticPropIndex, trace_t &tr) = 0;
#if defined(_WIN32)
    // The handle form is slot 2 here and slot 3 in the other branch, so the two orders must not be
    // merged.
    virtual bool IsStaticProp(CBaseHandle handle) const = 0;
    virtual bool IsStaticProp(IHandleEntity *pHandleEntity) const = 0;
#else
    virtual bool IsStaticProp(IHandleEntity *pHandleEntity) const = 0;
    virtual bool IsStaticProp(CBaseHandle handle) const = 0;
#endif
    virtual ICollideable *GetStaticPropByIndex(int propIndex) = 0;

protected:
    ~IStaticPropMgr() {}
};

// StaticPropMgrServer002.
class IStaticPropMgrServer : public IStaticPropMgr {
public:
    // The caller supplies the vector; the pointers put in it refer to props the engine owns.
    virtual void GetAllStaticProps(CUtlVector<ICollideable *> *output) = 0;
    virtual void GetAllStaticPropsInAABB(const Vector &vecMins, const Vector &vecMaxs,
                                         CUtlVector<ICollideable *> *output) = 0;
    virtual void GetAllStaticPropsInOBB(const Vector &ptOrigin, const Vector &vecAxis1, const Vector &vecAxis2,
                                        const Vector &vecAxis3, CUtlVector<ICollideable *> *output) = 0;

protected:
    ~IStaticPropMgrServer() {}
};
