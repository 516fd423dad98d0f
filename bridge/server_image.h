// Finds the game server's internal functions and its temporary-entity system at load.
#pragma once
#include <cstddef>

// gameDir: the game directory's full path; serverFactory: the game server's own factory, an
// address inside its image. On failure writes the message for Metamod:Source (when there is one)
// and returns false.
bool UTIL_ResolveServerImage(const char *gameDir, void *serverFactory, char *error, size_t maxlen);
