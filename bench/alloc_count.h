// Heap allocations counted while a window is open: every allocation the process makes, and
// those whose caller lies inside one loaded module (the plug-in, whose own operator new and
// containers call malloc from its code). The program defines malloc and friends, so every
// shared library it loads binds to them. Linux only.
#pragma once
#include <cstdint>

namespace alloccount {

struct Counts {
    long process = 0;  // every allocation in the window
    long module = 0;   // those asked for by code inside the watched module
};

// Watches the module whose file name ends in `fileName` (call after it is loaded); false if
// no such module is mapped.
bool Watch(const char *fileName);
void Unwatch();

void Open();
Counts Close();  // the counts since Open

}  // namespace alloccount
