/*
 * Takes a small executable block from the system and writes one x86 relative jump into it. The
 * system returns such blocks on a page boundary, so the stub's address is even.
 */
#include "jump_stub.h"

#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace simhost::ob {

namespace {
constexpr std::size_t kStubBytes = 16;  // one stub per page-backed block; these are rare
}

void *MakeJumpStub(void *target) {
#if defined(_WIN32)
    void *mem = VirtualAlloc(nullptr, kStubBytes, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    if (!mem) return nullptr;
#else
    void *mem = mmap(nullptr, kStubBytes, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return nullptr;
#endif
    auto *code = static_cast<unsigned char *>(mem);
    const auto from = reinterpret_cast<std::intptr_t>(code + 5);
    // The jump counts from the instruction's end: a stub at 0x1000 and a target of 0x1801 give
    // 0x1801 - 0x1005 = 0x7FC.
    const auto rel = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(target) - from);
    code[0] = 0xE9;  // jmp rel32
    std::memcpy(code + 1, &rel, sizeof rel);
    return mem;
}

void FreeJumpStub(void *stub) {
    if (!stub) return;
#if defined(_WIN32)
    // MEM_RELEASE requires size 0 and frees the whole reservation.
    VirtualFree(stub, 0, MEM_RELEASE);
#else
    munmap(stub, kStubBytes);
#endif
}

}  // namespace simhost::ob
