// The engine's file system, VFileSystem022. Not an extension of Episode One's VFileSystem012:
// IAppSystem is the primary base (its five slots first), and the basic file operations are
// IBaseFileSystem's, a second table at this + sizeof(void *) (Open 2, Close 3 there). Calls
// through an IFileSystem pointer to Read, Open, Close and the rest go through that second table.
#pragma once
#include <cstddef>

#include "ob/public/appframework/IAppSystem.h"
#include "ob/tier0/platform.h"

namespace ob {

// Declares the engine's file system as two tables in one object: plain file access in the base,
// and search paths, directory walks, asynchronous requests, caches and hash checks in the derived
// class. Code opens a file to get a handle, passes that handle to the read, seek and size calls,
// and closes it. A void pointer must be cast to the class whose name was requested: the base table
// lies one pointer further on, so the wrong cast calls unrelated functions.
#define BASEFILESYSTEM_INTERFACE_VERSION "VBaseFileSystem011"
#define FILESYSTEM_INTERFACE_VERSION "VFileSystem022"

// This and the other void * handles below are one type to the compiler, so passing a file name
// handle to Close compiles. The same goes for the two int handles.
typedef void *FileHandle_t;
typedef int FileFindHandle_t;
typedef void *FileNameHandle_t;
typedef void *FileCacheHandle_t;
typedef int WaitForResourcesHandle_t;
// Lets the caller supply the memory for a read: it is called with the file's name and the number
// of bytes needed.
typedef void *(*FSAllocFunc_t)(const char *pszFilename, unsigned int nBytes);
typedef void (*FSDirtyDiskReportFunc_t)();
typedef void (*FileSystemLoggingFunc_t)(const char *fileName, const char *accessType);
struct FileAsyncRequest_t;
class CFileAsyncJob;
typedef CFileAsyncJob *FSAsyncControl_t;
typedef void *FSAsyncFile_t;

// The numbers 0, 1 and 2 cross the binary boundary, so the order is fixed.
enum FileSystemSeek_t : int { FILESYSTEM_SEEK_HEAD = 0, FILESYSTEM_SEEK_CURRENT, FILESYSTEM_SEEK_TAIL };
// The head of the list is searched first, so a path added there hides files of the same name in
// later paths.
enum SearchPathAdd_t : int { PATH_ADD_TO_HEAD, PATH_ADD_TO_TAIL };
enum FilesystemMountRetval_t : int { FILESYSTEM_MOUNT_OK = 0, FILESYSTEM_MOUNT_FAILED };
// An enum with a fixed type is complete without its enumerators, which is all that passing or
// returning it needs.
enum FSAsyncStatus_t : int;
enum FileWarningLevel_t : int;
enum PathTypeFilter_t : int;
enum DVDMode_t : int;
enum ECacheCRCType : int;
enum EFileCRCStatus : int;
typedef unsigned int PathTypeQuery_t;

class CUtlBuffer;
class CSysModule;
class IFileList;
class IPureServerWhitelist;
class CUnverifiedFileHash;
class IAsyncFileFetch;
class CMemoryFileBacking;
struct FileSystemStatistics;
struct FileHash_t;
struct MD5Value_t;
template <class T>
class CUtlVector;
class CUtlString;

// No destructor: slot 0 is Read.
class IBaseFileSystem {
public:
    // Returns the number of bytes read, which near the end of a file is less than the number asked
    // for.
    virtual int Read(void *, int, FileHandle_t) = 0;
    virtual int Write(const void *, int, FileHandle_t) = 0;
    // The options are fopen-style modes such as "rb". With pathID left null, the search paths are
    // tried in order. The result is null on failure and otherwise has to be given to Close.
    virtual FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID = nullptr) = 0;
    virtual void Close(FileHandle_t) = 0;
    // The offset counts from the place the last argument names: Seek(f, 0, FILESYSTEM_SEEK_TAIL)
    // goes to the end, after which Tell gives the file's length.
    virtual void Seek(FileHandle_t, int, FileSystemSeek_t) = 0;
    virtual unsigned int Tell(FileHandle_t) = 0;
#if defined(_WIN32)
    // Slots 6 and 7 in either order, so Flush is 8 on both builds. A char pointer selects the name
    // overload and a FileHandle_t the other, while a bare nullptr fits both and does not compile.
    virtual unsigned int Size(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual unsigned int Size(FileHandle_t) = 0;
#else
    virtual unsigned int Size(FileHandle_t) = 0;
    virtual unsigned int Size(const char *pFileName, const char *pPathID = nullptr) = 0;
#endif
    virtual void Flush(FileHandle_t) = 0;
    virtual bool Precache(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool FileExists(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool IsFileWritable(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool SetFileWritable(const char *pFileName, bool writable, const char *pPathID = nullptr) = 0;
    // long is 4 bytes on Windows and on 32-bit Linux but 8 on 64-bit Linux, so don't store the
    // time in a fixed-size type without a conversion.
    virtual long GetFileTime(const char *pFileName, const char *pPathID = nullptr) = 0;
    // Fills the CUtlBuffer without the caller opening a handle. The buffer class is only declared
    // here, so the caller needs a definition with this engine's layout.
    virtual bool ReadFile(const char *, const char *, CUtlBuffer &, int, int, FSAllocFunc_t) = 0;
    virtual bool WriteFile(const char *, const char *, CUtlBuffer &) = 0;
    virtual bool UnzipFile(const char *, const char *, const char *) = 0;

protected:
    // Protected and non-virtual: it adds no slot and blocks deletion through the base pointer.
    ~IBaseFileSystem() {}
};

// No destructor: IAppSystem's Connect is slot 0.
class IFileSystem : public IAppSystem, public IBaseFileSystem {
public:
    // Which preloaded key-values file; nothing here reads its values.
    enum KeyValuesPreloadType_t : int;

    // IAppSystem's methods take slots 0 to 4, so the class's own start here at 5; AddSearchPath is
    // 7 and FindFirst 27. The IBaseFileSystem methods are not counted, having a table of their
    // own.
    virtual bool IsSteam() const = 0;
    virtual FilesystemMountRetval_t MountSteamContent(int) = 0;
    virtual void AddSearchPath(const char *, const char *, SearchPathAdd_t) = 0;
    virtual bool RemoveSearchPath(const char *, const char *) = 0;
    virtual void RemoveAllSearchPaths() = 0;
    // Takes a path ID and drops each path under it, while RemoveSearchPath takes one path and its
    // ID.
    virtual void RemoveSearchPaths(const char *) = 0;
    // A marked ID is skipped by lookups that pass no path ID, so its files are found only when the
    // ID is named.
    virtual void MarkPathIDByRequestOnly(const char *, bool) = 0;
    // Writes into the caller's buffer, whose size is the int, and returns null when the file is
    // not found, so test the result rather than the buffer.
    virtual const char *RelativePathToFullPath(const char *, const char *, char *, int, PathTypeFilter_t,
                                               PathTypeQuery_t *) = 0;
    virtual int GetSearchPath(const char *, bool, char *, int) = 0;
    virtual bool AddPackFile(const char *, const char *) = 0;
    // With pathID null the file system chooses the location itself; name an ID when the change has
    // to land in a particular directory.
    virtual void RemoveFile(const char *pRelativePath, const char *pathID = nullptr) = 0;
    virtual bool RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID = nullptr) = 0;
    virtual void CreateDirHierarchy(const char *path, const char *pathID = nullptr) = 0;
    virtual bool IsDirectory(const char *, const char *) = 0;
    virtual void FileTimeToString(char *, int, long) = 0;
    virtual void SetBufferSize(FileHandle_t, unsigned int) = 0;
    virtual bool IsOk(FileHandle_t) = 0;
    virtual bool EndOfFile(FileHandle_t) = 0;
    // The int is the buffer's capacity, including the terminating null. The result is null when
    // nothing more can be read.
    virtual char *ReadLine(char *, int, FileHandle_t) = 0;
    virtual int FPrintf(FileHandle_t, const char *, ...) = 0;
    virtual CSysModule *LoadModule(const char *, const char *, bool) = 0;
    virtual void UnloadModule(CSysModule *) = 0;
    // Starts a walk and fills the handle. Loop with FindNext until it returns null, then call
    // FindClose, or the handle stays in use. Copy a returned name that has to outlive the next
    // step.
    virtual const char *FindFirst(const char *, FileFindHandle_t *) = 0;
    virtual const char *FindNext(FileFindHandle_t) = 0;
    virtual bool FindIsDirectory(FileFindHandle_t) = 0;
    virtual void FindClose(FileFindHandle_t) = 0;
    // The same walk limited to one path ID, the second argument; FindNext and FindClose serve it
    // too.
    virtual const char *FindFirstEx(const char *, const char *, FileFindHandle_t *) = 0;
    virtual const char *GetLocalPath(const char *, char *, int) = 0;
    virtual bool FullPathToRelativePath(const char *, char *, int) = 0;
    // windows.h defines this name as a macro, so the declaration and its callers must see the same
    // macro state. The slot is not affected.
    virtual bool GetCurrentDirectory(char *, int) = 0;
    // Adds the name if it is new, while FindFileName only looks it up. String turns the handle
    // back into text.
    virtual FileNameHandle_t FindOrAddFileName(const char *) = 0;
    virtual bool String(const FileNameHandle_t &, char *, int) = 0;
    // The int is the number of requests, and the last argument receives their control handles.
    // Such a handle goes to AsyncStatus, AsyncFinish or AsyncGetResult, and AsyncRelease gives up
    // the caller's reference.
    virtual FSAsyncStatus_t AsyncReadMultiple(const FileAsyncRequest_t *, int, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncAppend(const char *, const void *, int, bool, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncAppendFile(const char *, const char *, FSAsyncControl_t *) = 0;
    virtual void AsyncFinishAll(int) = 0;
    virtual void AsyncFinishAllWrites() = 0;
    virtual FSAsyncStatus_t AsyncFlush() = 0;
    virtual bool AsyncSuspend() = 0;
    virtual bool AsyncResume() = 0;
    virtual void AsyncAddFetcher(IAsyncFileFetch *) = 0;
    virtual void AsyncRemoveFetcher(IAsyncFileFetch *) = 0;
    // Each successful call needs a matching AsyncEndRead with the handle it filled in.
    virtual FSAsyncStatus_t AsyncBeginRead(const char *, FSAsyncFile_t *) = 0;
    virtual FSAsyncStatus_t AsyncEndRead(FSAsyncFile_t) = 0;
    virtual FSAsyncStatus_t AsyncFinish(FSAsyncControl_t, bool) = 0;
    virtual FSAsyncStatus_t AsyncGetResult(FSAsyncControl_t, void **, int *) = 0;
    virtual FSAsyncStatus_t AsyncAbort(FSAsyncControl_t) = 0;
    virtual FSAsyncStatus_t AsyncStatus(FSAsyncControl_t) = 0;
    virtual FSAsyncStatus_t AsyncSetPriority(FSAsyncControl_t, int) = 0;
    virtual void AsyncAddRef(FSAsyncControl_t) = 0;
    virtual void AsyncRelease(FSAsyncControl_t) = 0;
    virtual WaitForResourcesHandle_t WaitForResources(const char *) = 0;
    virtual bool GetWaitForResourcesProgress(WaitForResourcesHandle_t, float *, bool *) = 0;
    virtual void CancelWaitForResources(WaitForResourcesHandle_t) = 0;
    virtual int HintResourceNeed(const char *, int) = 0;
    virtual bool IsFileImmediatelyAvailable(const char *) = 0;
    virtual void GetLocalCopy(const char *) = 0;
    virtual void PrintOpenedFiles() = 0;
    virtual void PrintSearchPaths() = 0;
    virtual void SetWarningFunc(void (*)(const char *, ...)) = 0;
    virtual void SetWarningLevel(FileWarningLevel_t) = 0;
    // The parameter is the type FileSystemLoggingFunc_t names, written out. Pass the same function
    // to RemoveLoggingFunc before the module containing it unloads.
    virtual void AddLoggingFunc(void (*)(const char *, const char *)) = 0;
    virtual void RemoveLoggingFunc(FileSystemLoggingFunc_t) = 0;
    virtual const FileSystemStatistics *GetFilesystemStatistics() = 0;
    virtual FileHandle_t OpenEx(const char *, const char *, unsigned int, const char *, char **) = 0;
    // The first int is the size of the destination and the second the number of bytes to read.
    // They differ when the buffer is larger because of alignment.
    virtual int ReadEx(void *, int, int, FileHandle_t) = 0;
    virtual int ReadFileEx(const char *, const char *, void **, bool, bool, int, int, FSAllocFunc_t) = 0;
    virtual FileNameHandle_t FindFileName(const char *) = 0;
    virtual void SetupPreloadData() = 0;
    virtual void DiscardPreloadData() = 0;
    virtual void LoadCompiledKeyValues(KeyValuesPreloadType_t, const char *) = 0;
#if defined(_WIN32)
    // Slots 76 and 77 in either order, so ExtractRootKeyName is 78 on both builds. One overload
    // fills a KeyValues the caller already has, the other returns one.
    virtual bool LoadKeyValues(KeyValues &, KeyValuesPreloadType_t, const char *, const char *) = 0;
    virtual KeyValues *LoadKeyValues(KeyValuesPreloadType_t, const char *, const char *) = 0;
#else
    virtual KeyValues *LoadKeyValues(KeyValuesPreloadType_t, const char *, const char *) = 0;
    virtual bool LoadKeyValues(KeyValues &, KeyValuesPreloadType_t, const char *, const char *) = 0;
#endif
    virtual bool ExtractRootKeyName(KeyValuesPreloadType_t, char *, size_t, const char *, const char *) = 0;
    virtual FSAsyncStatus_t AsyncWrite(const char *, const void *, int, bool, bool, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncWriteFile(const char *, const CUtlBuffer *, int, bool, bool, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncReadMultipleCreditAlloc(const FileAsyncRequest_t *, int, const char *, int,
                                                         FSAsyncControl_t *) = 0;
    // The size is in bytes, not characters: a 64-element wchar_t buffer is 128 bytes on Windows
    // and 256 on Linux.
    virtual bool GetFileTypeForFullPath(const char *, wchar_t *, size_t) = 0;
    virtual bool ReadToBuffer(FileHandle_t, CUtlBuffer &, int, FSAllocFunc_t) = 0;
    // Gives the offset, size and buffer alignment that suit the file. AllocOptimalReadBuffer
    // returns memory meeting them, which only FreeOptimalReadBuffer may release.
    virtual bool GetOptimalIOConstraints(FileHandle_t, unsigned int *, unsigned int *, unsigned int *) = 0;
    virtual void *AllocOptimalReadBuffer(FileHandle_t, unsigned int, unsigned int) = 0;
    virtual void FreeOptimalReadBuffer(void *) = 0;
    // Pair each call with EndMapAccess, also on early exits.
    virtual void BeginMapAccess() = 0;
    virtual void EndMapAccess() = 0;
    virtual bool FullPathToRelativePathEx(const char *, const char *, char *, int) = 0;
    virtual int GetPathIndex(const FileNameHandle_t &) = 0;
    virtual long GetPathTime(const char *, const char *) = 0;
    virtual DVDMode_t GetDVDMode() = 0;
    virtual void EnableWhitelistFileTracking(bool, bool, bool) = 0;
    virtual void RegisterFileWhitelist(IPureServerWhitelist *, IFileList **) = 0;
    virtual void MarkAllCRCsUnverified() = 0;
    virtual void CacheFileCRCs(const char *, ECacheCRCType, IFileList *) = 0;
    virtual EFileCRCStatus CheckCachedFileHash(const char *, const char *, int, FileHash_t *) = 0;
    virtual int GetUnverifiedFileHashes(CUnverifiedFileHash *, int) = 0;
    virtual int GetWhitelistSpewFlags() = 0;
    virtual void SetWhitelistSpewFlags(int) = 0;
    virtual void InstallDirtyDiskReportFunc(FSDirtyDiskReportFunc_t) = 0;
    // The handle is passed to AddFilesToFileCache, can be polled with IsFileCacheLoaded, and ends
    // with DestroyFileCache, after which it must not be used.
    virtual FileCacheHandle_t CreateFileCache() = 0;
    virtual void AddFilesToFileCache(FileCacheHandle_t, const char **, int, const char *) = 0;
    virtual bool IsFileCacheFileLoaded(FileCacheHandle_t, const char *) = 0;
    virtual bool IsFileCacheLoaded(FileCacheHandle_t) = 0;
    virtual void DestroyFileCache(FileCacheHandle_t) = 0;
    virtual bool RegisterMemoryFile(CMemoryFileBacking *, CMemoryFileBacking **) = 0;
    virtual void UnregisterMemoryFile(CMemoryFileBacking *) = 0;
    virtual void CacheAllVPKFileHashes(bool, bool) = 0;
    virtual bool CheckVPKFileHash(int, int, int, MD5Value_t &) = 0;
    virtual void NotifyFileUnloaded(const char *, const char *) = 0;
    virtual bool GetCaseCorrectFullPath_Ptr(const char *, char *, int) = 0;
    virtual void SetWriteProtectionEnable(bool) = 0;
    // Slot 114, the last of the primary table.
    virtual bool GetWriteProtectionEnable() const = 0;

protected:
    // Protected and non-virtual like the base's, so the engine's object cannot be deleted through
    // this pointer.
    ~IFileSystem() {}
};

}  // namespace ob
