/*
 * Runs code through sim_probe_call and turns the fault bits it sets into readable lines. Cdecl and
 * Thiscall share Call and differ in the self pointer and in who pops the arguments. Faults gather
 * in faults_ over all calls, while the result is returned even when a convention was broken.
 */
#include "checked_call.h"

#include <cstdio>
#include <vector>

extern "C" uint32_t sim_probe_call(const void *code, const void *self, int argc, const uint32_t *args,
                                   int calleePops, uint32_t *faults);

namespace simhost {

uint32_t CheckedCaller::Cdecl(const void *code, std::initializer_list<uint32_t> args) {
    return Call(code, nullptr, args, false);
}

uint32_t CheckedCaller::Thiscall(const void *code, const void *self, std::initializer_list<uint32_t> args) {
    return Call(code, self, args, true);
}

uint32_t CheckedCaller::Call(const void *code, const void *self, std::initializer_list<uint32_t> args,
                             bool calleePops) {
    const std::vector<uint32_t> stackArgs(args);
    uint32_t faults = 0;
    const uint32_t result = sim_probe_call(code, self, static_cast<int>(stackArgs.size()), stackArgs.data(),
                                           calleePops ? 1 : 0, &faults);
    const char *const broken[] = {"the stack pop", "ebx", "esi", "edi", "ebp"};
    // Bit n belongs to broken[n]: a value of 5 has bits 0 and 2 set and adds two lines, for the
    // stack pop and esi.
    for (int bit = 0; bit < 5; ++bit) {
        if (faults & (1u << bit)) {
            char where[16];
            std::snprintf(where, sizeof(where), "%p", code);
            faults_.push_back(std::string("code at ") + where + " broke " + broken[bit]);
        }
    }
    return result;
}

}  // namespace simhost
