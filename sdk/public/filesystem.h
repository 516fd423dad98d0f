#pragma once

#define FILESYSTEM_INTERFACE_VERSION "VFileSystem012"

typedef void *FileHandle_t;
#define FILESYSTEM_INVALID_HANDLE ((FileHandle_t)0)

// Paths are relative to the search path named by pathID ("MOD": the game directory).
class IFileSystem {
public:
    virtual ~IFileSystem() {}
    virtual FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID = nullptr) = 0;
    virtual void Close(FileHandle_t file) = 0;
    virtual int Read(void *pOutput, int size, FileHandle_t file) = 0;
    virtual int Write(const void *pInput, int size, FileHandle_t file) = 0;
    virtual void Flush(FileHandle_t file) = 0;
    virtual unsigned int Size(FileHandle_t file) = 0;
    virtual int FPrintf(FileHandle_t file, const char *pFormat, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        = 0;
    virtual void CreateDirHierarchy(const char *path, const char *pathID = nullptr) = 0;
    virtual bool FileExists(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual void RemoveFile(const char *pRelativePath, const char *pathID = nullptr) = 0;
    virtual void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID = nullptr) = 0;
};
