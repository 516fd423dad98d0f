/*
 * Loads a shared library through the platform's loader and looks up one exported function in it,
 * CreateInterface. Open first drops whatever was held, then sets handle and factory together once
 * both the load and the lookup have succeeded, so a failed Open leaves both null. The path is
 * converted for the loader only on Windows.
 */
#include "game_image.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace simhost {

const char *GameImageFileName() {
#if defined(_WIN32)
    return "server.dll";
#else
    return "server_i486.so";
#endif
}

std::string NativePath(const std::string &path) {
#if defined(_WIN32)
    std::string out = path;
    // "/srv/game" becomes "Z:/srv/game" here and "Z:\srv\game" after the loop; a relative path
    // gets no drive.
    if (!out.empty() && out[0] == '/') out = "Z:" + out;
    for (char &c : out)
        if (c == '/') c = '\\';
    return out;
#else
    return path;
#endif
}

bool GameImage::Open(const std::string &path, std::string *error) {
    Close();
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(NativePath(path).c_str());
    if (!module) {
        if (error) *error = "LoadLibrary failed with error " + std::to_string((unsigned long)GetLastError());
        return false;
    }
    FARPROC proc = GetProcAddress(module, "CreateInterface");
    if (!proc) {
        FreeLibrary(module);
        if (error) *error = "the image exports no CreateInterface";
        return false;
    }
    handle_ = (void *)module;
    std::memcpy(&factory_, &proc, sizeof(factory_));
#else
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message once read, so the pointer is kept instead of calling it
        // twice.
        const char *why = dlerror();
        if (error) *error = why ? why : "dlopen failed";
        return false;
    }
    void *sym = dlsym(handle, "CreateInterface");
    if (!sym) {
        dlclose(handle);
        if (error) *error = "the image exports no CreateInterface";
        return false;
    }
    handle_ = handle;
    // The bits are copied because C++ does not guarantee a cast from void * to a function pointer.
    std::memcpy(&factory_, &sym, sizeof(factory_));
#endif
    return true;
}

void GameImage::Close() {
    if (!handle_) return;
#if defined(_WIN32)
    FreeLibrary((HMODULE)handle_);
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
    factory_ = nullptr;
}

}  // namespace simhost
