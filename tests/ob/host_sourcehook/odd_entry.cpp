#include "odd_entry.h"

#if defined(_WIN32)
#define ODD_SYMBOL "_crimzor_ob_odd_add"
// thiscall: this in ecx, the arguments on the stack, popped by the callee.
#define ODD_BODY "movl 4(%esp), %eax\n addl 8(%esp), %eax\n addl $1000, %eax\n ret $8\n"
#else
#define ODD_SYMBOL "crimzor_ob_odd_add"
// this, a, b on the stack, popped by the caller.
#define ODD_BODY "movl 8(%esp), %eax\n addl 12(%esp), %eax\n addl $1000, %eax\n ret\n"
#endif

asm(".text\n"
    ".p2align 4\n"
    "nop\n"
    ".globl " ODD_SYMBOL "\n" ODD_SYMBOL ":\n" ODD_BODY);

extern "C" void crimzor_ob_odd_add();

void *OddAddEntry() { return reinterpret_cast<void *>(&crimzor_ob_odd_add); }
