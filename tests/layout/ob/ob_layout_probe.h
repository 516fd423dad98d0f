// The probes that need the console classes' own fields and protected methods: the classes name
// ob::ObLayoutProbe a friend.
#pragma once
#include <vector>

#include "field_check.h"
#include "layout_check.h"

namespace layout {

// Where a bit-field lives: the byte (offset) and the bit within it ("first-last" as the facts
// tables write it), found by setting the field alone in an object whose bytes were all clear.
struct BitProbe {
    std::string structure;
    std::string field;
    int offset;
    std::string bits;
};

template <class S, class Setter>
BitProbe MeasureBits(const char *structure, const char *field, Setter set) {
    alignas(S) unsigned char storage[sizeof(S)] = {};
    set(reinterpret_cast<S *>(storage));
    int first = -1, last = -1, byteOffset = -1;
    for (size_t i = 0; i < sizeof(S); ++i) {
        for (int b = 0; b < 8; ++b) {
            if (!((storage[i] >> b) & 1)) continue;
            int bit = static_cast<int>(i) * 8 + b;
            if (first < 0) {
                first = bit;
                byteOffset = static_cast<int>(i);
            }
            last = bit;
        }
    }
    std::string bits = first < 0 ? std::string("none")
                                 : std::to_string(first - byteOffset * 8) + "-" + std::to_string(last - byteOffset * 8);
    return {structure, field, byteOffset, bits};
}

// The byte offset of S's base B (a second table pointer sits there when B is polymorphic and not
// S's primary base).
template <class S, class B>
int BaseOffset() {
    alignas(S) static unsigned char storage[sizeof(S)];
    S *object = reinterpret_cast<S *>(storage);
    return static_cast<int>(reinterpret_cast<unsigned char *>(static_cast<B *>(object)) - storage);
}

}  // namespace layout

namespace ob {

struct ObLayoutProbe {
    static std::vector<layout::MethodProbe> ConsoleMethods();  // console_test.cpp
    static std::vector<layout::FieldProbe> ConsoleFields();    // structs_test.cpp
    static std::vector<layout::BitProbe> ConsoleBits();        // structs_test.cpp
};

}  // namespace ob

// Sets a one-bit field to 1 in a zeroed object; the object is raw storage, never constructed, so
// the sanitizer's polymorphic-type check is off for that one store.
#define BITFIELD(S, F)                                                               \
    [] {                                                                             \
        struct Set {                                                                 \
            __attribute__((no_sanitize("vptr"))) static void Bit(S *o) { o->F = 1; } \
        };                                                                           \
        return layout::MeasureBits<S>(#S, #F, &Set::Bit);                            \
    }()
#define SECONDARY_TABLE_POINTER(S, B) \
    layout::FieldProbe { #S, "__vptr(" #B ")", layout::BaseOffset < S, B>(), static_cast < int>(sizeof(void *)) }
