/* Placement helpers shared by the pattern-bearing entry points of the Windows game image.
 *
 * The plug-in finds these functions by comparing bytes at 4-byte steps from the image base, so
 * each block starts on a 16-byte boundary (sections start on page boundaries, so that is also
 * 16-byte aligned from the base). An image variant that must not offer a pattern keeps the same
 * working code, shifted two bytes: the bytes are still there, but only at offsets a correct search
 * never tries.
 *
 * Gaps are filled with int3 so a stray jump into one stops at once.
 */
#ifndef SIMGAME_STUB_LAYOUT_H
#define SIMGAME_STUB_LAYOUT_H

.intel_syntax noprefix

.macro stub_block_start hidden
    .p2align 4, 0xCC
    .if \hidden
    .byte 0xCC, 0xCC
    .endif
.endm

/* Moves on to `offset` bytes after `base`, filling the gap with int3. */
.macro stub_pad_to base, offset
    .org \base + \offset, 0xCC
.endm

/* A jump or call with a 32-bit displacement, never shortened by the assembler, because the
 * patterns fix the opcode and sometimes the displacement itself. */
.macro stub_jmp32 target
    .byte 0xE9
    .long \target - . - 4
.endm
.macro stub_call32 target
    .byte 0xE8
    .long \target - . - 4
.endm

#endif
