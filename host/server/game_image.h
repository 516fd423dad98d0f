// The game-server image, a separate shared library the server opens from
// <game dir>/bin/server_i486.so (Windows: server.dll) and reaches only through its
// CreateInterface, as the real engine does.
#pragma once
#include <string>

#include "tier0/platform.h"

namespace simhost {

// The image's file name on this platform.
const char *GameImageFileName();
// A path as this platform's loader wants it (Windows: backslashes, "/..." on drive Z:).
std::string NativePath(const std::string &path);

class GameImage {
public:
    GameImage() = default;
    ~GameImage() { Close(); }
    GameImage(const GameImage &) = delete;
    GameImage &operator=(const GameImage &) = delete;

    bool Open(const std::string &path, std::string *error);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    CreateInterfaceFn Factory() const { return factory_; }

private:
    void *handle_ = nullptr;
    CreateInterfaceFn factory_ = nullptr;
};

}  // namespace simhost
