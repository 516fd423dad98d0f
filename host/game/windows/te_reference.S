/* Pattern A: code that names the game's temporary-entity system by its absolute address.
 *
 * The plug-in reads the 32-bit word 41 bytes after the pattern's first byte and takes it as the
 * address of `te`. The word is an ordinary absolute operand here, so the linker emits a base
 * relocation for it and it stays right when the loader rebases the image.
 *
 * As code it is a working cdecl function, ITempEntsSystem *f(ITempEntsSystem **out): it reads `te`,
 * stores it through `out` when that is not null, and returns it. The call inside the pattern goes
 * backwards (its displacement's top byte is 0xFF) to a helper that clears the 32-byte local block,
 * where the game builds its recipient filter.
 */
#include "stub_layout.h"

#ifdef SIM_IMAGE_HIDE_PATTERN_A
#define HIDDEN 1
#else
#define HIDDEN 0
#endif

    .text
    .p2align 4, 0xCC
/* thiscall: ecx points at 32 bytes to clear. */
te_reference_clear_locals:
    push edi
    mov edi, ecx
    xor eax, eax
    mov ecx, 8
    rep stosd
    pop edi
    ret

    stub_block_start HIDDEN
sim_pattern_te_reference:
    .byte 0x83, 0xEC, 0x20                  /* 0:  sub esp, 0x20 */
    .byte 0x56                              /* 3:  push esi */
    .byte 0x8D, 0x4C, 0x24, 0x04            /* 4:  lea ecx, [esp+4] */
    stub_call32 te_reference_clear_locals   /* 8:  call back into the helper */
    .byte 0x8B, 0x74, 0x24, 0x28            /* 13: mov esi, [esp+0x28]  ; out */
    .byte 0x89, 0x74, 0x24, 0x04            /* 17: mov [esp+4], esi */
    .byte 0xC7, 0x44, 0x24, 0x08            /* 21: mov dword [esp+8], 0 */
    .long 0
    .byte 0xC7, 0x44, 0x24, 0x0C            /* 29: mov dword [esp+12], 0 */
    .long 0
    .byte 0x8B, 0xCE                        /* 37: mov ecx, esi */
    .byte 0x90                              /* 39: nop */
    stub_pad_to sim_pattern_te_reference, 40  /* asserts the layout: nothing is filled here */
    .byte 0xA1                              /* 40: mov eax, [te] */
#ifdef SIM_IMAGE_TE_OUTSIDE
    .long 0x00001000                        /* 41: an address outside the image (a broken build) */
#else
    .long _te                               /* 41: the address the plug-in reads */
#endif
    test esi, esi
    jz 1f
    mov dword ptr [esi], eax
1:
    pop esi
    add esp, 0x20
    ret
