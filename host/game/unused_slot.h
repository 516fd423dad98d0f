// What a slot of one of the game's interfaces does when nothing in the simulation implements
// it: it names the class and the method, reports them to the engine's observer and stops the
// process, so a call through a wrong slot is never mistaken for a working one.
#pragma once

namespace simhost {

[[noreturn]] void UnusedSlot(const char *classAndMethod);

}  // namespace simhost

// The body of such a method: SIM_UNUSED_SLOT(IServerGameDLL, SaveInit).
#define SIM_UNUSED_SLOT(Class, Method) \
    { ::simhost::UnusedSlot(#Class "::" #Method); }
