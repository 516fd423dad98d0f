// A code address that member-function pointers of our compilers can hold: an odd original
// entry would read as "virtual, at offset entry - 1", so such an entry is reached through a
// 5-byte jump placed at an even address.
#pragma once

namespace simhost::ob {

// NULL when no executable page can be had.
void *MakeJumpStub(void *target);
void FreeJumpStub(void *stub);

}  // namespace simhost::ob
