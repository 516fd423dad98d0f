/* Pattern E: CBaseEntity::VPhysicsInitNormal(SolidType_t, int solidFlags, bool createAsleep,
 * solid_t *), thiscall, as the Half-Life 2: Deathmatch image has it.
 *
 * The pattern calls a setup check 0x39 bytes back from the end of the call and returns null
 * (popping its 16 bytes of arguments) when the check fails. The check sits at exactly that spot:
 * it refuses only a null entity. Otherwise the call goes on through the thiscall bridge.
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_E
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    stub_block_start HIDDEN
/* thiscall bool CBaseEntity::VPhysicsInitSetup(): only an entity can carry physics. */
vphysics_init_setup_hl2mp:
    test ecx, ecx
    setnz al
    ret
    stub_pad_to vphysics_init_setup_hl2mp, 48
sim_pattern_vphysics_init_normal_hl2mp:
    .byte 0x56                                  /* 0:  push esi */
    .byte 0x57                                  /* 1:  push edi */
    .byte 0x8B, 0xF1                            /* 2:  mov esi, ecx */
    .byte 0xE8                                  /* 4:  call vphysics_init_setup_hl2mp */
    .long vphysics_init_setup_hl2mp - . - 4     /*     = -0x39 */
    .byte 0x84, 0xC0                            /* 9:  test al, al */
    .byte 0x75, 0x07                            /* 11: jnz +7  -> 20 */
    .byte 0x5F                                  /* 13: pop edi */
    .byte 0x33, 0xC0                            /* 14: xor eax, eax */
    pop esi                                     /* 16 */
    ret 16
    mov ecx, esi                                /* 20: set up: restore and go on */
    pop edi
    pop esi
    stub_jmp32 sim_thiscall_VPhysicsInitNormal
