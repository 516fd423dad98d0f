// The virtual-table slots of the game's entities: which operation sits where, for this game
// and platform, and the exact member signature expected at each slot.
#pragma once
#include "game_identity.h"
#include "mathlib/vector.h"
#include "public/engine/IEngineTrace.h"

class CBaseEntity;
class CTakeDamageInfo;
struct datamap_t;

namespace simhost {

enum class EntityOp {
    GetDataDescMap,
    ShouldCollide,
    Spawn,
    SetModel,
    KeyValue,
    TraceAttack,
    Event_Killed,
    DecalTrace,
    ChangeTeam,
    Teleport,
    EyePosition,
    EyeAngles,
    Ignite,
    Event_Dying,
    GiveNamedItem,
    SetPlayerUnderWater,
    Count
};

// Slot numbers as the Windows builds of the games count them; 0: the game has no such slot.
struct OpSlotNumbers {
    EntityOp op;
    const char *name;
    int cstrike;
    int others;
};

constexpr OpSlotNumbers kOpSlotNumbers[] = {
    {EntityOp::GetDataDescMap, "GetDataDescMap", 12, 13},
    {EntityOp::ShouldCollide, "ShouldCollide", 16, 17},
    {EntityOp::Spawn, "Spawn", 22, 23},
    {EntityOp::SetModel, "SetModel", 24, 25},
    {EntityOp::KeyValue, "KeyValue", 27, 29},
    {EntityOp::TraceAttack, "TraceAttack", 52, 58},
    {EntityOp::Event_Killed, "Event_Killed", 56, 62},
    {EntityOp::DecalTrace, "DecalTrace", 65, 71},
    {EntityOp::ChangeTeam, "ChangeTeam", 75, 81},
    {EntityOp::Teleport, "Teleport", 92, 98},
    {EntityOp::EyePosition, "EyePosition", 107, 117},
    {EntityOp::EyeAngles, "EyeAngles", 108, 118},
    {EntityOp::Ignite, "Ignite", 172, 0},
    {EntityOp::Event_Dying, "Event_Dying", 225, 0},
    {EntityOp::GiveNamedItem, "GiveNamedItem", 306, 0},
    {EntityOp::SetPlayerUnderWater, "SetPlayerUnderWater", 308, 0},
};
static_assert(sizeof(kOpSlotNumbers) / sizeof(kOpSlotNumbers[0]) == static_cast<size_t>(EntityOp::Count),
              "every operation has a row");

// The Linux builds carry two more entries ahead of these operations.
#if defined(_WIN32)
constexpr int kPlatformSlotExtra = 0;
#else
constexpr int kPlatformSlotExtra = 2;
#endif

// The slot of the operation in this image's tables, or -1 when this game has none.
constexpr int SlotOf(EntityOp op) {
    const OpSlotNumbers &row = kOpSlotNumbers[static_cast<int>(op)];
    int number = kIsCstrike ? row.cstrike : row.others;
    return number == 0 ? -1 : number + kPlatformSlotExtra;
}

constexpr const char *NameOf(EntityOp op) { return kOpSlotNumbers[static_cast<int>(op)].name; }

// The first entries are IServerEntity's virtuals (0..9 on Linux, where its destructor takes
// two; 0..8 on Windows); every table runs this far, and every entry that holds no operation
// traps.
#if defined(_WIN32)
constexpr int kIServerEntitySlots = 9;
#else
constexpr int kIServerEntitySlots = 10;
#endif
constexpr int kEntityTableLength = 352;

// A slot returning a class by value, as the game's compiler implements it: GCC's
// value-returning member on Linux; on Windows MSVC's, thiscall with the result pointer as the
// one stack argument (popped by the callee) and handed back, which mingw generates only from a
// member that takes the pointer outright.
#if defined(_WIN32)
template <class T>
using ByValueSlot = T *(T *);
#else
template <class T>
using ByValueSlot = T();
#endif

// The member signature each slot is called with.
template <EntityOp Op> struct OpSignature;
template <> struct OpSignature<EntityOp::GetDataDescMap> { using type = datamap_t *(); };
template <> struct OpSignature<EntityOp::ShouldCollide> { using type = bool(int, int); };
template <> struct OpSignature<EntityOp::Spawn> { using type = void(); };
template <> struct OpSignature<EntityOp::SetModel> { using type = void(const char *); };
template <> struct OpSignature<EntityOp::KeyValue> { using type = bool(const char *, const char *); };
template <> struct OpSignature<EntityOp::TraceAttack> {
    using type = void(const CTakeDamageInfo &, const Vector &, trace_t *);
};
template <> struct OpSignature<EntityOp::Event_Killed> { using type = void(const CTakeDamageInfo &); };
template <> struct OpSignature<EntityOp::DecalTrace> { using type = void(trace_t *, const char *); };
template <> struct OpSignature<EntityOp::ChangeTeam> { using type = void(int); };
template <> struct OpSignature<EntityOp::Teleport> {
    using type = void(const Vector *, const QAngle *, const Vector *);
};
template <> struct OpSignature<EntityOp::EyePosition> { using type = ByValueSlot<Vector>; };
template <> struct OpSignature<EntityOp::EyeAngles> { using type = ByValueSlot<QAngle>; };
template <> struct OpSignature<EntityOp::Ignite> { using type = void(float, bool, float, bool); };
template <> struct OpSignature<EntityOp::Event_Dying> { using type = void(); };
template <> struct OpSignature<EntityOp::GiveNamedItem> { using type = CBaseEntity *(const char *, int); };
template <> struct OpSignature<EntityOp::SetPlayerUnderWater> { using type = void(bool); };

}  // namespace simhost
