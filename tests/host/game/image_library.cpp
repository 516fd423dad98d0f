/*
 * Builds the path of a game image from a game and a variant, loads it with the platform's loader
 * and looks up symbols in it. A failed load leaves handle_ null and the reason in error_; Symbol
 * and Factory then give null, so callers check Loaded first.
 */
#include "image_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace gametest {

std::string ImageLibrary::PathOf(const std::string &game, const std::string &variant) {
    std::string path = std::string(SIM_TEST_IMAGES_DIR) + "/" + game + "/" + variant + "/" + SIM_TEST_IMAGE_NAME;
#if defined(_WIN32)
    // The build tree is a Unix path; wine shows the Unix root as drive Z.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
    return path;
}

ImageLibrary::ImageLibrary(const std::string &path) {
#if defined(_WIN32)
    handle_ = reinterpret_cast<void *>(LoadLibraryA(path.c_str()));
    if (!handle_) error_ = "LoadLibrary failed for " + path + ", error " + std::to_string(GetLastError());
#else
    // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
    // one image's symbols from serving libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char *why = dlerror();
        error_ = why ? why : path;
    }
#endif
}

ImageLibrary::~ImageLibrary() {
    if (!handle_) return;
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

void *ImageLibrary::Symbol(const char *name) const {
    if (!handle_) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<void *>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
    return dlsym(handle_, name);
#endif
}

CreateInterfaceFn ImageLibrary::Factory() const {
    return reinterpret_cast<CreateInterfaceFn>(Symbol("CreateInterface"));
}

}  // namespace gametest
