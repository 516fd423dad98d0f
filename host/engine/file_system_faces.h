// The file system as the engine offers it to plug-ins, in the two layouts real servers have:
// VFileSystem012 (FileSystemV12Face) and VFileSystem017 (FileSystem017Face, whose file
// operations sit in its second table). Both answer from one FileSystem; every other slot traps.
#pragma once
#include "file_system.h"
#include "traps/file_system_traps.h"

namespace simhost {

// The operations both layouts share, written once for either trap base.
template <class Traps>
class FileSystemFace : public Traps {
public:
    explicit FileSystemFace(FileSystem &files) : files_(files) {}

    FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID) override {
        return files_.Open(pFileName, pOptions, pathID);
    }
    void Close(FileHandle_t file) override { files_.Close(file); }
    int Read(void *pOutput, int size, FileHandle_t file) override { return files_.Read(pOutput, size, file); }
    int Write(const void *pInput, int size, FileHandle_t file) override { return files_.Write(pInput, size, file); }
    void Flush(FileHandle_t file) override { files_.Flush(file); }
    unsigned int Size(FileHandle_t file) override { return files_.Size(file); }
    void CreateDirHierarchy(const char *path, const char *pathID) override { files_.CreateDirHierarchy(path,
                            pathID); }
    bool FileExists(const char *pFileName, const char *pPathID) override { return files_.FileExists(pFileName,
                    pPathID); }
    void RemoveFile(const char *pRelativePath, const char *pathID) override {
        files_.RemoveFile(pRelativePath, pathID);
    }
    void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID) override {
        files_.RenameFile(pOldPath, pNewPath, pathID);
    }

protected:
    FileSystem &files_;
};

class FileSystemV12Face final : public FileSystemFace<FileSystemV12Traps> {
public:
    using FileSystemFace::FileSystemFace;
    int FPrintf(FileHandle_t file, char *pFormat, ...) override;
};

class FileSystem017Face final : public FileSystemFace<FileSystem017Traps> {
public:
    using FileSystemFace::FileSystemFace;
    int FPrintf(FileHandle_t file, const char *pFormat, ...) override;
};

}  // namespace simhost
