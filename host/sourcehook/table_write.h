// Writing one entry of a virtual table. Tables sit in read-only pages of the image that owns
// them, so the page is made writable for the write and given its protection back after it.
#pragma once

namespace simhost {

// False when the page cannot be made writable; the entry is then unchanged.
bool WriteTableEntry(void **entry, void *value);
// Whether the page holding `address` is still mapped (a table of a closed library is not).
bool ModuleInMemory(const void *address);

}  // namespace simhost
