// The protection of the memory page holding an address, in the platform's own terms.
#pragma once

// -1 when the address is not mapped.
long PageProtection(const void *address);
