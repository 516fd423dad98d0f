// What a member-function pointer says about the slot it names, and member-call helpers: version
// 4's decoding (both our compilers encode member-function pointers the Itanium way on both
// platforms), plus what version 5's hook code needs of it.
#pragma once
#include "sourcehook/sh_memfuncinfo.h"

namespace SourceHook {
namespace Impl {

// The address of the table slot a call on `self` (already adjusted) goes through.
inline void *SlotAddress(void *self, const MemFuncInfo &mfi) {
    return *static_cast<void ***>(Byte(self, mfi.vtbloffs)) + mfi.vtblindex;
}

}  // namespace Impl
}  // namespace SourceHook
