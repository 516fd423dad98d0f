/*
 * Counts heap allocations by standing in for the process's malloc family: each allocating wrapper
 * forwards to the matching __libc_ function, then hands the block and its caller's address to
 * Note. Note counts only between Open and Close, and compares the caller with the address range
 * that Watch stored. Without that range the module count stays zero while the process count still
 * works.
 */
#include "alloc_count.h"

#include <link.h>

#include <cstddef>
#include <cstring>

namespace alloccount {
namespace {

bool g_Open = false;
long g_Process = 0;
long g_Module = 0;
std::uintptr_t g_Begin = 0, g_End = 0;

bool EndsWith(const char *text, const char *tail) {
    std::size_t a = std::strlen(text), b = std::strlen(tail);
    return a >= b && std::strcmp(text + a - b, tail) == 0;
}

struct Search {
    const char *fileName;
    std::uintptr_t begin, end;
};

// Returning 1 stops dl_iterate_phdr at the first module that matches; 0 moves on to the next.
int Visit(struct dl_phdr_info *info, size_t, void *data) {
    auto *search = static_cast<Search *>(data);
    if (!info->dlpi_name || !EndsWith(info->dlpi_name, search->fileName)) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        // Segment addresses are relative to the load base: base 0x7000, p_vaddr 0x1000 and p_memsz
        // 0x200 give 0x8000 up to, not including, 0x8200.
        std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr, end = begin + ph.p_memsz;
        if (!search->begin || begin < search->begin) search->begin = begin;
        if (end > search->end) search->end = end;
    }
    return 1;
}

}  // namespace

void Note(void *block, void *caller) {
    // A null block is a failed allocation and is not counted.
    if (!g_Open || !block) return;
    ++g_Process;
    auto at = reinterpret_cast<std::uintptr_t>(caller);
    if (at >= g_Begin && at < g_End) ++g_Module;
}

bool Watch(const char *fileName) {
    Search search{fileName, 0, 0};
    dl_iterate_phdr(&Visit, &search);
    g_Begin = search.begin;
    g_End = search.end;
    // With no match the range stays 0 to 0, which no caller address can fall into.
    return g_Begin != 0;
}

void Unwatch() { g_Begin = g_End = 0; }

void Open() {
    g_Process = g_Module = 0;
    g_Open = true;
}

Counts Close() {
    g_Open = false;
    return Counts{g_Process, g_Module};
}

}  // namespace alloccount

// The program's own allocator entry points.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t n) {
    void *p = __libc_malloc(n);
    // The return address must be taken in the wrapper itself; inside Note it would point back into
    // this function.
    alloccount::Note(p, __builtin_return_address(0));
    return p;
}
void *calloc(size_t c, size_t n) {
    void *p = __libc_calloc(c, n);
    alloccount::Note(p, __builtin_return_address(0));
    return p;
}
void *realloc(void *old, size_t n) {
    void *p = __libc_realloc(old, n);
    // A size of zero asks for no new block, so it is not counted.
    if (n) alloccount::Note(p, __builtin_return_address(0));
    return p;
}
void *memalign(size_t alignment, size_t n) {
    void *p = __libc_memalign(alignment, n);
    alloccount::Note(p, __builtin_return_address(0));
    return p;
}
void *aligned_alloc(size_t alignment, size_t n) {
    void *p = __libc_memalign(alignment, n);
    alloccount::Note(p, __builtin_return_address(0));
    return p;
}
int posix_memalign(void **out, size_t alignment, size_t n) {
    void *p = __libc_memalign(alignment, n);
    if (!p) return 12;  // ENOMEM
    alloccount::Note(p, __builtin_return_address(0));
    *out = p;
    return 0;
}
void free(void *p) { __libc_free(p); }
}
