// Paths that come from outside (console arguments, plug-in calls) are relative to a base
// directory and may not leave it.
#pragma once
#include <string>

namespace simhost {

// Joins base and relative ('/' or '\\' separated) into *out. False for an absolute path, a
// drive letter, an empty path or any ".." component.
bool ResolveInside(const std::string &base, const std::string &relative, std::string *out);
bool ReadWholeFile(const std::string &path, std::string *text);

}  // namespace simhost
