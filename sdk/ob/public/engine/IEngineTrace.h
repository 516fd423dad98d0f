// The engine's collision traces (EngineTraceServer003: Episode One's slots) and the structures
// they carry, which did not stay the same: Ray_t is 16-byte aligned VectorAligned members.
#pragma once
#include "ob/public/edict.h"
#include "ob/tier0/platform.h"

namespace ob {

#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"

// A Vector padded to 16 bytes and aligned to them; the padding is no field of the 2025 class.
class alignas(16) VectorAligned : public Vector {
public:
    VectorAligned() {}
    VectorAligned(float X, float Y, float Z) : Vector(X, Y, Z) {}
    VectorAligned &operator=(const Vector &v) {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }
};

// A ray or a swept box; 16-byte aligned as a whole. MSVC realigns such a local on the stack, and
// so does GCC, so an object of it made on either build is where the engine expects it.
struct Ray_t {
    VectorAligned m_Start;
    VectorAligned m_Delta;
    VectorAligned m_StartOffset;
    VectorAligned m_Extents;
    bool m_IsRay;
    bool m_IsSwept;

    void Init(const Vector &start, const Vector &end) {
        m_Delta = end - start;
        m_IsSwept = m_Delta.x * m_Delta.x + m_Delta.y * m_Delta.y + m_Delta.z * m_Delta.z != 0;
        m_Extents = Vector();
        m_IsRay = true;
        m_StartOffset = Vector();
        m_Start = start;
    }
};

struct cplane_t {
    Vector normal;
    float dist;
    byte type;
    byte signbits;
    byte pad[2];
};

struct csurface_t {
    const char *name;
    short surfaceProps;
    unsigned short flags;
};

class CBaseTrace {
public:
    Vector startpos;
    Vector endpos;
    cplane_t plane;
    float fraction;
    int contents;
    unsigned short dispFlags;
    bool allsolid;
    bool startsolid;
};

class CGameTrace : public CBaseTrace {
public:
    bool DidHit() const { return fraction < 1.0f || allsolid || startsolid; }

    float fractionleftsolid;
    csurface_t surface;
    int hitgroup;
    short physicsbone;
    CBaseEntity *m_pEnt;
    int hitbox;
};

enum TraceType_t : int {
    TRACE_EVERYTHING = 0,
    TRACE_WORLD_ONLY,
    TRACE_ENTITIES_ONLY,
    TRACE_EVERYTHING_FILTER_PROPS,
};

// No destructor: slot 0 is ShouldHitEntity.
class ITraceFilter {
public:
    virtual bool ShouldHitEntity(IHandleEntity *, int) = 0;
    virtual TraceType_t GetTraceType() const = 0;

protected:
    ~ITraceFilter() {}
};

class CTraceFilter : public ITraceFilter {
public:
    TraceType_t GetTraceType() const override { return TRACE_EVERYTHING; }
};

class CTraceListData;
class IEntityEnumerator;
class CPhysCollide;
class Vector4D;
template <class T>
class CUtlVector;

// No destructor: slot 0 is GetPointContents.
class IEngineTrace {
public:
    virtual int GetPointContents(const Vector &vecAbsPosition, IHandleEntity **ppEntity = nullptr) = 0;
    virtual int GetPointContents_Collideable(ICollideable *, const Vector &) = 0;
    virtual void ClipRayToEntity(const Ray_t &, unsigned int, IHandleEntity *, trace_t *) = 0;
    virtual void ClipRayToCollideable(const Ray_t &, unsigned int, ICollideable *, trace_t *) = 0;
    virtual void TraceRay(const Ray_t &, unsigned int, ITraceFilter *, trace_t *) = 0;
    virtual void SetupLeafAndEntityListRay(const Ray_t &, CTraceListData &) = 0;
    virtual void SetupLeafAndEntityListBox(const Vector &, const Vector &, CTraceListData &) = 0;
    virtual void TraceRayAgainstLeafAndEntityList(const Ray_t &, CTraceListData &, unsigned int, ITraceFilter *,
                                                  trace_t *) = 0;
    virtual void SweepCollideable(ICollideable *, const Vector &, const Vector &, const QAngle &, unsigned int,
                                  ITraceFilter *, trace_t *) = 0;
#if defined(_WIN32)
    virtual void EnumerateEntities(const Vector &, const Vector &, IEntityEnumerator *) = 0;
    virtual void EnumerateEntities(const Ray_t &, bool, IEntityEnumerator *) = 0;
#else
    virtual void EnumerateEntities(const Ray_t &, bool, IEntityEnumerator *) = 0;
    virtual void EnumerateEntities(const Vector &, const Vector &, IEntityEnumerator *) = 0;
#endif
    virtual ICollideable *GetCollideable(IHandleEntity *) = 0;
    virtual int GetStatByIndex(int, bool) = 0;
    virtual void GetBrushesInAABB(const Vector &, const Vector &, CUtlVector<int> *, int) = 0;
    virtual CPhysCollide *GetCollidableFromDisplacementsInAABB(const Vector &, const Vector &) = 0;
    virtual bool GetBrushInfo(int, CUtlVector<Vector4D> *, int *) = 0;
    virtual bool PointOutsideWorld(const Vector &) = 0;
    virtual int GetLeafContainingPoint(const Vector &) = 0;

protected:
    ~IEngineTrace() {}
};

}  // namespace ob
