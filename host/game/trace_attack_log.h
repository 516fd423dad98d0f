// Every TraceAttack the game's entities received, for tests and the engine's sim_ commands.
#pragma once
#include <vector>

#include "sim_interfaces.h"

namespace simhost {

class TraceAttackLog {
public:
    static TraceAttackLog &Instance();

    void Add(const SimTraceAttack &record) { m_records.push_back(record); }
    const std::vector<SimTraceAttack> &Records() const { return m_records; }
    void Clear() { m_records.clear(); }

private:
    std::vector<SimTraceAttack> m_records;
};

}  // namespace simhost
