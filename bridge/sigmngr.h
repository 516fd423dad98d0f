// Finds functions inside a loaded module by byte patterns of their machine code.
#pragma once
#include <cstddef>

struct signature_t {
    void *pAllocBase;
    void *pMemInBase;
    size_t iMemSize;
    void *pOffset;
    const char *pPattern;
    size_t iPatternLen;
};

class CSigMngr {
public:
    // Fills pAllocBase and iMemSize for the module holding pMemInBase.
    bool ResolveAddress(signature_t *sig);
    // The first 4-byte-aligned match in the module holding memInBase, or null.
    void *ResolveSig(void *memInBase, const char *pattern, size_t length);
};

extern CSigMngr g_SigMngr;
