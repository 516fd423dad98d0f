/*
 * Puts the message on stderr and flushes both standard streams first, because abort need not flush
 * them.
 */
#include "fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace simhost {

void FatalError(const char *message) {
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    std::abort();
}

}  // namespace simhost
