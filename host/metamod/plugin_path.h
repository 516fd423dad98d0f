// Where a plug-in file named by an operator or a loader file is on disk.
#pragma once
#include <string>

namespace simhost {

// "_i486.so" on Linux, ".dll" on Windows: what a plug-in's file name ends with.
const char *PluginFileSuffix();

bool IsAbsolutePath(const std::string &path);

// A name relative to the game directory or absolute, with or without the platform suffix.
// The name is taken as it is when such a file exists; otherwise the suffix is added when the
// name lacks it.
std::string ResolvePluginPath(const std::string &gameDir, const std::string &name);

// The form two names of the same file share, for telling whether a file is already loaded.
std::string SamePathKey(const std::string &path);

}  // namespace simhost
