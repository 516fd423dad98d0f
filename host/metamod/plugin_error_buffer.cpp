/*
 * Takes the text a plug-in wrote as its reason, and tells by a fill pattern behind the stated size
 * whether it wrote too far.
 */
#include "plugin_error_buffer.h"

#include <cstring>

namespace simhost {

PluginErrorBuffer::PluginErrorBuffer() {
    std::memset(storage_, 0, kSize);
    std::memset(storage_ + kSize, kFill, kGuard);
}

bool PluginErrorBuffer::Overrun() const {
    for (size_t i = kSize; i < kSize + kGuard; ++i) {
        if (static_cast<unsigned char>(storage_[i]) != kFill) return true;
    }
    return false;
}

std::string PluginErrorBuffer::Text() {
    // Ends the text at index 254 at the latest, so strlen stays inside the bound even when the
    // plug-in filled all 255 bytes.
    storage_[kSize - 1] = '\0';
    std::string text(storage_, std::strlen(storage_));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    for (char &c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    if (text.empty()) text = "unknown error";
    return text;
}

}  // namespace simhost
