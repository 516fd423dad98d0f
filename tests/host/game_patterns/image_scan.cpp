/*
 * Reads the image size from the PE headers once, then compares patterns byte by byte within that
 * range. A null base or a bad signature leaves the size at 0, so every search finds nothing. The
 * grid searches and the search at any offset share one matcher, which leaves bounds to its
 * callers.
 */
#include "image_scan.h"

#include <windows.h>

namespace simhost {

ImageScan::ImageScan(const void *base) : base_(static_cast<const unsigned char *>(base)), size_(0) {
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base_);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS32 *>(base_ + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return;
    size_ = nt->OptionalHeader.SizeOfImage;
}

bool ImageScan::Contains(uintptr_t address) const {
    const auto start = reinterpret_cast<uintptr_t>(base_);
    // Subtracting, rather than adding the size to the start, cannot overflow.
    return address >= start && address - start < size_;
}

bool ImageScan::MatchesAt(size_t offset, const BytePattern &pattern) const {
    for (size_t k = 0; k < pattern.bytes.size(); ++k) {
        const auto want = static_cast<unsigned char>(pattern.bytes[k]);
        if (want != 0x2A && base_[offset + k] != want) return false;
    }
    return true;
}

const unsigned char *ImageScan::FirstAligned(const BytePattern &pattern) const {
    if (pattern.bytes.size() >= size_) return nullptr;
    // The check above keeps this from wrapping below zero. For 4096 bytes and a 16-byte pattern,
    // end is 4080 and the last offset tried is 4076.
    const size_t end = size_ - pattern.bytes.size();
    for (size_t i = 0; i < end; i += 4)
        if (MatchesAt(i, pattern)) return base_ + i;
    return nullptr;
}

int ImageScan::CountAligned(const BytePattern &pattern) const {
    if (pattern.bytes.size() >= size_) return 0;
    const size_t end = size_ - pattern.bytes.size();
    int count = 0;
    for (size_t i = 0; i < end; i += 4)
        if (MatchesAt(i, pattern)) ++count;
    return count;
}

bool ImageScan::AnywhereAtAll(const BytePattern &pattern) const {
    for (size_t i = 0; i + pattern.bytes.size() <= size_; ++i)
        if (MatchesAt(i, pattern)) return true;
    return false;
}

}  // namespace simhost
