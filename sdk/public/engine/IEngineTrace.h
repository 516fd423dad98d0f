#pragma once
#include "mathlib/vector.h"
#include "public/const.h"

class IHandleEntity;
class CBaseEntity;

#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"

enum TraceType_t { TRACE_EVERYTHING = 0, TRACE_WORLD_ONLY, TRACE_ENTITIES_ONLY, TRACE_EVERYTHING_FILTER_PROPS };

class ITraceFilter {
public:
    virtual bool ShouldHitEntity(IHandleEntity *pEntity, int contentsMask) = 0;
    virtual TraceType_t GetTraceType() const = 0;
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
        m_IsSwept = m_Delta.Dot(m_Delta) != 0;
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

    bool DidHit() const { return fraction < 1.0f || allsolid || startsolid; }
};
typedef CGameTrace trace_t;

class IEngineTrace {
public:
    virtual ~IEngineTrace() {}
    virtual int GetPointContents(const Vector &vecAbsPosition, IHandleEntity **ppEntity = nullptr) = 0;
    virtual void TraceRay(const Ray_t &ray, unsigned int fMask, ITraceFilter *pTraceFilter, trace_t *pTrace) = 0;
};
