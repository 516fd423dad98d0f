// The game's own virtual calls on entities: read the entity's table at the operation's slot and
// call that entry as a member function of the entity, exactly as a caller outside the image
// does. Hooks placed on the table therefore see these calls too.
#pragma once
#include <cstdint>

#include "entity_slots.h"

namespace simhost {

class SlotCallTarget {};

// The entry at the operation's slot called as a member function of the entity.
template <EntityOp Op, class R, class... A>
R CallTableEntry(CBaseEntity *entity, A... args) {
    union {
        R (SlotCallTarget::*method)(A...);
        struct {
            void *code;
            intptr_t adjust;
        } raw;
    } call;
    static_assert(sizeof(call.method) == sizeof(call.raw), "a member-function pointer is code and adjustment");
    void **table = *reinterpret_cast<void ***>(entity);
    call.raw.code = table[SlotOf(Op)];
    call.raw.adjust = 0;
    return (reinterpret_cast<SlotCallTarget *>(entity)->*call.method)(args...);
}

template <EntityOp Op, class Sig>
struct SlotCaller;

template <EntityOp Op, class R, class... A>
struct SlotCaller<Op, R(A...)> {
    // An operation this game has no slot for is not called.
    static R Call(CBaseEntity *entity, A... args) {
        if (SlotOf(Op) < 0) return R();
        return CallTableEntry<Op, R, A...>(entity, args...);
    }
};

#if defined(_WIN32)
// A by-value operation (ByValueSlot): the caller passes the result's place and gets the value.
template <EntityOp Op, class R>
struct SlotCaller<Op, R *(R *)> {
    static R Call(CBaseEntity *entity) {
        R result{};
        if (SlotOf(Op) >= 0) CallTableEntry<Op, R *, R *>(entity, &result);
        return result;
    }
};
#endif

// CallSlot<EntityOp::Spawn>(entity), CallSlot<EntityOp::ChangeTeam>(entity, 2), ...
template <EntityOp Op, class... Args>
auto CallSlot(CBaseEntity *entity, Args &&...args) {
    return SlotCaller<Op, typename OpSignature<Op>::type>::Call(entity, static_cast<Args &&>(args)...);
}

}  // namespace simhost
