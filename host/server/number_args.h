// Numbers typed at the console: the whole argument must be the number, in range.
#pragma once
#include <string>

namespace simhost {

bool ParseIntArg(const std::string &text, int min, int max, int *out);
bool ParseSecondsArg(const std::string &text, double max, double *out);

}  // namespace simhost
