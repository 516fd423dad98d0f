// The little the counterparts need that a C++ runtime would give them, and their record.
#include "msvc_side.h"

// Floating point's _fltused comes from the mingw runtime the test program links.
extern "C" {
// Referenced by the tables of abstract classes.
int _purecall() {
    msvc::WrongSlot();
    return 0;
}
}

// The scalar deleting destructors reach these; nothing here is created by new.
void operator delete(void *) {}
void operator delete(void *, unsigned int) {}

namespace {
MsvcSeen g_seen;
}

extern "C" MsvcSeen *Msvc_Seen(void) { return &g_seen; }

extern "C" void Msvc_ResetSeen(void) {
    char *bytes = reinterpret_cast<char *>(&g_seen);
    for (unsigned i = 0; i < sizeof(g_seen); ++i) bytes[i] = 0;
}

namespace msvc {

void Seen(const void *self) {
    ++g_seen.calls;
    g_seen.self = self;
}

void WrongSlot() { ++g_seen.wrongSlots; }

void CopyText(char *to, int room, const char *from) {
    int i = 0;
    for (; from && from[i] && i < room - 1; ++i) to[i] = from[i];
    to[i] = 0;
}

bool SameText(const char *a, const char *b) {
    if (!a || !b) return a == b;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace msvc
