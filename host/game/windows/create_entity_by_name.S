/* Pattern C: CreateEntityByName(const char *className, int forceEdictIndex), cdecl.
 *
 * The pattern loads both arguments into callee-saved registers and branches 0x25 bytes ahead when
 * no edict index is forced. Both paths restore the registers and tail-jump to the implementation,
 * so it sees the caller's arguments and return address exactly as they came.
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_C
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    stub_block_start HIDDEN
sim_pattern_create_entity_by_name:
    .byte 0x56                                  /* 0:  push esi */
    .byte 0x8B, 0x74, 0x24, 0x0C                /* 1:  mov esi, [esp+0xC]  ; forceEdictIndex */
    .byte 0x83, 0xFE, 0xFF                      /* 5:  cmp esi, -1 */
    .byte 0x57                                  /* 8:  push edi */
    .byte 0x8B, 0x7C, 0x24, 0x0C                /* 9:  mov edi, [esp+0xC]  ; className */
    .byte 0x74, 0x25                            /* 13: jz +0x25  -> 52 */
    .byte 0x8B, 0xC6                            /* 15: mov eax, esi */
    pop edi                                     /* 17: a forced index */
    pop esi
    stub_jmp32 _SimGame_CreateEntityByName
    stub_pad_to sim_pattern_create_entity_by_name, 52
    pop edi                                     /* 52: any free index */
    pop esi
    stub_jmp32 _SimGame_CreateEntityByName
