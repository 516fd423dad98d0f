/*
 * Answers traces and point queries against a small built-in world of axis-aligned boxes, plus
 * static props and the entities in the edict table. TraceRay sweeps the ray against each candidate
 * with RayBox and keeps the nearest hit, from which it fills in the result. The trace type, the
 * contents mask and the caller's filter decide which candidates are tested. Edicts and props are
 * read afresh on each trace, so moved entities need no update here.
 */
#include "engine_trace.h"

#include <cstring>

#include "edict_table.h"
#include "public/edict.h"
#include "static_props.h"

namespace simhost {

namespace {

struct Hit {
    float fraction = 1.0f;
    Vector normal;
    bool startSolid = false;
};

// Slab test of a swept point against a box grown by the ray's extents.
bool RayBox(const Vector &start, const Vector &delta, const Vector &mins, const Vector &maxs, const Vector &ext,
            Hit *hit) {
    // enter and exit are fractions of delta. For a start at x 0, a delta of 100 and a box from 40
    // to 60, they become 0.4 and 0.6; an extent of 16 widens the box to 24 to 76, and the hit
    // comes at 0.24.
    float enter = -1.0f, exit = 1.0f;
    Vector normal;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = mins[axis] - ext[axis], hi = maxs[axis] + ext[axis];
        float s = start[axis], d = delta[axis];
        // Touching a face is not being inside, so a trace starting on the floor's surface can move
        // up or along it without being reported as stuck.
        if (s <= lo || s >= hi) inside = false;
        // Without movement on this axis the division below is impossible; the start must already
        // lie between the two faces.
        if (d == 0.0f) {
            if (s < lo || s > hi) return false;
            continue;
        }
        float t1 = (lo - s) / d, t2 = (hi - s) / d;
        float sign = -1.0f;
        // Moving towards lower values meets the high face first, so the times are swapped and the
        // normal points the positive way.
        if (t1 > t2) {
            float t = t1;
            t1 = t2;
            t2 = t;
            sign = 1.0f;
        }
        if (t1 > enter) {
            enter = t1;
            normal.Init();
            normal[axis] = sign;
        }
        if (t2 < exit) exit = t2;
        // The ray must be within all three slabs at once; entering one after leaving another means
        // a miss.
        if (enter > exit) return false;
    }
    if (inside) {
        hit->fraction = 0.0f;
        hit->startSolid = true;
        return true;
    }
    // A negative enter means that the faces were crossed before the start, as when moving away
    // from a box being touched.
    if (enter < 0.0f || enter > 1.0f) return false;
    hit->fraction = enter;
    hit->normal = normal;
    return true;
}

bool Inside(const Vector &p, const Vector &mins, const Vector &maxs) {
    for (int a = 0; a < 3; ++a)
        if (p[a] < mins[a] || p[a] > maxs[a]) return false;
    return true;
}

// Players get contents of their own, so a mask without CONTENTS_MONSTER passes through them while
// still hitting other entities.
int EntityContents(edict_t *e) {
    if (std::strcmp(e->GetClassName(), "player") == 0) return CONTENTS_MONSTER;
    return CONTENTS_SOLID;
}

}  // namespace

EngineTrace::EngineTrace(EdictTable &edicts, const StaticPropManager &props) : edicts_(edicts), props_(props) {
    const float big = kWorldExtent;
    boxes_.push_back({Vector(-big, -big, -64.0f), Vector(big, big, 0.0f)});      // the floor
    boxes_.push_back({Vector(512, -128, 0), Vector(640, 128, 128)});            // a wall east
    boxes_.push_back({Vector(-640, -128, 0), Vector(-512, 128, 128)});          // a wall west
    boxes_.push_back({Vector(-64, 512, 0), Vector(64, 576, 256)});              // a pillar north
}

// Looks only at the world boxes, not at props or entities, and counts a point on a face as solid.
int EngineTrace::GetPointContents(const Vector &p, IHandleEntity **ppEntity) {
    if (ppEntity) *ppEntity = nullptr;
    for (const WorldBox &b : boxes_)
        if (Inside(p, b.mins, b.maxs)) return CONTENTS_SOLID;
    return CONTENTS_EMPTY;
}

void EngineTrace::TraceRay(const Ray_t &ray, unsigned int fMask, ITraceFilter *filter, trace_t *tr) {
    if (!tr) return;
    *tr = trace_t();
    tr->startpos = ray.m_Start + ray.m_StartOffset;
    tr->fraction = 1.0f;
    tr->surface.name = "**empty**";
    TraceType_t type = filter ? filter->GetTraceType() : TRACE_EVERYTHING;

    Hit best;
    CBaseEntity *bestEntity = nullptr;
    int bestContents = 0;
    bool any = false;
    auto consider = [&](const Hit &h, CBaseEntity *ent, int contents) {
        // any lets a hit at fraction 1, exactly at the ray's end, be recorded although best also
        // starts at 1. On a tie the earlier candidate stays, so the world wins over entities.
        if (!any || h.fraction < best.fraction) {
            best = h;
            bestEntity = ent;
            bestContents = contents;
            any = true;
        }
    };

    if (type != TRACE_ENTITIES_ONLY && (fMask & CONTENTS_SOLID)) {
        edict_t *world = edicts_.InUse(0);
        // Hits on boxes and props are both reported as the world's entity, which is null while
        // edict 0 has none.
        CBaseEntity *worldEntity = world && world->GetUnknown() ? world->GetUnknown()->GetBaseEntity() : nullptr;
        for (const WorldBox &b : boxes_) {
            Hit h;
            if (RayBox(tr->startpos, ray.m_Delta, b.mins, b.maxs, ray.m_Extents, &h)) consider(h, worldEntity, CONTENTS_SOLID);
        }
        for (int i = 0; i < props_.GetStaticPropCount(); ++i) {
            const StaticProp &prop = props_.Prop(i);
            IHandleEntity *handle = const_cast<StaticProp *>(&prop);
            if (filter && !filter->ShouldHitEntity(handle, (int)fMask)) continue;
            Hit h;
            if (RayBox(tr->startpos, ray.m_Delta, prop.Mins(), prop.Maxs(), ray.m_Extents, &h))
                consider(h, worldEntity, CONTENTS_SOLID);
        }
    }

    if (type != TRACE_WORLD_ONLY) {
        // Edict 0 is the world, already covered by the boxes above.
        for (int i = 1; i < MAX_EDICTS; ++i) {
            edict_t *e = edicts_.InUse(i);
            if (!e || !e->GetUnknown()) continue;
            ICollideable *c = e->GetCollideable();
            if (!c || c->GetSolid() == SOLID_NONE) continue;
            int contents = EntityContents(e);
            if (!(contents & fMask)) continue;
            if (filter && !filter->ShouldHitEntity(e->GetUnknown(), (int)fMask)) continue;
            // The bounds are moved to the entity's origin but not rotated, so its angles do not
            // affect the trace.
            Vector origin = c->GetCollisionOrigin();
            Hit h;
            if (RayBox(tr->startpos, ray.m_Delta, origin + c->OBBMins(), origin + c->OBBMaxs(), ray.m_Extents, &h))
                consider(h, e->GetUnknown()->GetBaseEntity(), contents);
        }
    }

    if (any) {
        tr->fraction = best.fraction;
        tr->startsolid = best.startSolid;
        tr->allsolid = best.startSolid;
        tr->plane.normal = best.normal;
        tr->contents = bestContents;
        tr->m_pEnt = bestEntity;
        tr->surface.name = "simulated/solid";
    }
    // With no hit the fraction is still 1, and the end is the full length of the ray.
    tr->endpos = tr->startpos + ray.m_Delta * tr->fraction;
}

}  // namespace simhost
