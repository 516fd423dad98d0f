/*
 * Opens a probe library by name, looks up its ShProbe function and keeps the table that function
 * returns until Close, which the destructor also runs.
 */
#include "probe_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

ProbeLibrary::ProbeLibrary(const std::string &name) {
    const std::string path = std::string(SHPROBE_DIR) + "/shprobe_" + name + SHPROBE_SUFFIX;
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(path.c_str());
    handle_ = module;
    auto entry = module ? reinterpret_cast<ShProbeEntry>(reinterpret_cast<void (*)()>(GetProcAddress(module, "ShProbe")))
                        : nullptr;
#else
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = handle_ ? reinterpret_cast<ShProbeEntry>(dlsym(handle_, "ShProbe")) : nullptr;
#endif
    // A library that loads but lacks ShProbe leaves Loaded() true and Api() null.
    api_ = entry ? entry() : nullptr;
}

void ProbeLibrary::Close() {
    if (!handle_) return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    // With the handle cleared, a second Close returns at once, as when the destructor follows an
    // explicit call.
    handle_ = nullptr;
    api_ = nullptr;
}
