/*
 * Both variadic calls pack their arguments into a va_list for FileSystem::VPrintf, because C++
 * cannot pass a "..." on to another function directly.
 */
#include "file_system_faces.h"

namespace simhost {

int FileSystemV12Face::FPrintf(FileHandle_t file, char *pFormat, ...) {
    va_list ap;
    va_start(ap, pFormat);
    int n = files_.VPrintf(file, pFormat, ap);
    va_end(ap);
    return n;
}

int FileSystem017Face::FPrintf(FileHandle_t file, const char *pFormat, ...) {
    va_list ap;
    va_start(ap, pFormat);
    int n = files_.VPrintf(file, pFormat, ap);
    va_end(ap);
    return n;
}

}  // namespace simhost
