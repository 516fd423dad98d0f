/*
 * Reports a page's access rights: the raw Protect value from VirtualQuery on Windows, elsewhere a
 * small mask built from the matching line of /proc/self/maps.
 */
#include "page_protection.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>

long PageProtection(const void *address) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(address, &info, sizeof info) != sizeof info) return -1;
    return static_cast<long>(info.Protect);
}

#else
#include <cstdio>
#include <fstream>
#include <string>

long PageProtection(const void *address) {
    std::ifstream maps("/proc/self/maps");
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long start = 0, end = 0;
        char perms[5] = {0};
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &start, &end, perms) != 3) continue;
        // The end is exclusive. Read counts 1, write 2, execute 4, so "r-xp" gives 5.
        if (where >= start && where < end) return (perms[0] == 'r') | (perms[1] == 'w') << 1 | (perms[2] == 'x') << 2;
    }
    return -1;
}
#endif
