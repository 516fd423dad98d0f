// Calling an entity's virtual slots the way the plug-in does: read the entry of the entity's
// table and call it as a member function of the entity. The slot numbers are written out here
// independently of the image's sources, so a misplaced operation shows.
#pragma once
#include <cstdint>

namespace gametest {

#if defined(_WIN32)
constexpr int kPlatformExtra = 0;
#else
constexpr int kPlatformExtra = 2;
#endif

struct SlotNumbers {
    int cstrike;
    int others;  // Day of Defeat: Source and Half-Life 2: Deathmatch; 0 = none
};

namespace slots {
constexpr SlotNumbers GetDataDescMap{12, 13};
constexpr SlotNumbers ShouldCollide{16, 17};
constexpr SlotNumbers Spawn{22, 23};
constexpr SlotNumbers SetModel{24, 25};
constexpr SlotNumbers KeyValue{27, 29};
constexpr SlotNumbers TraceAttack{52, 58};
constexpr SlotNumbers Event_Killed{56, 62};
constexpr SlotNumbers DecalTrace{65, 71};
constexpr SlotNumbers ChangeTeam{75, 81};
constexpr SlotNumbers Teleport{92, 98};
constexpr SlotNumbers EyePosition{107, 117};
constexpr SlotNumbers EyeAngles{108, 118};
constexpr SlotNumbers Ignite{172, 0};
constexpr SlotNumbers Event_Dying{225, 0};
constexpr SlotNumbers GiveNamedItem{306, 0};
constexpr SlotNumbers SetPlayerUnderWater{308, 0};
}  // namespace slots

// The slot this platform calls for the game, or -1 when the game has none.
inline int SlotFor(SlotNumbers numbers, int gameId) {
    int number = gameId == 1 ? numbers.cstrike : numbers.others;
    return number ? number + kPlatformExtra : -1;
}

class CallTarget {};

// Code at an address called as a member function of the object (thiscall on Windows).
template <class Sig>
struct MemberAt;

template <class R, class... A>
struct MemberAt<R(A...)> {
    static R Call(void *code, void *object, A... args) {
        union {
            R (CallTarget::*method)(A...);
            struct {
                void *code;
                intptr_t adjust;
            } raw;
        } u;
        static_assert(sizeof(u.method) == sizeof(u.raw), "member pointers are code and adjustment");
        u.raw.code = code;
        u.raw.adjust = 0;
        return (static_cast<CallTarget *>(object)->*u.method)(args...);
    }
};

// The entry at a slot of the entity's own table, called on the entity.
template <class Sig>
struct Slot;

template <class R, class... A>
struct Slot<R(A...)> {
    static R Call(void *entity, int slot, A... args) {
        void **table = *static_cast<void ***>(entity);
        return MemberAt<R(A...)>::Call(table[slot], entity, args...);
    }
};

// A slot returning a class by value, called as the game's compiler has it (on Windows MSVC's
// thiscall with the result pointer as the one stack argument, which mingw only makes from a
// member taking the pointer outright).
template <class T>
T ValueSlot(void *entity, int slot) {
#if defined(_WIN32)
    T result;
    Slot<T *(T *)>::Call(entity, slot, &result);
    return result;
#else
    return Slot<T()>::Call(entity, slot);
#endif
}

}  // namespace gametest
