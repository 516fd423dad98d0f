// Readable names for the hooks the core lists ("IServerGameDLL::LevelInit",
// "CBaseEntity::TraceAttack"): the version-4 protocol hands the core only a slot and a
// prototype, so the server names a slot from what it knows of the hooked instance.
#pragma once
#include <string>

namespace simhost {

class SimServer;

// "<Class>::<Method>" for a slot of an instance the server knows, else "slot <index>".
std::string NameOfHookedSlot(SimServer &server, void *instance, int vtblIndex);

}  // namespace simhost
