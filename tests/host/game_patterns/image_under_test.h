// One game image loaded from disk the way the engine loads it, initialised against a fake
// engine, and unloaded again at the end of the test.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "fake_engine.h"
#include "image_scan.h"

class ISimGame;
class IServerGameDLL;

namespace simhost {

// ${images dir}/<game>/<variant>/server.dll, spelled for the Windows loader.
std::string ImagePath(const std::string &game, const std::string &variant);
// A build-tree path as the Windows loader wants it (under wine "/..." is drive Z:).
std::string LoaderPath(std::string path);

class ImageUnderTest {
public:
    ImageUnderTest(const std::string &game, const std::string &variant);
    ~ImageUnderTest();
    ImageUnderTest(const ImageUnderTest &) = delete;
    ImageUnderTest &operator=(const ImageUnderTest &) = delete;

    // Empty when the image loaded and DLLInit succeeded.
    const std::string &Error() const { return error_; }
    HMODULE Module() const { return module_; }
    const ImageScan &Scan() const { return *scan_; }
    FakeEngine &Engine() { return *engine_; }
    ISimGame *Game() const { return game_; }
    // The offset a top-level property of a server class's send table publishes, or -1.
    int SendOffset(const char *serverClass, const char *prop) const;

    // The code at the first match of the pattern, as a function of the given type (or null).
    template <class Fn>
    Fn Find(const BytePattern &pattern) const {
        return reinterpret_cast<Fn>(const_cast<unsigned char *>(scan_->FirstAligned(pattern)));
    }

private:
    std::string error_;
    HMODULE module_ = nullptr;
    std::unique_ptr<ImageScan> scan_;
    std::unique_ptr<FakeEngine> engine_;
    CGlobalVars globals_{};
    IServerGameDLL *dll_ = nullptr;
    ISimGame *game_ = nullptr;
};

}  // namespace simhost
