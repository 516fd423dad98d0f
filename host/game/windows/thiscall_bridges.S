/* From the game's member-function convention to the implementation's cdecl one.
 *
 * A thiscall member gets `this` in ecx and its arguments on the stack, and pops them itself. The
 * implementation takes `this` as its first cdecl argument, so each bridge pushes the arguments
 * again behind ecx, calls, and returns popping the caller's copies. The return value (al or eax)
 * passes through.
 */
#include "stub_layout.h"

    .text
    .p2align 4, 0xCC
/* bool CBaseEntity::KeyValue(const char *key, const char *value) */
    .globl sim_thiscall_KeyValue
sim_thiscall_KeyValue:
    push dword ptr [esp+8]      /* value */
    push dword ptr [esp+8]      /* key */
    push ecx
    call _SimGame_KeyValue
    add esp, 12
    ret 8

    .p2align 4, 0xCC
/* IPhysicsObject *CBaseEntity::VPhysicsInitNormal(SolidType_t, int solidFlags, bool createAsleep,
 *                                                 solid_t *) */
    .globl sim_thiscall_VPhysicsInitNormal
sim_thiscall_VPhysicsInitNormal:
    push dword ptr [esp+16]     /* solid_t * */
    push dword ptr [esp+16]     /* createAsleep */
    push dword ptr [esp+16]     /* solidFlags */
    push dword ptr [esp+16]     /* solid type */
    push ecx
    call _SimGame_VPhysicsInitNormal
    add esp, 20
    ret 16
