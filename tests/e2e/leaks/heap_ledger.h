// Every heap block the process allocates after start-up, with the address that asked for it,
// so a test can ask which blocks one loaded module still holds. Linux: malloc and friends are
// defined by the test program, which the plug-in binds to. Windows: the C runtime's exports
// are pointed at ours before the plug-in is loaded, so the loader fills its imports with them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace heapledger {

// Starts recording (Windows: redirects the C runtime's exports; a no-op on Linux, where the
// program's own malloc records from the first call). Call before the module loads.
bool Install();

struct Range {
    std::uintptr_t begin = 0, end = 0;
    bool Contains(std::uintptr_t address) const { return address >= begin && address < end; }
};
// The address range of the loaded module whose file name ends in `fileName`; empty if none.
Range ModuleRange(const char *fileName);

struct Held {
    std::size_t blocks = 0, bytes = 0;
    std::size_t largest = 0;
};
// Blocks still allocated whose caller lay inside `range`.
Held HeldBy(const Range &range);
// True if a block was dropped because the ledger was full (the answer above is then a guess).
bool Overflowed();

}  // namespace heapledger
