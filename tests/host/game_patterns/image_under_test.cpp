/*
 * Loads an image, fetches its two interfaces from its factory and runs DLLInit against a new fake
 * engine. Each step needs the one before it, and the first failure leaves its text in error_ and
 * ends the construction. A scan exists even then, an empty one if nothing was loaded.
 */
#include "image_under_test.h"

#include <cstring>

#include "game/server_class.h"

#include <algorithm>

#include "public/eiface.h"
#include "sim_interfaces.h"

namespace simhost {

std::string LoaderPath(std::string path) {
    // "/build/a.dll" becomes "Z:\build\a.dll"; a path without a leading slash only has its slashes
    // turned.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string ImagePath(const std::string &game, const std::string &variant) {
    return LoaderPath(std::string(SIM_IMAGES_DIR) + "/" + game + "/" + variant + "/server.dll");
}

ImageUnderTest::ImageUnderTest(const std::string &game, const std::string &variant) {
    const std::string path = ImagePath(game, variant);
    module_ = LoadLibraryA(path.c_str());
    if (!module_) {
        error_ = "cannot load " + path + ", error " + std::to_string(GetLastError());
        scan_.reset(new ImageScan(nullptr));
        return;
    }
    scan_.reset(new ImageScan(module_));
    auto factory = reinterpret_cast<CreateInterfaceFn>(reinterpret_cast<void *>(GetProcAddress(module_, "CreateInterface")));
    if (!factory) {
        error_ = "no CreateInterface in " + path;
        return;
    }
    dll_ = static_cast<IServerGameDLL *>(factory(INTERFACEVERSION_SERVERGAMEDLL, nullptr));
    game_ = static_cast<ISimGame *>(factory(SIMGAME_INTERFACE_VERSION, nullptr));
    if (!dll_ || !game_) {
        error_ = "the factory of " + path + " lacks an interface";
        return;
    }
    // Must exist before DLLInit, since the static factory answers for the engine made last.
    engine_.reset(new FakeEngine());
    if (!dll_->DLLInit(&FakeEngine::Factory, nullptr, nullptr, &globals_)) {
        error_ = "DLLInit failed for " + path;
        // Keeps the destructor from shutting down a game that never started.
        dll_ = nullptr;
    }
}

ImageUnderTest::~ImageUnderTest() {
    // Runs while engine_ and globals_ still exist, because members are destroyed after this body.
    if (dll_) dll_->DLLShutdown();
    if (module_) FreeLibrary(module_);
}

int ImageUnderTest::SendOffset(const char *serverClass, const char *prop) const {
    for (ServerClass *cls = dll_ ? dll_->GetAllServerClasses() : nullptr; cls; cls = cls->m_pNext) {
        if (std::strcmp(cls->GetName(), serverClass) != 0 || !cls->m_pTable) continue;
        for (int i = 0; i < cls->m_pTable->GetNumProps(); ++i)
            if (std::strcmp(cls->m_pTable->GetProp(i)->GetName(), prop) == 0) return cls->m_pTable->GetProp(i)->GetOffset();
    }
    return -1;
}

}  // namespace simhost
