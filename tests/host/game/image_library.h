// Opens a game image from the build's image folder the way the engine does, with
// dlopen/LoadLibrary; nothing of it is linked into the test.
#pragma once
#include <string>

#include "tier0/platform.h"

namespace gametest {

class ImageLibrary {
public:
    static std::string PathOf(const std::string &game, const std::string &variant);

    explicit ImageLibrary(const std::string &path);
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary &) = delete;
    ImageLibrary &operator=(const ImageLibrary &) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    const std::string &Error() const { return error_; }
    // A dynamic symbol of the image, or null.
    void *Symbol(const char *name) const;
    CreateInterfaceFn Factory() const;

private:
    void *handle_ = nullptr;
    std::string error_;
};

}  // namespace gametest
