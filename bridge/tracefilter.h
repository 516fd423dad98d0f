// The plug-in's own trace filter, following the standard rules of the engine's shared game code.
#pragma once
#include "public/engine/IEngineTrace.h"

class IHandleEntity;
class CBaseEntity;

class CTraceFilterSimple : public ITraceFilter {
public:
    CTraceFilterSimple(const IHandleEntity *passEntity, int collisionGroup);
    bool ShouldHitEntity(IHandleEntity *handle, int contentsMask) override;
    TraceType_t GetTraceType() const override;
    virtual void SetPassEntity(IHandleEntity *passEntity);

private:
    const IHandleEntity *m_pPassEnt;
    int m_collisionGroup;
};

bool StandardFilterRules(IHandleEntity *handle, int contentsMask);
bool PassServerEntityFilter(const IHandleEntity *touch, const IHandleEntity *pass);
// Whether two collision groups collide, as the game rules decide it.
bool UTIL_GameRulesShouldCollide(int collisionGroup0, int collisionGroup1);
