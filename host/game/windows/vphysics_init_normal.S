/* Pattern F: CBaseEntity::VPhysicsInitNormal(SolidType_t, int solidFlags, bool createAsleep,
 * solid_t *), thiscall, as the Counter-Strike: Source and Day of Defeat: Source images have it.
 *
 * The pattern tests a pointer field at 0x100 bytes into the entity and branches 0x3D bytes ahead
 * when it is null, then tests a flag byte (here the entity's first byte, which always exists). The
 * result does not matter: both paths restore esi and ecx and go on through the thiscall bridge.
 *
 * The entity must therefore be at least 0x104 bytes long, as every game entity is
 * (entity_reach_check.cpp holds the image to that).
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_F
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    stub_block_start HIDDEN
sim_pattern_vphysics_init_normal:
    .byte 0x56                                  /* 0:  push esi */
    .byte 0x8B, 0xF1                            /* 1:  mov esi, ecx */
    .byte 0x83, 0xBE                            /* 3:  cmp dword [esi+0x100], 0 */
    .long 0x100
    .byte 0x00
    .byte 0x74, 0x3D                            /* 10: jz +0x3D  -> 73 */
    .byte 0xF6, 0x86                            /* 12: test byte [esi+0], 0 */
    .long 0
    .byte 0x00
    mov ecx, esi                                /* 19 */
    pop esi
    stub_jmp32 sim_thiscall_VPhysicsInitNormal
    stub_pad_to sim_pattern_vphysics_init_normal, 73
    mov ecx, esi                                /* 73 */
    pop esi
    stub_jmp32 sim_thiscall_VPhysicsInitNormal
