// The byte patterns the plug-in searches the Windows game image for (0x2A = any byte).
#pragma once
#include <string>

#include "image_scan.h"

namespace simhost {

inline BytePattern MakePattern(const char *name, const char *bytes, size_t length) {
    return BytePattern{name, std::string(bytes, length)};
}

// The code holding the address of `te` 41 bytes after its first byte.
inline const BytePattern kPatternA = MakePattern(
    "A", "\x83\xEC\x20\x56\x8D\x4C\x24\x04\xE8\x2A\x2A\x2A\xFF\x8B\x74\x24", 16);
// UTIL_Remove(CBaseEntity *)
inline const BytePattern kPatternB = MakePattern(
    "B", "\x8B\x44\x24\x04\x85\xC0\x74\x2A\x05\x2A\x2A\x00\x00\x89\x44\x24\x04\xE9\x2A\xFF\xFF\xFF", 22);
// CreateEntityByName(const char *, int)
inline const BytePattern kPatternC = MakePattern(
    "C", "\x56\x8B\x74\x24\x0C\x83\xFE\xFF\x57\x8B\x7C\x24\x0C\x74\x25\x8B", 16);
// CBaseEntity::KeyValue, Half-Life 2: Deathmatch
inline const BytePattern kPatternD = MakePattern(
    "D", "\x83\xEC\x14\x53\x8B\x5C\x24\x1C\x55\x56\x57\x6A\x23\x53\x8B\xE9", 16);
// CBaseEntity::VPhysicsInitNormal, Half-Life 2: Deathmatch
inline const BytePattern kPatternE = MakePattern(
    "E", "\x56\x57\x8B\xF1\xE8\xC7\xFF\xFF\xFF\x84\xC0\x75\x07\x5F\x33\xC0", 16);
// CBaseEntity::VPhysicsInitNormal, the other games
inline const BytePattern kPatternF = MakePattern(
    "F", "\x56\x8B\xF1\x83\xBE\x2A\x01\x00\x00\x00\x74\x3D\xF6\x86\x2A\x00", 16);
// CBaseEntity::KeyValue, the other games
inline const BytePattern kPatternG = MakePattern(
    "G", "\x83\xEC\x0C\x55\x8B\x6C\x24\x14\x57\x6A\x23\x55\x8B\xF9\xE8\x2A", 16);

// Byte offset, from the start of a pattern A match, of the absolute address of `te`.
constexpr size_t kTeAddressOffset = 41;

}  // namespace simhost
