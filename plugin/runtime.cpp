// The slice of the C++ runtime the plug-in carries itself, so that the static C++ library adds
// nothing a server of the plug-in's era lacks and nothing that outlives an unload.
//
// The plug-in is built without exceptions. Left to the static C++ library, `operator new`
// would throw std::bad_alloc, which drags in the whole exception runtime: its emergency pool
// (allocated when the library loads and never freed), the unwinder (which asks the C library
// for `_dl_find_object`, a function of 2022) and, on Windows, the threads library. The
// library's bounds-checking helpers would do the same. Here each of them ends the process
// with a message instead, as an exception nobody catches would.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
[[noreturn]] void Fatal(const char *what) {
    std::fputs("crimzor: fatal: ", stderr);
    std::fputs(what ? what : "?", stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void *Allocate(std::size_t size) {
    void *block = std::malloc(size ? size : 1);
    if (!block) Fatal("out of memory");
    return block;
}
}  // namespace

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return std::malloc(size ? size : 1); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void *block) noexcept { std::free(block); }
void operator delete[](void *block) noexcept { std::free(block); }
void operator delete(void *block, std::size_t) noexcept { std::free(block); }
void operator delete[](void *block, std::size_t) noexcept { std::free(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { std::free(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { std::free(block); }

// What the standard containers and strings call when asked for the impossible.
namespace std {
void __throw_bad_alloc() { Fatal("out of memory"); }
void __throw_bad_array_new_length() { Fatal("bad array length"); }
void __throw_length_error(const char *what) { Fatal(what); }
void __throw_logic_error(const char *what) { Fatal(what); }
void __throw_out_of_range(const char *what) { Fatal(what); }
void __throw_out_of_range_fmt(const char *what, ...) { Fatal(what); }
void __throw_invalid_argument(const char *what) { Fatal(what); }
// A failed bounds check of the inlined string code.
void __glibcxx_assert_fail(const char *file, int line, const char *function, const char *condition) noexcept {
    std::fprintf(stderr, "%s:%d: %s: ", file ? file : "?", line, function ? function : "?");
    Fatal(condition);
}
}  // namespace std

extern "C" void __cxa_pure_virtual() { Fatal("pure virtual call"); }
