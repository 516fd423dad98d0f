// The engine's file system on the real disk. The path ids "MOD" and "GAME" (and none) mean
// the game directory; paths are relative to it and may not leave it. Plug-ins reach it through
// FileSystemV12Face or FileSystem017Face (file_system_faces.h). Writes honour the test switches
// of DiskFaults, and a file without its owner's write permission is read-only as the system
// makes it for a server that does not run as root: it cannot be opened for writing (on Windows
// not removed either), while renaming it or onto it is the directory's business.
#pragma once
#include <cstdarg>
#include <set>
#include <string>

#include "disk_faults.h"
#include "public/filesystem.h"

namespace simhost {

class FileSystem {
public:
    explicit FileSystem(std::string gameDir) : gameDir_(std::move(gameDir)) {}
    ~FileSystem();
    FileSystem(const FileSystem &) = delete;
    FileSystem &operator=(const FileSystem &) = delete;

    FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID);
    void Close(FileHandle_t file);
    int Read(void *pOutput, int size, FileHandle_t file);
    int Write(const void *pInput, int size, FileHandle_t file);
    void Flush(FileHandle_t file);
    unsigned int Size(FileHandle_t file);
    int FPrintf(FileHandle_t file, const char *pFormat, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    int VPrintf(FileHandle_t file, const char *pFormat, va_list args);
    void CreateDirHierarchy(const char *path, const char *pathID);
    bool FileExists(const char *pFileName, const char *pPathID);
    void RemoveFile(const char *pRelativePath, const char *pathID);
    // Replaces an existing file on Linux and refuses to on Windows, as each platform's rename does.
    void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID);

    DiskFaults &Faults() { return faults_; }

    // The full path a relative name maps to; false when it is refused.
    bool Resolve(const char *name, const char *pathID, std::string *full) const;
    int OpenCount() const { return (int)open_.size(); }

private:
    bool IsOpen(FileHandle_t file) const { return file && open_.count(file); }
    // Resolves a name that is to be changed on disk; false when refused or unwritable.
    bool ResolveWritable(const char *name, const char *pathID, std::string *full) const;

    std::string gameDir_;
    std::set<FileHandle_t> open_;
    DiskFaults faults_;
};

}  // namespace simhost
