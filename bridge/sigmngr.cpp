/*
 * Finds the loaded module around a given address and searches its readable memory for a byte
 * pattern. ResolveSig is common to all platforms and relies on two helpers with one version each
 * for Windows and for ELF systems: ResolveAddress gives the module's base and extent,
 * ReadableRegions the ranges that may be read. The manager keeps no state between calls, so each
 * search works out the module afresh.
 */
#include "bridge/sigmngr.h"

#include <cstdint>
#include <cstring>

#include "bridge/sigscan.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

CSigMngr g_SigMngr;

namespace {
struct Region {
    const unsigned char *start;
    size_t size;
};
// Readable segments beyond this number are left out of the search.
const int kMaxRegions = 16;
int ReadableRegions(const signature_t &sig, Region *out, int max);
}  // namespace

// Regions are scanned one by one in the order given, and the first hit wins. A pattern that would
// straddle two regions is not found.
void *CSigMngr::ResolveSig(void *memInBase, const char *pattern, size_t length) {
    signature_t sig;
    std::memset(&sig, 0, sizeof(sig));
    sig.pMemInBase = memInBase;
    sig.pPattern = pattern;
    sig.iPatternLen = length;
    if (!ResolveAddress(&sig)) return nullptr;
    Region regions[kMaxRegions];
    int count = ReadableRegions(sig, regions, kMaxRegions);
    const unsigned char *base = (const unsigned char *)sig.pAllocBase;
    for (int i = 0; i < count; ++i) {
        // Alignment is counted from the module's base, not from the region. A region starting at
        // base + 0x1002 is first tried at base + 0x1004.
        const unsigned char *hit = UTIL_ScanAligned(base, regions[i].start, regions[i].size, pattern, length);
        if (hit) return (void *)hit;
    }
    return nullptr;
}

#if defined(_WIN32)

// The allocation base of a mapped module is the start of its image, and the headers there are
// checked before their size field is believed. On failure sig is left as it was.
bool CSigMngr::ResolveAddress(signature_t *sig) {
    MEMORY_BASIC_INFORMATION mem;
    if (!VirtualQuery(sig->pMemInBase, &mem, sizeof(mem))) return false;
    const unsigned char *base = (const unsigned char *)mem.AllocationBase;
    // 0x40 bytes are enough for the read at 0x3C below, which takes the four bytes that hold the
    // offset of the PE header.
    if (!base || IsBadReadPtr(base, 0x40) || base[0] != 'M' || base[1] != 'Z') return false;
    uint32_t lfanew;
    std::memcpy(&lfanew, base + 0x3C, sizeof(lfanew));
    const unsigned char *pe = base + lfanew;
    // 0xF8 is the size of the 32-bit NT headers, so SizeOfImage can be read once this passes.
    if (IsBadReadPtr(pe, 0xF8) || std::memcmp(pe, "PE\0\0", 4) != 0) return false;
    const IMAGE_NT_HEADERS32 *nt = (const IMAGE_NT_HEADERS32 *)pe;
    sig->pAllocBase = (void *)base;
    sig->iMemSize = nt->OptionalHeader.SizeOfImage;
    return true;
}

namespace {
// The whole image is mapped readable from its base for SizeOfImage bytes.
int ReadableRegions(const signature_t &sig, Region *out, int max) {
    if (max < 1) return 0;
    out[0].start = (const unsigned char *)sig.pAllocBase;
    out[0].size = sig.iMemSize;
    return 1;
}
}  // namespace

#else

namespace {
// Carries the address into the dl_iterate_phdr callback and the answer back out. extent is
// relative to base, while the ranges are absolute.
struct ModuleQuery {
    uintptr_t address;
    uintptr_t base;
    size_t extent;
    bool found;
    // Readable loaded segments, relative to nothing: absolute ranges.
    struct Range {
        uintptr_t start;
        size_t size;
    } ranges[kMaxRegions];
    int rangeCount;
};

// Called once per loaded module. Returning 0 moves on to the next one; 1 stops the walk, so q
// describes the module whose segment holds the address.
int FindModule(struct dl_phdr_info *info, size_t, void *data) {
    ModuleQuery *q = static_cast<ModuleQuery *>(data);
    bool inside = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (q->address >= start && q->address < start + ph.p_memsz) inside = true;
    }
    if (!inside) return 0;
    q->found = true;
    q->base = info->dlpi_addr;
    q->rangeCount = 0;
    q->extent = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        // Measured from the load address: segments at 0 with size 0x5000 and at 0x6000 with size
        // 0x1800 give an extent of 0x7800. Gaps and unreadable segments count towards it, so
        // extent must not be used as a range to scan.
        uintptr_t end = ph.p_vaddr + ph.p_memsz;
        if (end > q->extent) q->extent = end;
        if ((ph.p_flags & PF_R) && q->rangeCount < kMaxRegions) {
            q->ranges[q->rangeCount].start = info->dlpi_addr + ph.p_vaddr;
            q->ranges[q->rangeCount].size = ph.p_memsz;
            ++q->rangeCount;
        }
    }
    return 1;
}

// Only what the loader mapped is read: the file on disk may be larger than its mapping, and the
// gaps between segments are not readable.
bool QueryModule(void *address, ModuleQuery *q) {
    // Clears found as well, so an address outside every module comes back as false.
    std::memset(q, 0, sizeof(*q));
    q->address = (uintptr_t)address;
    dl_iterate_phdr(FindModule, q);
    return q->found;
}
}  // namespace

// Both the loader's symbol lookup and the segment walk must know the address; sig is written after
// both succeed.
bool CSigMngr::ResolveAddress(signature_t *sig) {
    Dl_info info;
    if (!dladdr(sig->pMemInBase, &info) || !info.dli_fbase || !info.dli_fname) return false;
    ModuleQuery q;
    if (!QueryModule(sig->pMemInBase, &q)) return false;
    sig->pAllocBase = info.dli_fbase;
    sig->iMemSize = q.extent;
    return true;
}

namespace {
int ReadableRegions(const signature_t &sig, Region *out, int max) {
    ModuleQuery q;
    if (!QueryModule(sig.pMemInBase, &q)) return 0;
    int n = 0;
    for (; n < q.rangeCount && n < max; ++n) {
        out[n].start = (const unsigned char *)q.ranges[n].start;
        out[n].size = q.ranges[n].size;
    }
    return n;
}
}  // namespace

#endif
