/*
 * Maps names into the game directory and works on them with stdio and std::filesystem. Calls that
 * change the disk by name also ask the injected faults whether the name may be written. Open puts
 * the stream into open_, Close takes it out, and the calls that take a handle first look it up
 * there, so a null or unlisted handle is ignored. Both print calls end in Write, where the
 * simulated room on the disk is applied.
 */
#include "file_system.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <filesystem>
#include <system_error>

#include "file_paths.h"
#include "vstdlib/strtools.h"

namespace simhost {

namespace {
bool KnownPathId(const char *pathID) {
    return !pathID || Q_stricmp(pathID, "MOD") == 0 || Q_stricmp(pathID, "GAME") == 0;
}
// Keeps fopen from getting a mode it need not accept: "rb+" passes, "rw" and "" do not.
bool ValidMode(const char *mode) {
    if (!mode || !*mode) return false;
    if (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a') return false;
    for (const char *c = mode + 1; *c; ++c)
        if (*c != 'b' && *c != 't' && *c != '+') return false;
    return true;
}
FILE *AsFile(FileHandle_t h) { return static_cast<FILE *>(h); }
// A file its owner may not write (chmod 444; on Windows the read-only attribute). The server is
// taken to run as an ordinary user, whom the system refuses such a file, even when the tests
// run as root and the system would let them write it.
bool IsReadOnlyFile(const std::string &full) {
    // A missing file is not a regular one, so it does not count as read-only and a new file can
    // still be created.
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(full, ec);
    return !ec && std::filesystem::is_regular_file(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}
}  // namespace

FileSystem::~FileSystem() {
    // Closes what callers left open; the set itself goes away right after.
    for (FileHandle_t h : open_) std::fclose(AsFile(h));
}

bool FileSystem::Resolve(const char *name, const char *pathID, std::string *full) const {
    if (!name || !KnownPathId(pathID)) return false;
    return ResolveInside(gameDir_, name, full);
}

bool FileSystem::ResolveWritable(const char *name, const char *pathID, std::string *full) const {
    return Resolve(name, pathID, full) && !faults_.IsUnwritable(name);
}

FileHandle_t FileSystem::Open(const char *pFileName, const char *pOptions, const char *pathID) {
    std::string full;
    if (!ValidMode(pOptions) || !Resolve(pFileName, pathID, &full)) return FILESYSTEM_INVALID_HANDLE;
    // "r+" starts like a read but can change the file, so the plus sign counts as writing too.
    bool writes = pOptions[0] != 'r' || std::strchr(pOptions, '+');
    // Checked before fopen, because mode "w" would already have emptied the file.
    if (writes && (faults_.IsUnwritable(pFileName) || IsReadOnlyFile(full))) return FILESYSTEM_INVALID_HANDLE;
    std::error_code ec;
    // On Linux fopen opens a directory for reading without complaint, so directories are refused
    // here.
    if (std::filesystem::is_directory(full, ec)) return FILESYSTEM_INVALID_HANDLE;
    // Always binary: the same bytes on disk from both builds (text mode would add \r on Windows).
    std::string mode;
    // Strips the caller's b and t and adds one b at the end: "rt+" becomes "r+b".
    for (const char *c = pOptions; *c; ++c)
        if (*c != 'b' && *c != 't') mode += *c;
    mode += 'b';
    FILE *f = std::fopen(full.c_str(), mode.c_str());
    if (!f) return FILESYSTEM_INVALID_HANDLE;
    open_.insert(f);
    return f;
}

void FileSystem::Close(FileHandle_t file) {
    if (!IsOpen(file)) return;
    // Out of the set before fclose, after which the pointer value may no longer be used.
    open_.erase(file);
    std::fclose(AsFile(file));
}

int FileSystem::Read(void *pOutput, int size, FileHandle_t file) {
    if (!IsOpen(file) || !pOutput || size <= 0) return 0;
    return (int)std::fread(pOutput, 1, (size_t)size, AsFile(file));
}

int FileSystem::Write(const void *pInput, int size, FileHandle_t file) {
    if (!IsOpen(file) || !pInput || size <= 0) return 0;
    // If TakeRoom gives 10 for a size of 64, ten bytes are written and the caller sees the short
    // count.
    int fits = faults_.TakeRoom(size);
    return fits > 0 ? (int)std::fwrite(pInput, 1, (size_t)fits, AsFile(file)) : 0;
}

void FileSystem::Flush(FileHandle_t file) {
    if (IsOpen(file)) std::fflush(AsFile(file));
}

unsigned int FileSystem::Size(FileHandle_t file) {
    if (!IsOpen(file)) return 0;
    FILE *f = AsFile(file);
    // Measures by seeking to the end, then goes back so the caller's next read or write continues
    // where it was. The seek also pushes out buffered writes, so they are counted.
    long here = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end < 0 ? 0u : (unsigned int)end;
}

int FileSystem::FPrintf(FileHandle_t file, const char *pFormat, ...) {
    va_list ap;
    va_start(ap, pFormat);
    int n = VPrintf(file, pFormat, ap);
    va_end(ap);
    return n;
}

int FileSystem::VPrintf(FileHandle_t file, const char *pFormat, va_list args) {
    if (!IsOpen(file) || !pFormat) return 0;
    va_list again;
    // The measuring pass uses up args, so the pass that formats needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, pFormat, args);
    std::string text(length > 0 ? (size_t)length : 0u, '\0');
    // For "hits %d" with 42 the length is 7; the size passed is 8 because vsnprintf also writes
    // the terminator, which lands on the string's own.
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, pFormat, again);
    va_end(again);
    // Empty text returns 0 and a formatting error its negative result, both without touching the
    // disk.
    if (length <= 0) return length;
    // What the disk takes; a short count tells the caller it filled up.
    return Write(text.data(), length, file);
}

void FileSystem::CreateDirHierarchy(const char *path, const char *pathID) {
    std::string full;
    if (!ResolveWritable(path, pathID, &full)) return;
    std::error_code ec;
    std::filesystem::create_directories(full, ec);
}

bool FileSystem::FileExists(const char *pFileName, const char *pPathID) {
    std::string full;
    if (!Resolve(pFileName, pPathID, &full)) return false;
    std::error_code ec;
    return std::filesystem::exists(full, ec);
}

void FileSystem::RemoveFile(const char *pRelativePath, const char *pathID) {
    std::string full;
    if (!ResolveWritable(pRelativePath, pathID, &full)) return;
#if defined(_WIN32)
    // Windows will not delete a read-only file; elsewhere the directory alone decides.
    if (IsReadOnlyFile(full)) return;
#endif
    std::error_code ec;
    // std::filesystem::remove would also delete an empty directory, hence the test for a regular
    // file.
    if (std::filesystem::is_regular_file(full, ec)) std::filesystem::remove(full, ec);
}

void FileSystem::RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID) {
    std::string from, to;
    if (!ResolveWritable(pOldPath, pathID, &from) || !ResolveWritable(pNewPath, pathID, &to)) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(from, ec)) return;
#if defined(_WIN32)
    // The platform's own rename does not replace a file.
    if (std::filesystem::exists(to, ec)) return;
#endif
    std::filesystem::rename(from, to, ec);
}

}  // namespace simhost
