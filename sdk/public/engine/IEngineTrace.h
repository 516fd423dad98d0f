/*
 * Describes the engine's collision queries and the plain data exchanged with it. A caller fills a
 * Ray_t, passes it with a contents mask and a filter to TraceRay, and reads the outcome from a
 * trace_t it supplied; the engine calls back into the filter during the trace. The calls go
 * through a virtual table laid out by the engine's own compiler, so the order of the virtual
 * methods and the layout of the struct fields are part of the contract.
 */
#pragma once
#include "mathlib/vector.h"
#include "public/const.h"
#include "tier1/utlvector.h"

class IHandleEntity;
class CBaseEntity;
class ICollideable;
class CTraceListData;
class IEntityEnumerator;
class CPhysCollide;
class QAngle;
struct cplane_t;

#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"

enum TraceType_t { TRACE_EVERYTHING = 0, TRACE_WORLD_ONLY, TRACE_ENTITIES_ONLY, TRACE_EVERYTHING_FILTER_PROPS };

// The engine calls these on a filter the caller (the game, or the plug-in) built. No destructor.
class ITraceFilter {
public:
    virtual bool ShouldHitEntity(IHandleEntity *pEntity, int contentsMask) = 0;
    virtual TraceType_t GetTraceType() const = 0;

protected:
    // Protected and not virtual: a virtual destructor would take slot 0 and push ShouldHitEntity
    // down, and this way deleting through the interface does not compile.
    ~ITraceFilter() {}
};

// The usual base of a filter: everything is traced unless the derived filter says otherwise.
class CTraceFilter : public ITraceFilter {
public:
    TraceType_t GetTraceType() const override { return TRACE_EVERYTHING; }
};

struct Ray_t {
    Vector m_Start;
    Vector m_Delta;
    Vector m_StartOffset;
    Vector m_Extents;
    bool m_IsRay;
    bool m_IsSwept;

    void Init(const Vector &start, const Vector &end) {
        m_Delta = end - start;
        // From (0,0,64) to (100,0,64) the delta is (100,0,0) and its square 10000, so the ray is
        // swept. Equal end points give 0 and leave a test of a single point.
        m_IsSwept = m_Delta.Dot(m_Delta) != 0;
        // Zero extents go with m_IsRay: this Init builds a line only, so a box trace needs its
        // extents and offset filled in separately.
        m_Extents.Init();
        m_IsRay = true;
        m_StartOffset.Init();
        m_Start = start;
    }
};

struct cplane_t {
    Vector normal;
    float dist;
    unsigned char type;
    unsigned char signbits;
    unsigned char pad[2];
};

struct csurface_t {
    const char *name;
    short surfaceProps;
    unsigned short flags;
};

class CGameTrace {
public:
    Vector startpos;
    Vector endpos;
    cplane_t plane;
    float fraction;
    int contents;
    unsigned short dispFlags;
    bool allsolid;
    bool startsolid;
    float fractionleftsolid;
    csurface_t surface;
    int hitgroup;
    short physicsbone;
    CBaseEntity *m_pEnt;
    int hitbox;

    // The fraction alone misses a trace that begins inside a solid: 1.0 with startsolid set still
    // counts as a hit, while 1.0 with both flags clear does not.
    bool DidHit() const { return fraction < 1.0f || allsolid || startsolid; }
};
typedef CGameTrace trace_t;

// EngineTraceServer003. No destructor: slot 0 is GetPointContents. The two EnumerateEntities
// overloads sit in MSVC's reverse order on Windows.
class IEngineTrace {
public:
    virtual int GetPointContents(const Vector &vecAbsPosition, IHandleEntity **ppEntity = nullptr) = 0;
    virtual int GetPointContents_Collideable(ICollideable *pCollide, const Vector &vecAbsPosition) = 0;
    virtual void ClipRayToEntity(const Ray_t &ray, unsigned int fMask, IHandleEntity *pEnt, trace_t *pTrace) = 0;
    virtual void ClipRayToCollideable(const Ray_t &ray, unsigned int fMask, ICollideable *pCollide,
                                      trace_t *pTrace) = 0;
    // Calls the filter's ShouldHitEntity for each entity the ray meets.
    virtual void TraceRay(const Ray_t &ray, unsigned int fMask, ITraceFilter *pTraceFilter, trace_t *pTrace) = 0;
    // Gathers the candidates into traceData, which TraceRayAgainstLeafAndEntityList then tests, so
    // this or the box form has to run first and cover the later rays.
    virtual void SetupLeafAndEntityListRay(const Ray_t &ray, CTraceListData &traceData) = 0;
    virtual void SetupLeafAndEntityListBox(const Vector &vecBoxMin, const Vector &vecBoxMax,
                                           CTraceListData &traceData) = 0;
    virtual void TraceRayAgainstLeafAndEntityList(const Ray_t &ray, CTraceListData &traceData, unsigned int fMask,
                                                  ITraceFilter *pTraceFilter, trace_t *pTrace) = 0;
    virtual void SweepCollideable(ICollideable *pCollide, const Vector &vecAbsStart, const Vector &vecAbsEnd,
                                  const QAngle &vecAngles, unsigned int fMask, ITraceFilter *pTraceFilter,
                                  trace_t *pTrace) = 0;
#if defined(_WIN32)
    // The box form is slot 9 here and slot 10 in the other branch. With one shared order, a call
    // on one platform would reach the wrong overload and have its arguments misread.
    virtual void EnumerateEntities(const Vector &vecAbsMins, const Vector &vecAbsMaxs,
                                   IEntityEnumerator *pEnumerator) = 0;
    virtual void EnumerateEntities(const Ray_t &ray, bool triggers, IEntityEnumerator *pEnumerator) = 0;
#else
    virtual void EnumerateEntities(const Ray_t &ray, bool triggers, IEntityEnumerator *pEnumerator) = 0;
    virtual void EnumerateEntities(const Vector &vecAbsMins, const Vector &vecAbsMaxs,
                                   IEntityEnumerator *pEnumerator) = 0;
#endif
    virtual ICollideable *GetCollideable(IHandleEntity *pEntity) = 0;
    virtual int GetStatByIndex(int index, bool bClear) = 0;
    // The default mask becomes -1 as an int, with each bit set, so no contents type is filtered
    // out.
    virtual void GetBrushesInAABB(const Vector &vMins, const Vector &vMaxs, CUtlVector<int> *pOutput,
                                  int iContentsMask = 0xFFFFFFFF) = 0;
    virtual CPhysCollide *GetCollidableFromDisplacementsInAABB(const Vector &vMins, const Vector &vMaxs) = 0;
    virtual bool GetBrushInfo(int iBrush, CUtlVector<const cplane_t *> *pPlanesOut, int *pContentsOut) = 0;
    virtual bool PointOutsideWorld(const Vector &ptTest) = 0;
    virtual int GetLeafContainingPoint(const Vector &ptTest) = 0;

protected:
    ~IEngineTrace() {}
};
