// Searching a loaded image the way the plug-in does: from the image base, at 4-byte steps, over
// the SizeOfImage its PE header declares, with 0x2A matching any byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace simhost {

struct BytePattern {
    const char *name;
    std::string bytes;  // may hold zero bytes
};

class ImageScan {
public:
    // `base` is the module handle of a loaded image.
    explicit ImageScan(const void *base);

    const unsigned char *Base() const { return base_; }
    size_t Size() const { return size_; }
    bool Contains(uintptr_t address) const;

    // The first 4-byte-aligned match, or null.
    const unsigned char *FirstAligned(const BytePattern &pattern) const;
    int CountAligned(const BytePattern &pattern) const;
    // Whether the pattern sits anywhere, at any offset.
    bool AnywhereAtAll(const BytePattern &pattern) const;

private:
    bool MatchesAt(size_t offset, const BytePattern &pattern) const;

    const unsigned char *base_;
    size_t size_;
};

}  // namespace simhost
