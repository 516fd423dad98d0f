#include "static_props.h"

namespace simhost {

StaticPropManager::StaticPropManager() {
    // A few crates standing on the floor, the same on every map.
    props_.push_back(std::make_unique<StaticProp>(0, Vector(300, 300, 0), Vector(340, 340, 40)));
    props_.push_back(std::make_unique<StaticProp>(1, Vector(-340, 300, 0), Vector(-300, 340, 40)));
    props_.push_back(std::make_unique<StaticProp>(2, Vector(300, -340, 0), Vector(340, -300, 40)));
}

bool StaticPropManager::IsStaticProp(IHandleEntity *pHandleEntity) const {
    for (const auto &p : props_)
        if (p.get() == pHandleEntity) return true;
    return false;
}

}  // namespace simhost
