// The game's own virtual calls on entities: read the entity's table at the operation's slot and
// call that entry as a member function of the entity, exactly as a caller outside the image
// does. Hooks placed on the table therefore see these calls too.
#pragma once
#include <cstdint>

#include "entity_slots.h"

namespace simhost {

class SlotCallTarget {};

template <EntityOp Op, class Sig>
struct SlotCaller;

template <EntityOp Op, class R, class... A>
struct SlotCaller<Op, R(A...)> {
    // An operation this game has no slot for is not called.
    static R Call(CBaseEntity *entity, A... args) {
        if (SlotOf(Op) < 0) return R();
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
};

// CallSlot<EntityOp::Spawn>(entity), CallSlot<EntityOp::ChangeTeam>(entity, 2), ...
template <EntityOp Op, class... Args>
auto CallSlot(CBaseEntity *entity, Args &&...args) {
    return SlotCaller<Op, typename OpSignature<Op>::type>::Call(entity, static_cast<Args &&>(args)...);
}

}  // namespace simhost
