// The Windows load's pattern scan against the scan it replaced (bench/baseline/sigscan_baseline.h),
// on the same 8 MiB image in one run. The image is real machine code: this program's own x86
// code segment, repeated to size. Cases: the seven load patterns, none of which occurs (a full
// walk each, as a load on a game build they do not fit); a pattern with wildcards planted at an
// aligned offset near the end, behind an unaligned copy and a copy with one byte wrong; a pattern
// that starts with a wildcard, planted at the last offset where it fits.
//
//   sigscan_bench            the table: instructions per image byte walked (callgrind, when
//                            valgrind is installed) and milliseconds per case, both scanners
//   sigscan_bench --counted  the measured regions alone (what the table runs under callgrind)
#if defined(_WIN32)
#include <windows.h>
#else
#include <link.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/baseline/sigscan_baseline.h"
#include "bench/callgrind_regions.h"
#include "bridge/sigscan.h"

namespace {

const size_t kImageSize = 8u << 20;

struct Pattern {
    const char *bytes;
    size_t length;
};
const Pattern kLoadPatterns[7] = {
    {"\x83\xEC\x20\x56\x8D\x4C\x24\x04\xE8\x2A\x2A\x2A\xFF\x8B\x74\x24", 16},
    {"\x8B\x44\x24\x04\x85\xC0\x74\x2A\x05\x2A\x2A\x00\x00\x89\x44\x24\x04\xE9\x2A\xFF\xFF\xFF", 22},
    {"\x56\x8B\x74\x24\x0C\x83\xFE\xFF\x57\x8B\x7C\x24\x0C\x74\x25\x8B", 16},
    {"\x83\xEC\x14\x53\x8B\x5C\x24\x1C\x55\x56\x57\x6A\x23\x53\x8B\xE9", 16},
    {"\x56\x57\x8B\xF1\xE8\xC7\xFF\xFF\xFF\x84\xC0\x75\x07\x5F\x33\xC0", 16},
    {"\x56\x8B\xF1\x83\xBE\x2A\x01\x00\x00\x00\x74\x3D\xF6\x86\x2A\x00", 16},
    {"\x83\xEC\x0C\x55\x8B\x6C\x24\x14\x57\x6A\x23\x55\x8B\xF9\xE8\x2A", 16},
};
const Pattern kWildcardLed = {"\x2A\x2A\x8B\x4C\x24\x2A\x51\xE8\x2A\x2A\x2A\x2A\x83\xC4\x04\xC3", 16};

#if defined(_WIN32)
void ProgramCode(std::vector<unsigned char> *out) {
    const unsigned char *base = (const unsigned char *)GetModuleHandleA(nullptr);
    const IMAGE_NT_HEADERS32 *nt = (const IMAGE_NT_HEADERS32 *)(base + ((const IMAGE_DOS_HEADER *)base)->e_lfanew);
    const IMAGE_SECTION_HEADER *section = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        if (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) {
            out->assign(base + section->VirtualAddress, base + section->VirtualAddress + section->Misc.VirtualSize);
            return;
        }
    }
}
#else
int CodeSegment(struct dl_phdr_info *info, size_t, void *data) {
    std::vector<unsigned char> *out = static_cast<std::vector<unsigned char> *>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X)) {
            const unsigned char *code = (const unsigned char *)(info->dlpi_addr + ph.p_vaddr);
            out->assign(code, code + ph.p_memsz);
            return 1;  // the first module listed is the program itself
        }
    }
    return 0;
}
void ProgramCode(std::vector<unsigned char> *out) { dl_iterate_phdr(CodeSegment, out); }
#endif

std::vector<unsigned char> CodeImage() {
    std::vector<unsigned char> code;
    ProgramCode(&code);
    std::vector<unsigned char> image(kImageSize);
    for (size_t at = 0; at < kImageSize; at += code.size())
        std::memcpy(image.data() + at, code.data(), std::min(code.size(), kImageSize - at));
    return image;
}

// The pattern's bytes with its wildcards filled in, as the game's code would hold them.
void Plant(std::vector<unsigned char> &image, size_t at, const Pattern &p) {
    for (size_t j = 0; j < p.length; ++j)
        image[at + j] = (unsigned char)p.bytes[j] == SIG_WILDCARD ? (unsigned char)(0x90 + j) : (unsigned char)p.bytes[j];
}

struct Case {
    const char *name;
    std::vector<unsigned char> image;
    std::vector<Pattern> patterns;
    size_t walked = 0;  // image bytes the scan passes, over all its patterns
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    std::vector<unsigned char> code = CodeImage();

    Case load{"7 load patterns, no match", code, {}, 0};
    load.patterns.assign(kLoadPatterns, kLoadPatterns + 7);
    cases.push_back(load);

    const Pattern &f = kLoadPatterns[5];
    Case nearEnd{"wildcards, match 4 KiB from the end", code, {f}, 0};
    Plant(nearEnd.image, kImageSize / 2 + 1, f);      // unaligned: not a match
    Plant(nearEnd.image, kImageSize / 2 + 64, f);
    nearEnd.image[kImageSize / 2 + 64 + 9] ^= 0x01;   // one fixed byte wrong: not a match
    Plant(nearEnd.image, kImageSize - 4096, f);
    cases.push_back(nearEnd);

    Case last{"wildcard first, match at the last offset", code, {kWildcardLed}, 0};
    Plant(last.image, kImageSize - kWildcardLed.length, kWildcardLed);
    cases.push_back(last);
    return cases;
}

typedef const unsigned char *(*Scanner)(const unsigned char *, const unsigned char *, size_t, const char *, size_t);

// One region per case and scanner: every pattern of the case once. Returns the matches.
std::vector<const unsigned char *> Scan(Scanner scan, const Case &c, bool counted) {
    std::vector<const unsigned char *> found(c.patterns.size());
    if (counted) benchcg::Begin();
    for (size_t p = 0; p < c.patterns.size(); ++p)
        found[p] = scan(c.image.data(), c.image.data(), c.image.size(), c.patterns[p].bytes, c.patterns[p].length);
    if (counted) benchcg::End();
    return found;
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<Case> cases = Cases();
    const Scanner scanners[2] = {UTIL_ScanAlignedBaseline, UTIL_ScanAligned};
    if (argc > 1 && std::strcmp(argv[1], "--counted") == 0) {
        for (const Case &c : cases)
            for (Scanner s : scanners) Scan(s, c, true);
        return 0;
    }

    std::vector<double> ms;
    std::vector<bool> same;
    std::vector<std::string> where;
    for (Case &c : cases) {
        std::vector<const unsigned char *> reference;
        for (int s = 0; s < 2; ++s) {
            double best = 1e30;
            std::vector<const unsigned char *> found;
            for (int round = 0; round < 5; ++round) {
                auto start = std::chrono::steady_clock::now();
                found = Scan(scanners[s], c, false);
                best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            ms.push_back(best);
            if (s == 0) reference = found;
            else same.push_back(found == reference);
        }
        c.walked = 0;
        std::string at;
        for (size_t p = 0; p < c.patterns.size(); ++p) {
            c.walked += reference[p] ? (size_t)(reference[p] - c.image.data()) + c.patterns[p].length : c.image.size();
            at += (p ? "," : "") + (reference[p] ? std::to_string(reference[p] - c.image.data()) : std::string("none"));
        }
        where.push_back(c.patterns.size() > 1 && at.find_first_not_of("none,") == std::string::npos ? "none" : at);
    }
    std::vector<uint64_t> instr = benchcg::CountRegions("--counted");
    bool haveInstr = instr.size() == 2 * cases.size();

    std::printf("Pattern scan over %zu MiB of x86 code: baseline = the byte-by-byte scan it replaced,\n"
                "new = bridge/sigscan.h. Same image, same patterns, same run.\n",
                kImageSize >> 20);
    if (!haveInstr) std::printf("(valgrind not available: no instruction counts)\n");
    std::printf("%-42s | %14s %14s %7s | %11s %11s | %s\n", "case", "instr/B base", "instr/B new", "ratio", "ms base",
                "ms new", "same matches, at");
    for (size_t i = 0; i < cases.size(); ++i) {
        char ib[32] = "-", in[32] = "-", ratio[32] = "-";
        if (haveInstr) {
            double b = (double)instr[2 * i] / cases[i].walked, n = (double)instr[2 * i + 1] / cases[i].walked;
            std::snprintf(ib, sizeof(ib), "%.3f", b);
            std::snprintf(in, sizeof(in), "%.3f", n);
            std::snprintf(ratio, sizeof(ratio), "%.1fx", b / n);
        }
        std::printf("%-42s | %14s %14s %7s | %11.2f %11.2f | %s, %s\n", cases[i].name, ib, in, ratio, ms[2 * i],
                    ms[2 * i + 1], same[i] ? "yes" : "NO", where[i].c_str());
    }
    bool allSame = std::all_of(same.begin(), same.end(), [](bool b) { return b; });
    return allSame ? 0 : 1;
}
