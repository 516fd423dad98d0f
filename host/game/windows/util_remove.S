/* Pattern B: UTIL_Remove(CBaseEntity *), cdecl.
 *
 * The game's version steps from the entity to its networkable part and tail-jumps, a little way
 * back, to the overload that removes a networkable. Here the step is 0, so the argument is
 * written back unchanged, and the jump lands on a jump into the implementation, which takes the
 * entity itself. A null entity returns at once, as in the game.
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_B
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    stub_block_start HIDDEN
util_remove_networkable:
    stub_jmp32 _SimGame_UTIL_Remove
    stub_pad_to util_remove_networkable, 8
sim_pattern_util_remove:
    .byte 0x8B, 0x44, 0x24, 0x04                /* 0:  mov eax, [esp+4] */
    .byte 0x85, 0xC0                            /* 4:  test eax, eax */
    .byte 0x74                                  /* 6:  jz util_remove_null */
    .byte util_remove_null - . - 1
    .byte 0x05                                  /* 8:  add eax, 0  ; the networkable's offset */
    .long 0
    .byte 0x89, 0x44, 0x24, 0x04                /* 13: mov [esp+4], eax */
    stub_jmp32 util_remove_networkable          /* 17: jmp back, displacement 0xFFFFFFxx */
util_remove_null:
    ret                                         /* 22 */
