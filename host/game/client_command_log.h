// Every client command the game's ClientCommand received, for tests and the sim_ commands.
#pragma once
#include <vector>

#include "sim_interfaces.h"

namespace simhost {

class ClientCommandLog {
public:
    static ClientCommandLog &Instance();

    void Add(int clientIndex, const char *command, const char *args);
    const std::vector<SimClientCommand> &Records() const { return m_records; }
    void Clear() { m_records.clear(); }

private:
    std::vector<SimClientCommand> m_records;
};

}  // namespace simhost
