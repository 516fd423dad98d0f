// The engine's file system and console registry as the plug-in uses them. A server may answer
// the version the plug-in asks for (VFileSystem012, VEngineCvar002) or only a later one
// (VFileSystem017, VEngineCvar003) whose table is laid out differently; the load sequence picks
// the access that matches the version it found, so every call lands on the real slot.
#pragma once
#include "public/filesystem.h"

class ConCommandBase;

class CFileSystemAccess {
public:
    virtual FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID = nullptr) = 0;
    virtual void Close(FileHandle_t file) = 0;
    virtual int Read(void *pOutput, int size, FileHandle_t file) = 0;
    virtual int Write(const void *pInput, int size, FileHandle_t file) = 0;
    virtual void CreateDirHierarchy(const char *path, const char *pathID = nullptr) = 0;
    virtual bool FileExists(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual void RemoveFile(const char *pRelativePath, const char *pathID = nullptr) = 0;
    // The engine answers nothing; FileExists tells whether the rename happened.
    virtual void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID = nullptr) = 0;
    // Formats here and hands the engine only the finished text (never a format built from
    // outside text); answers the engine's count of bytes written.
    int FPrintf(FileHandle_t file, const char *pFormat, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;

protected:
    ~CFileSystemAccess() {}
    virtual int WriteText(FileHandle_t file, const char *text) = 0;
};

class CCvarAccess {
public:
    // Head of the engine's list of console entries, followed with ConCommandBase::GetNext.
    virtual ConCommandBase *GetCommands() = 0;

protected:
    ~CCvarAccess() {}
};

// The access for the interface the factory answered under the name `version`; null when the
// plug-in knows no layout for that version.
CFileSystemAccess *UTIL_FileSystemAccess(void *iface, const char *version);
CCvarAccess *UTIL_CvarAccess(void *iface, const char *version);
