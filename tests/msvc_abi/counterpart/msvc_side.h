// Shared pieces of the counterparts, compiled by clang for i686-pc-windows-msvc only: they are
// an MSVC-ABI engine and game written from the platform facts (slots and layouts), not from
// the plug-in's sdk headers, and free of any C or C++ runtime.
#pragma once
#include <stdarg.h>

#include "crossing.h"

#if !defined(_MSC_VER)
#error "the counterparts follow MSVC's ABI: build them with --target=i686-pc-windows-msvc"
#endif

namespace msvc {

struct Vector {
    float x, y, z;
};
struct QAngle {
    float x, y, z;
};
struct string_t {
    const char *pszValue;
};
class CBaseHandle {
public:
    unsigned long m_Index;
};

void Seen(const void *self);
void WrongSlot();
void CopyText(char *to, int room, const char *from);
bool SameText(const char *a, const char *b);

}  // namespace msvc

// A table entry the test never expects to be reached: each expansion declares one more
// virtual of its own name, so a run of them moves the next real method to its slot.
#define MSVC_CAT2(a, b) a##b
#define MSVC_CAT(a, b) MSVC_CAT2(a, b)
#define UNUSED_1 \
    virtual void MSVC_CAT(Unused, __COUNTER__)() { msvc::WrongSlot(); }
#define UNUSED_2 UNUSED_1 UNUSED_1
#define UNUSED_4 UNUSED_2 UNUSED_2
#define UNUSED_8 UNUSED_4 UNUSED_4
#define UNUSED_16 UNUSED_8 UNUSED_8
#define UNUSED_32 UNUSED_16 UNUSED_16
