/*
 * Keeps a table of live heap blocks, each with the code address that asked for it, so a test can
 * tell how much memory a loaded module holds. Wrappers around malloc, calloc, realloc and free
 * feed Add and Remove, and HeldBy sums the entries whose caller lies in a range found by
 * ModuleRange. On Windows, Install has to run before the watched module is loaded, because it
 * edits the C runtime's export table; on Linux the wrappers are the program's own allocator
 * functions. One spin lock guards the table.
 */
#include "heap_ledger.h"

#include <atomic>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <link.h>
#endif

namespace heapledger {
namespace {

// Open addressing with linear probing and backward-shift deletion; no allocation of its own.
struct Entry {
    std::uintptr_t block;  // 0: free slot
    // Return address inside the code that called the allocator; HeldBy matches it against a
    // module's range.
    std::uintptr_t caller;
    std::size_t size;
};
constexpr std::size_t kSlots = std::size_t(1) << 18;
// Static storage starts zeroed, so every slot is free and the table works even for allocations
// made before main.
Entry g_Table[kSlots];
std::atomic_flag g_Lock = ATOMIC_FLAG_INIT;
bool g_Overflow = false;
std::size_t g_Used = 0;

// Not reentrant: code that allocates or frees while holding it would come back through a wrapper
// and spin forever.
struct Guard {
    Guard() { while (g_Lock.test_and_set(std::memory_order_acquire)) {} }
    ~Guard() { g_Lock.clear(std::memory_order_release); }
};

// The mask keeps the low 18 bits of the product: block 8 gives 2654435761 & 262143 = slot 227761.
std::size_t SlotOf(std::uintptr_t block) { return (std::size_t)((block >> 3) * 2654435761u) & (kSlots - 1); }

void Add(void *block, std::size_t size, void *caller) {
    if (!block) return;
    Guard guard;
    // Stops at 262143 entries, so one slot stays free and every probe loop finds an end.
    if (g_Used + 1 >= kSlots) {
        g_Overflow = true;
        return;
    }
    std::uintptr_t key = (std::uintptr_t)block;
    std::size_t i = SlotOf(key);
    while (g_Table[i].block && g_Table[i].block != key) i = (i + 1) & (kSlots - 1);
    // A key already present is overwritten in place and must not be counted twice.
    if (!g_Table[i].block) ++g_Used;
    g_Table[i] = Entry{key, (std::uintptr_t)caller, size};
}

void Remove(void *block) {
    if (!block) return;
    Guard guard;
    std::uintptr_t key = (std::uintptr_t)block;
    std::size_t i = SlotOf(key);
    while (g_Table[i].block && g_Table[i].block != key) i = (i + 1) & (kSlots - 1);
    if (!g_Table[i].block) return;  // allocated before recording began, or by another route
    --g_Used;
    // Shift later members of the cluster back so lookups never stop at a hole.
    std::size_t hole = i, j = i;
    for (;;) {
        j = (j + 1) & (kSlots - 1);
        if (!g_Table[j].block) break;
        std::size_t home = SlotOf(g_Table[j].block);
        // An entry may move only if its home is not cyclically after the hole and up to j, or
        // lookups starting at home would miss it. With hole 5 and j 7, home 4 moves and home 6
        // stays; the second form covers a cluster that wraps past the last slot.
        bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
        if (movable) {
            g_Table[hole] = g_Table[j];
            hole = j;
        }
    }
    g_Table[hole] = Entry{0, 0, 0};
}

}  // namespace

// Holds the lock for the whole scan, so allocating threads wait and the totals are one consistent
// snapshot.
Held HeldBy(const Range &range) {
    Guard guard;
    Held held;
    for (const Entry &e : g_Table) {
        if (!e.block || !range.Contains(e.caller)) continue;
        ++held.blocks;
        held.bytes += e.size;
        if (e.size > held.largest) held.largest = e.size;
    }
    return held;
}

bool Overflowed() { return g_Overflow; }

#ifdef _WIN32

namespace {
typedef void *(__cdecl *MallocFn)(std::size_t);
typedef void *(__cdecl *CallocFn)(std::size_t, std::size_t);
typedef void *(__cdecl *ReallocFn)(void *, std::size_t);
typedef void(__cdecl *FreeFn)(void *);
MallocFn g_Malloc;
CallocFn g_Calloc;
ReallocFn g_Realloc;
FreeFn g_Free;

void *__cdecl LedgerMalloc(std::size_t n) {
    void *p = g_Malloc(n);
    Add(p, n, __builtin_return_address(0));
    return p;
}
void *__cdecl LedgerCalloc(std::size_t c, std::size_t n) {
    void *p = g_Calloc(c, n);
    Add(p, c * n, __builtin_return_address(0));
    return p;
}
void *__cdecl LedgerRealloc(void *old, std::size_t n) {
    void *p = g_Realloc(old, n);
    // A failed realloc leaves the old block alive, so its entry stays; a null result for size 0
    // means it was freed.
    if (p || n == 0) Remove(old);
    Add(p, n, __builtin_return_address(0));
    return p;
}
void __cdecl LedgerFree(void *p) {
    // Removed before the real free: afterwards another thread could receive the same address, and
    // its new entry would be erased.
    Remove(p);
    g_Free(p);
}

// Points the export `name` of `module` at `hook`; returns the original.
void *Redirect(HMODULE module, const char *name, void *hook) {
    auto *base = (unsigned char *)module;
    auto *dos = (IMAGE_DOS_HEADER *)base;
    auto *nt = (IMAGE_NT_HEADERS *)(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto *exports = (IMAGE_EXPORT_DIRECTORY *)(base + dir.VirtualAddress);
    auto *names = (DWORD *)(base + exports->AddressOfNames);
    auto *ordinals = (WORD *)(base + exports->AddressOfNameOrdinals);
    auto *functions = (DWORD *)(base + exports->AddressOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        if (std::strcmp((const char *)(base + names[i]), name) != 0) continue;
        // Names and ordinals run in parallel; the ordinal found at a name's index selects the slot
        // in the functions array, which holds offsets from the module base.
        DWORD *slot = &functions[ordinals[i]];
        void *original = base + *slot;
        DWORD protect = 0;
        if (!VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protect)) return nullptr;
        *slot = (DWORD)((std::uintptr_t)hook - (std::uintptr_t)base);  // wraps modulo 2^32
        VirtualProtect(slot, sizeof(*slot), protect, &protect);
        return original;
    }
    return nullptr;
}
}  // namespace

bool Install() {
    // Reading the exports again after redirection would store the hooks as their own originals,
    // and they would call themselves without end.
    if (g_Malloc) return true;
    HMODULE crt = GetModuleHandleA("msvcrt.dll");
    if (!crt) return false;
    // Originals first: the hooks may run as soon as the first export is redirected.
    g_Malloc = (MallocFn)(void *)GetProcAddress(crt, "malloc");
    g_Calloc = (CallocFn)(void *)GetProcAddress(crt, "calloc");
    g_Realloc = (ReallocFn)(void *)GetProcAddress(crt, "realloc");
    g_Free = (FreeFn)(void *)GetProcAddress(crt, "free");
    if (!g_Malloc || !g_Calloc || !g_Realloc || !g_Free) return false;
    // With free redirected first, a block recorded by the new malloc can't be released through a
    // lookup that still yields the old free. Freeing unrecorded blocks does no harm.
    return Redirect(crt, "free", (void *)&LedgerFree) && Redirect(crt, "malloc", (void *)&LedgerMalloc) &&
           Redirect(crt, "calloc", (void *)&LedgerCalloc) && Redirect(crt, "realloc", (void *)&LedgerRealloc);
}

Range ModuleRange(const char *fileName) {
    Range range;
    HMODULE module = GetModuleHandleA(fileName);
    if (!module) return range;
    auto *base = (unsigned char *)module;
    auto *nt = (IMAGE_NT_HEADERS *)(base + ((IMAGE_DOS_HEADER *)base)->e_lfanew);
    range.begin = (std::uintptr_t)base;
    range.end = range.begin + nt->OptionalHeader.SizeOfImage;
    return range;
}

#else  // Linux

bool Install() { return true; }

namespace {
bool EndsWith(const char *text, const char *tail) {
    std::size_t a = std::strlen(text), b = std::strlen(tail);
    return a >= b && std::strcmp(text + a - b, tail) == 0;
}

struct Search {
    const char *fileName;
    Range range;
};
// Widens the range over the loadable segments, with begin 0 meaning none seen yet. Returning 1
// ends the iteration at the first library whose path ends in the file name.
int Visit(struct dl_phdr_info *info, size_t, void *data) {
    auto *search = (Search *)data;
    if (!info->dlpi_name || !EndsWith(info->dlpi_name, search->fileName)) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr, end = begin + ph.p_memsz;
        if (!search->range.begin || begin < search->range.begin) search->range.begin = begin;
        if (end > search->range.end) search->range.end = end;
    }
    return 1;
}
}  // namespace

Range ModuleRange(const char *fileName) {
    Search search{fileName, {}};
    dl_iterate_phdr(&Visit, &search);
    return search.range;
}

#endif

}  // namespace heapledger

#ifndef _WIN32
// The program's own allocator entry points: every shared library loaded into it binds to these.
extern "C" {
// glibc's own names for the real allocator; calling malloc from the wrapper would recurse.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);

void *malloc(size_t n) {
    void *p = __libc_malloc(n);
    heapledger::Add(p, n, __builtin_return_address(0));
    return p;
}
void *calloc(size_t c, size_t n) {
    void *p = __libc_calloc(c, n);
    heapledger::Add(p, c * n, __builtin_return_address(0));
    return p;
}
void *realloc(void *old, size_t n) {
    void *p = __libc_realloc(old, n);
    if (p || n == 0) heapledger::Remove(old);
    heapledger::Add(p, n, __builtin_return_address(0));
    return p;
}
void free(void *p) {
    heapledger::Remove(p);
    __libc_free(p);
}
}
#endif
