// The Windows load searches the game image seven times at 4-byte steps. This measures that
// search over an image-sized buffer where no pattern occurs (the worst case: a full walk each).
#include <chrono>
#include <cstdio>
#include <vector>

#include "bridge/sigscan.h"

int main() {
    const size_t imageSize = 8u << 20;  // a large game server image
    std::vector<unsigned char> image(imageSize);
    for (size_t i = 0; i < imageSize; ++i) image[i] = (unsigned char)(i * 131u + (i >> 7));
    const char *patterns[7] = {
        "\x83\xEC\x20\x56\x8D\x4C\x24\x04\xE8\x2A\x2A\x2A\xFF\x8B\x74\x24",
        "\x8B\x44\x24\x04\x85\xC0\x74\x2A\x05\x2A\x2A\x00\x00\x89\x44\x24",
        "\x56\x8B\x74\x24\x0C\x83\xFE\xFF\x57\x8B\x7C\x24\x0C\x74\x25\x8B",
        "\x83\xEC\x14\x53\x8B\x5C\x24\x1C\x55\x56\x57\x6A\x23\x53\x8B\xE9",
        "\x56\x57\x8B\xF1\xE8\xC7\xFF\xFF\xFF\x84\xC0\x75\x07\x5F\x33\xC0",
        "\x56\x8B\xF1\x83\xBE\x2A\x01\x00\x00\x00\x74\x3D\xF6\x86\x2A\x00",
        "\x83\xEC\x0C\x55\x8B\x6C\x24\x14\x57\x6A\x23\x55\x8B\xF9\xE8\x2A",
    };
    const int rounds = 20;
    int found = 0;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r)
        for (const char *p : patterns) found += UTIL_ScanAligned(image.data(), image.data(), image.size(), p, 16) != nullptr;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("seven-pattern search over %zu MiB: %.2f ms per load (%d found)\n", imageSize >> 20, ms / rounds,
                found / rounds);
    return 0;
}
