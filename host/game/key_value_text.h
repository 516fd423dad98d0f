// Reading the values of entity key-values: text from map files and plug-ins, never trusted.
#pragma once
#include "mathlib/vector.h"

namespace simhost {

// Key names compare ignoring case, as the game's entity parser does.
bool KeyNamesEqual(const char *a, const char *b);

// "x y z" (three numbers separated by blanks); false and *out untouched otherwise.
bool ParseVectorText(const char *text, float out[3]);
bool ParseFloatText(const char *text, float *out);
bool ParseIntText(const char *text, int *out);

}  // namespace simhost
