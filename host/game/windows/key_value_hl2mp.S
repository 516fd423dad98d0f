/* Pattern D: CBaseEntity::KeyValue(const char *key, const char *value), thiscall, as the
 * Half-Life 2: Deathmatch image has it.
 *
 * The pattern opens the frame, saves the callee-saved registers and pushes the key with a length
 * for the first string comparison. Here the frame is closed again at once, leaving ecx, the stack
 * and every saved register as they came, and the call goes on through the thiscall bridge.
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_D
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    stub_block_start HIDDEN
sim_pattern_key_value_hl2mp:
    .byte 0x83, 0xEC, 0x14                      /* 0:  sub esp, 0x14 */
    .byte 0x53                                  /* 3:  push ebx */
    .byte 0x8B, 0x5C, 0x24, 0x1C                /* 4:  mov ebx, [esp+0x1C]  ; key */
    .byte 0x55, 0x56, 0x57                      /* 8:  push ebp; push esi; push edi */
    .byte 0x6A, 0x23                            /* 11: push 0x23 */
    .byte 0x53                                  /* 13: push ebx */
    .byte 0x8B, 0xE9                            /* 14: mov ebp, ecx */
    add esp, 8                                  /* 16: drop the comparison's arguments */
    pop edi
    pop esi
    pop ebp
    pop ebx
    add esp, 0x14
    stub_jmp32 sim_thiscall_KeyValue
