// What a simulated interface does at a slot it does not simulate: a real server would run
// something there, so the simulated one stops at once, naming the class and method, and the
// test that reached it fails loudly instead of running on with a made-up answer.
//
// Every engine interface has a trap base here (one header each) in which every method of the
// real table traps; a service derives from it and overrides only what it simulates.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace simhost {

[[noreturn]] inline void InterfaceTrap(const char *method) {
    std::fprintf(stderr, "simulated interface method %s called: not simulated\n", method);
    std::fflush(stdout);
    std::fflush(stderr);
    std::abort();
}

}  // namespace simhost

#define SIM_TRAP(method) ::simhost::InterfaceTrap(method)
