/* Pattern G: CBaseEntity::KeyValue(const char *key, const char *value), thiscall, as the
 * Counter-Strike: Source and Day of Defeat: Source images have it.
 *
 * The pattern opens the frame, pushes the key with a length and calls the first string comparison.
 * That comparison is a real cdecl function here that answers "no match"; then the frame is closed,
 * leaving ecx, the stack and every saved register as they came, and the call goes on through the
 * thiscall bridge.
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_G
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    stub_block_start HIDDEN
sim_pattern_key_value:
    .byte 0x83, 0xEC, 0x0C                      /* 0:  sub esp, 0x0C */
    .byte 0x55                                  /* 3:  push ebp */
    .byte 0x8B, 0x6C, 0x24, 0x14                /* 4:  mov ebp, [esp+0x14]  ; key */
    .byte 0x57                                  /* 8:  push edi */
    .byte 0x6A, 0x23                            /* 9:  push 0x23 */
    .byte 0x55                                  /* 11: push ebp */
    .byte 0x8B, 0xF9                            /* 12: mov edi, ecx */
    stub_call32 key_value_compare_prefix        /* 14: call the comparison */
    add esp, 8                                  /* 19 */
    mov ecx, edi
    pop edi
    pop ebp
    add esp, 0x0C
    stub_jmp32 sim_thiscall_KeyValue

    .p2align 4, 0xCC
/* int compare(const char *key, int length): the stand-in has no special keys to catch here. */
key_value_compare_prefix:
    mov eax, 1
    ret
