// IStaticPropMgrServer: the map's static props are not entities; the engine keeps a handle
// for each, and IsStaticProp tells them apart from entities (false for any entity).
#pragma once
#include <memory>
#include <vector>

#include "mathlib/vector.h"
#include "public/edict.h"
#include "traps/static_prop_traps.h"

namespace simhost {

class StaticProp : public IHandleEntity {
public:
    StaticProp(int index, const Vector &mins, const Vector &maxs) : mins_(mins), maxs_(maxs) {
        handle_.Init(index, 0);
    }
    void SetRefEHandle(const CBaseHandle &handle) override { handle_ = handle; }
    const CBaseHandle &GetRefEHandle() const override { return handle_; }
    const Vector &Mins() const { return mins_; }
    const Vector &Maxs() const { return maxs_; }

private:
    CBaseHandle handle_;
    Vector mins_, maxs_;
};

// The rest of the table traps (StaticPropMgrTraps).
class StaticPropManager final : public StaticPropMgrTraps {
public:
    StaticPropManager();
    bool IsStaticProp(IHandleEntity *pHandleEntity) const override;
    int GetStaticPropCount() const { return (int)props_.size(); }
    const StaticProp &Prop(int i) const { return *props_[i]; }

private:
    std::vector<std::unique_ptr<StaticProp>> props_;
};

}  // namespace simhost
