// Text that comes from a plug-in (its name, author, log tag, ...) is shown on the console and
// in the log. It is taken with care: a null pointer reads as empty, the length is bounded and
// control characters cannot break the line it is shown on.
#pragma once
#include <cstring>
#include <string>

namespace simhost {

inline std::string PluginText(const char *text, size_t maxLength = 256) {
    if (!text) return std::string();
    const void *end = std::memchr(text, '\0', maxLength);
    size_t length = end ? static_cast<size_t>(static_cast<const char *>(end) - text) : maxLength;
    std::string result(text, length);
    for (char &c : result) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return result;
}

}  // namespace simhost
