/*
 * Stores client names by entity index, from 1 to ABSOLUTE_PLAYER_LIMIT; writes outside that range
 * are ignored and reads give an empty string.
 */
#include "client_roster.h"

namespace simhost {
namespace {
bool InRange(int entityIndex) { return entityIndex >= 1 && entityIndex <= ABSOLUTE_PLAYER_LIMIT; }
}  // namespace

ClientRoster &ClientRoster::Instance() {
    static ClientRoster roster;
    return roster;
}

void ClientRoster::SetName(int entityIndex, const char *name) {
    if (InRange(entityIndex)) m_names[entityIndex] = name ? name : "";
}

// The pointer belongs to the stored string, so a later SetName or Forget can invalidate it.
const char *ClientRoster::Name(int entityIndex) const { return InRange(entityIndex) ? m_names[entityIndex].c_str() : ""; }

void ClientRoster::Forget(int entityIndex) {
    if (InRange(entityIndex)) m_names[entityIndex].clear();
}

}  // namespace simhost
