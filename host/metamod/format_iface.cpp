#include "format_iface.h"

#include <cstdio>
#include <cstring>

namespace simhost {

namespace {
// Nine digits always fit an int, and no interface has ever had more than three.
constexpr size_t kMaxDigits = 9;
}

int FormatNextIfaceVersion(char *iface, unsigned int maxlength) {
    if (!iface || maxlength == 0) return 0;
    const void *terminator = std::memchr(iface, '\0', maxlength);
    if (!terminator) return 0;
    size_t length = static_cast<const char *>(terminator) - iface;

    size_t start = length;
    while (start > 0 && iface[start - 1] >= '0' && iface[start - 1] <= '9') --start;
    size_t width = length - start;
    if (width == 0 || width > kMaxDigits) return 0;

    int number = 0;
    for (size_t i = start; i < length; ++i) number = number * 10 + (iface[i] - '0');
    ++number;

    char digits[16];
    int written = std::snprintf(digits, sizeof(digits), "%0*d", static_cast<int>(width), number);
    if (written <= 0 || static_cast<size_t>(written) >= sizeof(digits)) return 0;
    if (start + static_cast<size_t>(written) + 1 > maxlength) return 0;
    std::memcpy(iface + start, digits, static_cast<size_t>(written) + 1);
    return number;
}

}  // namespace simhost
