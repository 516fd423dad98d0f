// The Orange Box generation's platform layer (the engine of Valve's Source SDK 2013 as the
// Counter-Strike: Source, Day of Defeat: Source and Half-Life 2: Deathmatch servers run it since
// February 2025). Its headers live in namespace ob, beside the Episode One ones in the global
// namespace, so the simulated server can carry both generations in one program. What both
// generations share byte for byte (the vector classes, entity handles, interned strings, the
// bit writer, the destructor-slot rules) stays in the shared headers and is named into ob here.
// Code of this generation lives in namespace ob too (or names these classes ob::...): a using
// directive at global scope would meet the Episode One classes of the same names.
//
// Nothing in this generation's headers assumes 4-byte pointers: sizes follow from real member
// types, and the 32-bit figures are checked only by the layout tests against the facts tables.
#pragma once
#include <cstdint>

#include "tier0/abi_layout.h"
#include "tier0/platform.h"
#include "mathlib/vector.h"
#include "public/basehandle.h"
#include "public/string_t.h"

// The game's own classes and the shared bit streams and key-values: the interfaces of both
// generations only pass pointers and references to them, so they are one type for both.
class CBaseEntity;
class CBaseAnimating;
class CBaseNetworkable;
class CBaseTempEntity;
class CGlobalEntityList;
class KeyValues;
class bf_write;
class bf_read;

namespace ob {

using ::bf_read;
using ::bf_write;
using ::CBaseAnimating;
using ::CBaseEntity;
using ::CBaseNetworkable;
using ::CBaseTempEntity;
using ::CGlobalEntityList;
using ::KeyValues;

typedef std::uint32_t uint32;
typedef std::uint64_t uint64;
typedef std::int32_t int32;

using ::byte;
using ::CBaseHandle;
using ::CreateInterfaceFn;
using ::QAngle;
using ::string_t;
using ::Vector;

}  // namespace ob
