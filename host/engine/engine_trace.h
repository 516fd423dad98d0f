// IEngineTrace over a simple world: a solid floor at height 0 and a few solid boxes (the same
// on every map), the static props' boxes, and every entity's collideable box. The trace
// filter it is handed decides which entities and static props count; the world always does
// unless the filter asks for entities only.
#pragma once
#include <vector>

#include "mathlib/vector.h"
#include "traps/engine_trace_traps.h"

namespace simhost {

class EdictTable;
class StaticPropManager;

struct WorldBox {
    Vector mins, maxs;
};

// The rest of the table traps (EngineTraceTraps).
class EngineTrace final : public EngineTraceTraps {
public:
    static constexpr float kWorldExtent = 16384.0f;

    EngineTrace(EdictTable &edicts, const StaticPropManager &props);

    int GetPointContents(const Vector &vecAbsPosition, IHandleEntity **ppEntity) override;
    void TraceRay(const Ray_t &ray, unsigned int fMask, ITraceFilter *pTraceFilter, trace_t *pTrace) override;

    const std::vector<WorldBox> &WorldBoxes() const { return boxes_; }

private:
    EdictTable &edicts_;
    const StaticPropManager &props_;
    std::vector<WorldBox> boxes_;  // the floor first
};

}  // namespace simhost
