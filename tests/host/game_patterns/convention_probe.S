/* Calls a function found in a game image with canary values in every callee-saved register,
 * then reports which of them came back changed and whether the stack was popped as the calling
 * convention says. A C++ caller cannot see these faults: its frame pointer hides a wrong pop
 * and it may not use the register that was clobbered.
 *
 * uint32_t sim_probe_call(const void *code, void *self, int argc, const uint32_t *args,
 *                         int calleePops, uint32_t *faults)            (cdecl)
 * `self` goes in ecx; args[0] is the first stack argument. *faults gets a mask: 1 stack,
 * 2 ebx, 4 esi, 8 edi, 16 ebp. Returns eax as the callee left it.
 */
    .intel_syntax noprefix

    .data
    .p2align 2
probe_frame:    .long 0
probe_esp:      .long 0
probe_eax:      .long 0

    .text
    .p2align 4
    .globl _sim_probe_call
_sim_probe_call:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    /* [ebp+8] code, +12 self, +16 argc, +20 args, +24 calleePops, +28 faults */
    mov ecx, [ebp+16]
    mov edx, [ebp+20]
1:  test ecx, ecx
    jz 2f
    push dword ptr [edx+ecx*4-4]
    dec ecx
    jmp 1b
2:  mov eax, [ebp+8]
    mov ecx, [ebp+12]
    mov [probe_frame], ebp
    mov ebx, 0x0B0B0B0B
    mov esi, 0x05050505
    mov edi, 0x0D0D0D0D
    mov ebp, 0x0E0E0E0E
    call eax
    mov [probe_eax], eax
    mov [probe_esp], esp
    xor ecx, ecx
    cmp ebx, 0x0B0B0B0B
    je 3f
    or ecx, 2
3:  cmp esi, 0x05050505
    je 4f
    or ecx, 4
4:  cmp edi, 0x0D0D0D0D
    je 5f
    or ecx, 8
5:  cmp ebp, 0x0E0E0E0E
    je 6f
    or ecx, 16
6:  mov ebp, [probe_frame]
    /* Where esp must be: below the three saved registers, and below the arguments too when
     * the caller is the one to pop them. */
    lea eax, [ebp-12]
    cmp dword ptr [ebp+24], 0
    jne 7f
    mov edx, [ebp+16]
    shl edx, 2
    sub eax, edx
7:  cmp eax, [probe_esp]
    je 8f
    or ecx, 1
8:  lea esp, [ebp-12]
    mov edx, [ebp+28]
    mov [edx], ecx
    mov eax, [probe_eax]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
