// What the game keeps about clients between the engine's callbacks: the name each connected
// with, whose command the engine is about to run, and whether the next put-in makes no player
// entity.
#pragma once
#include <string>

#include "tier0/platform.h"

namespace simhost {

class ClientRoster {
public:
    static ClientRoster &Instance();

    void SetName(int entityIndex, const char *name);
    // Empty for a slot nobody connected to.
    const char *Name(int entityIndex) const;
    void Forget(int entityIndex);

    void SetCommandClient(int index) { m_commandClient = index; }
    // As the engine gave it: the player slot minus one.
    int CommandClient() const { return m_commandClient; }

    void SetSkipPlayerEntity(bool skip) { m_skipPlayerEntity = skip; }
    // Whether the put-in at hand makes no player entity; the switch falls back to off.
    bool TakeSkipPlayerEntity() {
        bool skip = m_skipPlayerEntity;
        m_skipPlayerEntity = false;
        return skip;
    }

private:
    std::string m_names[ABSOLUTE_PLAYER_LIMIT + 1];
    int m_commandClient = -1;
    bool m_skipPlayerEntity = false;
};

}  // namespace simhost
