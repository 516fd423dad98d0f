/*
 * Wraps the platform's loader so that one object owns one open library handle. Open is the way in:
 * it yields an object only when the load succeeded, so Symbol and Contains can use the handle
 * without checking it, and the destructor gives it back. Addresses obtained through Symbol must
 * not be used after the object is destroyed, since the image may then be unmapped.
 */
#include "shared_library.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace simhost {

#if defined(_WIN32)

namespace {
std::string LastErrorText() {
    // The error code is per thread and later system calls may overwrite it, so it is read before
    // anything else.
    DWORD code = GetLastError();
    char text[512] = {0};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof(text) - 1, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) text[--n] = '\0';
    std::string result = "error " + std::to_string(static_cast<unsigned long>(code));
    if (n > 0) result += std::string(": ") + text;
    return result;
}
}  // namespace

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string &path, std::string *error) {
    // LoadLibrary wants backslashes in a path.
    std::string native = path;
    for (char &c : native) {
        if (c == '/') c = '\\';
    }
    // The converted copy is used for loading only; Path() keeps the spelling the caller passed.
    HMODULE module = LoadLibraryA(native.c_str());
    if (!module) {
        if (error) *error = LastErrorText();
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(module, path));
}

SharedLibrary::~SharedLibrary() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

void *SharedLibrary::Symbol(const char *name) const {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

bool SharedLibrary::Contains(const void *address) const {
    HMODULE owner = nullptr;
    // UNCHANGED_REFCOUNT keeps the lookup from taking a reference on the module. Without it each
    // successful query would leave one behind, and FreeLibrary in the destructor would no longer
    // unload the library.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &owner)) {
        return false;
    }
    return owner == static_cast<HMODULE>(handle_);
}

#else

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string &path, std::string *error) {
    // Clears any error left by an earlier call, so the text read below belongs to this dlopen.
    dlerror();
    // RTLD_NOW resolves every undefined symbol during the load, so a library with a missing
    // function fails here with a message rather than at its first call.
    void *handle = dlopen(path.c_str(), RTLD_NOW);
    if (!handle) {
        const char *why = dlerror();
        if (error) *error = why ? why : "unknown error";
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, path));
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

void *SharedLibrary::Symbol(const char *name) const {
    return dlsym(handle_, name);
}

bool SharedLibrary::Contains(const void *address) const {
    // Compare the image that holds the address with the image that holds this library's
    // dynamic section, which every loaded shared object has.
    struct link_map *map = nullptr;
    if (!address || dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld) return false;
    const void *anchor = map->l_ld;
    Dl_info mine{}, theirs{};
    if (!dladdr(anchor, &mine) || !dladdr(address, &theirs)) return false;
    // Two addresses in the same image share a load base, whichever symbols lie nearest to them.
    return mine.dli_fbase == theirs.dli_fbase;
}

#endif

}  // namespace simhost
