// IFileSystem on the real disk. The path ids "MOD" and "GAME" (and none) mean the game
// directory; paths are relative to it and may not leave it. Writes honour the test switches of
// DiskFaults. RenameFile replaces an existing file on Linux and refuses to on Windows, as the
// platforms' own rename does.
#pragma once
#include <set>
#include <string>

#include "disk_faults.h"
#include "public/filesystem.h"

namespace simhost {

class FileSystem : public IFileSystem {
public:
    explicit FileSystem(std::string gameDir) : gameDir_(std::move(gameDir)) {}
    ~FileSystem() override;

    FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID) override;
    void Close(FileHandle_t file) override;
    int Read(void *pOutput, int size, FileHandle_t file) override;
    int Write(const void *pInput, int size, FileHandle_t file) override;
    void Flush(FileHandle_t file) override;
    unsigned int Size(FileHandle_t file) override;
    int FPrintf(FileHandle_t file, const char *pFormat, ...) override
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    void CreateDirHierarchy(const char *path, const char *pathID) override;
    bool FileExists(const char *pFileName, const char *pPathID) override;
    void RemoveFile(const char *pRelativePath, const char *pathID) override;
    void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID) override;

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
