/*
 * Replaces a pointer in a table that may be write-protected, and tells whether an address is still
 * mapped. A write lifts the protection, stores the value and then puts the old protection back.
 * Windows reports the old protection itself; the other branch looks it up in /proc/self/maps
 * first, and fails without writing if no mapping there holds the entry.
 */
#include "table_write.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#endif

namespace simhost {

#if defined(_WIN32)

bool WriteTableEntry(void **entry, void *value) {
    DWORD previous = 0;
    if (!VirtualProtect(entry, sizeof *entry, PAGE_EXECUTE_READWRITE, &previous)) return false;
    *entry = value;
    // VirtualProtect fails when given nowhere to store the old protection, so it is received here
    // and dropped.
    DWORD ignored = 0;
    VirtualProtect(entry, sizeof *entry, previous, &ignored);
    return true;
}

bool ModuleInMemory(const void *address) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(address, &info, sizeof info) != sizeof info) return false;
    // Reserved or freed pages have no memory behind them, and touching a no-access or guard page
    // faults, so these count as absent.
    return info.State == MEM_COMMIT && (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
}

#else

namespace {

// The protection of the mapping that holds `address`, as the kernel lists it.
bool ProtectionOf(const void *address, int *protection) {
    std::ifstream maps("/proc/self/maps");
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long start = 0, end = 0;
        char perms[5] = {0};
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &start, &end, perms) != 3) continue;
        // The end is exclusive: for a mapping 1000-2000, address 1fff matches and 2000 does not.
        if (where < start || where >= end) continue;
        *protection = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                      (perms[2] == 'x' ? PROT_EXEC : 0);
        return true;
    }
    return false;
}

}  // namespace

bool WriteTableEntry(void **entry, void *value) {
    int protection = 0;
    if (!ProtectionOf(entry, &protection)) return false;
    if (protection & PROT_WRITE) {
        *entry = value;
        return true;
    }
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(entry) & ~(pageSize - 1);
    // Rounds up so that an entry crossing a page boundary is covered: with 4096-byte pages and
    // 8-byte pointers, an entry at 0x1ffc gives first 0x1000 and last 0x3000, two pages.
    const auto last = (reinterpret_cast<std::uintptr_t>(entry + 1) + pageSize - 1) & ~(pageSize - 1);
    void *pages = reinterpret_cast<void *>(first);
    if (mprotect(pages, last - first, protection | PROT_WRITE) != 0) return false;
    *entry = value;
    mprotect(pages, last - first, protection);
    return true;
}

bool ModuleInMemory(const void *address) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    void *page = reinterpret_cast<void *>(reinterpret_cast<std::uintptr_t>(address) & ~(pageSize - 1));
    // msync fails with ENOMEM on a page no mapping covers.
    return msync(page, pageSize, MS_ASYNC) == 0;
}

#endif

}  // namespace simhost
