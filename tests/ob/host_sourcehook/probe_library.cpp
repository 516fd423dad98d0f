/*
 * Opens a probe library from the build's folder, finds its ObProbe entry by name and keeps the
 * table it returns; a failed load or lookup leaves that table null.
 */
#include "probe_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

ObProbeLibrary::ObProbeLibrary(const std::string &name) {
    const std::string path = std::string(OBPROBE_DIR) + "/obprobe_" + name + OBPROBE_SUFFIX;
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path.c_str());
    handle_ = module;
    auto entry = module ? reinterpret_cast<ObProbeEntry>(reinterpret_cast<void (*)()>(GetProcAddress(module, "ObProbe")))
                        : nullptr;
#else
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = handle_ ? reinterpret_cast<ObProbeEntry>(dlsym(handle_, "ObProbe")) : nullptr;
#endif
    api_ = entry ? entry() : nullptr;
}

// The table lies inside the library, so pointers taken from Api() are dead afterwards.
void ObProbeLibrary::Close() {
    if (!handle_) return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
    api_ = nullptr;
}
