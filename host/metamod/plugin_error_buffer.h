// The buffer a plug-in writes its reason into when Load, Unload, Pause or Unpause refuse.
// The plug-in is told a bounded size; a guard zone behind it absorbs a plug-in that ignores
// the bound, so its text can never overwrite Metamod's memory, and the text read back is
// always terminated inside the bound.
#pragma once
#include <cstddef>
#include <string>

namespace simhost {

class PluginErrorBuffer {
public:
    static constexpr size_t kSize = 255;   // what the plug-in is told
    static constexpr size_t kGuard = 1024;  // what it may scribble past that without harm

    PluginErrorBuffer();
    char *Data() { return storage_; }
    size_t Size() const { return kSize; }

    // The reason as one line: terminated within kSize, trailing line breaks dropped, other
    // control characters shown as spaces, "unknown error" when empty.
    std::string Text();
    // Whether the plug-in wrote past the size it was given.
    bool Overrun() const;

private:
    static constexpr unsigned char kFill = 0xA5;
    char storage_[kSize + kGuard];
};

}  // namespace simhost
