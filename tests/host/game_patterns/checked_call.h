// Calls code found by pattern with the game's calling conventions, and checks on the way back
// that the code kept them: callee-saved registers preserved, the stack popped by whoever the
// convention says.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace simhost {

class CheckedCaller {
public:
    // Caller pops the arguments.
    uint32_t Cdecl(const void *code, std::initializer_list<uint32_t> args);
    // `self` in ecx, the callee pops the arguments.
    uint32_t Thiscall(const void *code, const void *self, std::initializer_list<uint32_t> args);

    // One line per call that broke its convention, naming what it broke.
    const std::vector<std::string> &Faults() const { return faults_; }

private:
    uint32_t Call(const void *code, const void *self, std::initializer_list<uint32_t> args, bool calleePops);

    std::vector<std::string> faults_;
};

template <class T>
uint32_t Arg(T *pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}
inline uint32_t Arg(int value) { return static_cast<uint32_t>(value); }
inline uint32_t Arg(bool value) { return value ? 1u : 0u; }

template <class T>
T *AsPointer(uint32_t value) {
    return reinterpret_cast<T *>(static_cast<uintptr_t>(value));
}

}  // namespace simhost
