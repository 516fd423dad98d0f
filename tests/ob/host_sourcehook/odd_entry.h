// A function whose code starts at an odd address, standing for an original entry that a
// member-function pointer of our compilers cannot hold as it is. It behaves as
// int ITarget::Add(int a, int b) returning a + b + 1000.
#pragma once

void *OddAddEntry();
