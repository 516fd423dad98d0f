// The engine's file system, in the two layouts servers offer: VFileSystem012 (what the
// plug-in asks for) and VFileSystem017, which is not an extension of it: its first table is an
// application system's, its file operations sit in a second table at this+4, and everything
// after them is reordered. Paths are relative to the search path named by pathID ("MOD": the
// game directory).
#pragma once
#include <cstddef>

#include "public/appframework/IAppSystem.h"

// The two names lead to incompatible tables. A pointer obtained under 012 has to be used as
// FileSystemV12::IFileSystem and one obtained under 017 as the global IFileSystem; a mixed-up cast
// compiles but calls unrelated methods.
#define FILESYSTEM_INTERFACE_VERSION "VFileSystem012"
#define FILESYSTEM_INTERFACE_VERSION_017 "VFileSystem017"

typedef void *FileHandle_t;
// Open returns this on failure, so compare the handle with it before passing it to Read, Write or
// Close.
#define FILESYSTEM_INVALID_HANDLE ((FileHandle_t)0)
typedef int FileFindHandle_t;
typedef void *FileNameHandle_t;
typedef int WaitForResourcesHandle_t;
typedef void (*FileSystemLoggingFunc_t)(const char *fileName, const char *accessType);
typedef void *(*FSAllocFunc_t)(const char *pszFilename, unsigned nBytes);
typedef void *FSAsyncControl_t;
typedef void *FSAsyncFile_t;

// The values 0, 1 and 2 line up with SEEK_SET, SEEK_CUR and SEEK_END of the C library, and they
// cross to the engine as numbers, so the order matters.
enum FileSystemSeek_t { FILESYSTEM_SEEK_HEAD = 0, FILESYSTEM_SEEK_CURRENT, FILESYSTEM_SEEK_TAIL };
enum SearchPathAdd_t { PATH_ADD_TO_HEAD, PATH_ADD_TO_TAIL };
enum FileWarningLevel_t { FILESYSTEM_WARNING = -1 };
enum FilesystemMountRetval_t { FILESYSTEM_MOUNT_OK = 0, FILESYSTEM_MOUNT_FAILED };
// Names the success value only. Other results arrive as numbers without an enumerator, so test for
// equality with FSASYNC_OK.
enum FSAsyncStatus_t { FSASYNC_OK = 0 };

// These types stay incomplete here, which is enough for the pointers and references in the
// signatures; code that looks inside one needs its full definition.
class CSysModule;
class CUtlBuffer;
class KeyValues;
struct FileSystemStatistics;
struct FileAsyncRequest_t;

#if defined(__GNUC__)
// The positions count the hidden this: it is 1, the file 2, the format 3 and the first variadic
// argument 4. Adding a parameter ahead of the format means moving both numbers.
#define FS_PRINTF_FORMAT __attribute__((format(printf, 3, 4)))
#else
#define FS_PRINTF_FORMAT
#endif

namespace FileSystemV12 {

// The aliases name the global types, so a handle type is the same in both layouts. A handle value
// still belongs to the file system that issued it.
typedef ::FileHandle_t FileHandle_t;
typedef ::FileFindHandle_t FileFindHandle_t;
typedef ::FileNameHandle_t FileNameHandle_t;
typedef ::WaitForResourcesHandle_t WaitForResourcesHandle_t;
typedef ::FileSystemLoggingFunc_t FileSystemLoggingFunc_t;
typedef ::FileSystemSeek_t FileSystemSeek_t;
typedef ::SearchPathAdd_t SearchPathAdd_t;
typedef ::FileWarningLevel_t FileWarningLevel_t;
typedef ::FileSystemStatistics FileSystemStatistics;
// A separate type from FSAsyncStatus_t. Inside this namespace FSASYNC_OK means this enumerator and
// hides the global one; both are 0.
enum fsasync_t { FSASYNC_OK = 0 };
struct asyncFileList_t;

// VBaseFileSystem007: the file operations, 012's primary table. No destructor.
class IBaseFileSystem {
public:
    // Slot 0, as no virtual destructor precedes it. The result is the number of bytes read, which
    // can be less than size near the end of the file.
    virtual int Read(void *pOutput, int size, FileHandle_t file) = 0;
    virtual int Write(const void *pInput, int size, FileHandle_t file) = 0;
    // The options are an fopen mode such as "rb". A null pathID searches the registered paths
    // instead of one named group, and a handle that was opened must be given back through Close.
    virtual FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID = nullptr) = 0;
    virtual void Close(FileHandle_t file) = 0;
    // The signed offset can move backwards: -16 with FILESYSTEM_SEEK_TAIL lands 16 bytes before
    // the end. It also limits a single seek to 2147483647 bytes, although Tell can report larger
    // positions.
    virtual void Seek(FileHandle_t file, int pos, FileSystemSeek_t seekType) = 0;
    virtual unsigned int Tell(FileHandle_t file) = 0;
#if defined(_WIN32)
    // Slots 6 and 7 trade places between the branches. FileHandle_t is a plain void *, so a
    // non-const pointer to some other object converts silently to the handle overload, while a
    // character pointer selects the name.
    virtual unsigned int Size(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual unsigned int Size(FileHandle_t file) = 0;
#else
    virtual unsigned int Size(FileHandle_t file) = 0;
    virtual unsigned int Size(const char *pFileName, const char *pPathID = nullptr) = 0;
#endif
    virtual void Flush(FileHandle_t file) = 0;
    virtual bool Precache(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool FileExists(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool IsFileWritable(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool SetFileWritable(const char *pFileName, bool writable, const char *pPathID = nullptr) = 0;
    virtual long GetFileTime(const char *pFileName, const char *pPathID = nullptr) = 0;

protected:
    ~IBaseFileSystem() {}
};

// VFileSystem012. Its application-system methods are in the second table, at this+4.
class IFileSystem : public IBaseFileSystem, public IAppSystemV0 {
public:
    // The inherited file operations fill slots 0 to 13, so this is slot 14 of the primary table. A
    // method added to IBaseFileSystem would shift this and what comes after it.
    virtual void RemoveAllSearchPaths() = 0;
    // The path comes first and the path ID second. Both are const char *, so swapped arguments
    // compile without a warning.
    virtual void AddSearchPath(const char *, const char *, SearchPathAdd_t) = 0;
    virtual bool RemoveSearchPath(const char *, const char *) = 0;
    virtual void RemoveFile(const char *pRelativePath, const char *pathID = nullptr) = 0;
    virtual void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID = nullptr) = 0;
    virtual void CreateDirHierarchy(const char *path, const char *pathID = nullptr) = 0;
    virtual bool IsDirectory(const char *, const char *) = 0;
    virtual void FileTimeToString(char *, int, long) = 0;
    virtual bool IsOk(FileHandle_t) = 0;
    virtual bool EndOfFile(FileHandle_t) = 0;
    // Takes the buffer, its size and the handle, in the manner of fgets, and returns null when
    // there is nothing left to read.
    virtual char *ReadLine(char *, int, FileHandle_t) = 0;
    // Variadic: cdecl with this on the stack on Windows too.
    virtual int FPrintf(FileHandle_t file, char *pFormat, ...) FS_PRINTF_FORMAT = 0;
    virtual CSysModule *LoadModule(const char *, const char *, bool) = 0;
    virtual void UnloadModule(CSysModule *) = 0;
    // Starts a search and writes its handle through the second argument. FindNext continues it
    // until it returns null, FindIsDirectory describes the current entry, and FindClose releases
    // the handle.
    virtual const char *FindFirst(const char *, FileFindHandle_t *) = 0;
    virtual const char *FindNext(FileFindHandle_t) = 0;
    virtual bool FindIsDirectory(FileFindHandle_t) = 0;
    virtual void FindClose(FileFindHandle_t) = 0;
    virtual const char *GetLocalPath(const char *, char *, int) = 0;
    virtual bool FullPathToRelativePath(const char *, char *, int) = 0;
    virtual bool GetCurrentDirectory(char *pDirectory, int maxlen) = 0;
    virtual void PrintOpenedFiles() = 0;
    virtual void PrintSearchPaths() = 0;
    virtual void SetWarningFunc(void (*)(const char *, ...)) = 0;
    virtual void SetWarningLevel(FileWarningLevel_t) = 0;
    // The spelled-out pointer type is identical to FileSystemLoggingFunc_t, so the same function
    // pointer can later go to RemoveLoggingFunc.
    virtual void AddLoggingFunc(void (*)(const char *, const char *)) = 0;
    virtual void RemoveLoggingFunc(FileSystemLoggingFunc_t) = 0;
    virtual fsasync_t AsyncFilePrefetch(int, const asyncFileList_t *) = 0;
    // The int identifies a request here, where the 017 layout uses an FSAsyncControl_t, so code
    // that drives asynchronous work cannot switch layouts by changing the pointer type alone.
    virtual fsasync_t AsyncFileFinish(int, bool) = 0;
    virtual fsasync_t AsyncFileAbort(int) = 0;
    virtual fsasync_t AsyncFileStatus(int) = 0;
    virtual fsasync_t AsyncFlush() = 0;
    virtual const FileSystemStatistics *GetFilesystemStatistics() = 0;
    // The returned handle is what GetWaitForResourcesProgress polls and CancelWaitForResources
    // ends.
    virtual WaitForResourcesHandle_t WaitForResources(const char *) = 0;
    virtual bool GetWaitForResourcesProgress(WaitForResourcesHandle_t, float *, bool *) = 0;
    virtual void CancelWaitForResources(WaitForResourcesHandle_t) = 0;
    virtual int HintResourceNeed(const char *, int) = 0;
    virtual bool IsFileImmediatelyAvailable(const char *) = 0;
    virtual void GetLocalCopy(const char *) = 0;
    // Turns a name into a compact handle, adding it if it is new; String copies the text back into
    // a buffer of the given size.
    virtual FileNameHandle_t FindOrAddFileName(const char *) = 0;
    virtual bool String(const FileNameHandle_t &, char *, int) = 0;
    // Has the same signature as IsOk but a slot of its own. Dropping it would move
    // RemoveSearchPaths and the methods after it up by one.
    virtual bool IsOk2(FileHandle_t) = 0;
    virtual void RemoveSearchPaths(const char *) = 0;
    virtual bool IsSteam() const = 0;
    virtual FilesystemMountRetval_t MountSteamContent(int) = 0;
    // FindFirst with a path ID as the second argument; the search continues and closes through the
    // same FindNext and FindClose.
    virtual const char *FindFirstEx(const char *, const char *, FileFindHandle_t *) = 0;
    virtual void MarkPathIDByRequestOnly(const char *, bool) = 0;
    virtual fsasync_t AsyncFileSetPriority(int, int) = 0;
    virtual bool AddPackFile(const char *, const char *) = 0;
    virtual fsasync_t AsyncFileWrite(const char *, const void *, int, bool) = 0;
    virtual fsasync_t AsyncFileAppendFile(const char *, const char *) = 0;
    virtual void AsyncFileFinishAllWrites() = 0;
protected:
    ~IFileSystem() {}
};

}  // namespace FileSystemV12

// VBaseFileSystem011: the file operations, 017's second table (at this+4). No destructor.
class IBaseFileSystem {
public:
    // Slots 0 to 13 repeat the 012 table, and ReadFile and WriteFile follow as 14 and 15. Reach
    // this base from an IFileSystem pointer by implicit conversion or static_cast, which adjusts
    // the address; a reinterpret_cast would land in the application system's table.
    virtual int Read(void *pOutput, int size, FileHandle_t file) = 0;
    virtual int Write(const void *pInput, int size, FileHandle_t file) = 0;
    virtual FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID = nullptr) = 0;
    virtual void Close(FileHandle_t file) = 0;
    virtual void Seek(FileHandle_t file, int pos, FileSystemSeek_t seekType) = 0;
    virtual unsigned int Tell(FileHandle_t file) = 0;
#if defined(_WIN32)
    virtual unsigned int Size(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual unsigned int Size(FileHandle_t file) = 0;
#else
    virtual unsigned int Size(FileHandle_t file) = 0;
    virtual unsigned int Size(const char *pFileName, const char *pPathID = nullptr) = 0;
#endif
    virtual void Flush(FileHandle_t file) = 0;
    virtual bool Precache(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool FileExists(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool IsFileWritable(const char *pFileName, const char *pPathID = nullptr) = 0;
    virtual bool SetFileWritable(const char *pFileName, bool writable, const char *pPathID = nullptr) = 0;
    virtual long GetFileTime(const char *pFileName, const char *pPathID = nullptr) = 0;
    // Zero for nMaxBytes sets no limit, and a null pfnAlloc leaves the allocation to the buffer.
    virtual bool ReadFile(const char *pFileName, const char *pPath, CUtlBuffer &buf, int nMaxBytes = 0,
                          int nStartingByte = 0, FSAllocFunc_t pfnAlloc = nullptr) = 0;
    virtual bool WriteFile(const char *pFileName, const char *pPath, CUtlBuffer &buf) = 0;

protected:
    ~IBaseFileSystem() {}
};

// VFileSystem017.
class IFileSystem : public IAppSystem, public IBaseFileSystem {
public:
    // The types are numbered 0 to 2, which makes NUM_PRELOAD_TYPES 3: a count for sizing arrays,
    // not a type to pass.
    enum KeyValuesPreloadType_t { TYPE_VMT, TYPE_SOUNDEMITTER, TYPE_SOUNDSCAPE, NUM_PRELOAD_TYPES };

    // The application system's five slots come first, so this is slot 5.
    virtual bool ConnectApp(CreateInterfaceFn) = 0;
    virtual InitReturnVal_t InitApp() = 0;
    virtual void ShutdownApp() = 0;
    virtual void DisconnectApp() = 0;
    // Shows how far the layouts differ: IsSteam is slot 9 here and slot 57 in the 012 table.
    virtual bool IsSteam() const = 0;
    virtual FilesystemMountRetval_t MountSteamContent(int) = 0;
    virtual void AddSearchPath(const char *, const char *, SearchPathAdd_t) = 0;
    virtual bool RemoveSearchPath(const char *, const char *) = 0;
    virtual void RemoveAllSearchPaths() = 0;
    virtual void RemoveSearchPaths(const char *) = 0;
    virtual void MarkPathIDByRequestOnly(const char *, bool) = 0;
    virtual const char *RelativePathToFullPath(const char *, const char *, char *, int) = 0;
    virtual int GetSearchPath(const char *, bool, char *, int) = 0;
    virtual bool AddPackFile(const char *, const char *) = 0;
    virtual void RemoveFile(const char *pRelativePath, const char *pathID = nullptr) = 0;
    virtual void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID = nullptr) = 0;
    virtual void CreateDirHierarchy(const char *path, const char *pathID = nullptr) = 0;
    virtual bool IsDirectory(const char *, const char *) = 0;
    virtual void FileTimeToString(char *, int, long) = 0;
    virtual void SetBufferSize(FileHandle_t, unsigned int) = 0;
    virtual bool IsOk(FileHandle_t) = 0;
    virtual bool EndOfFile(FileHandle_t) = 0;
    virtual char *ReadLine(char *, int, FileHandle_t) = 0;
    // Variadic: cdecl with this on the stack on Windows too.
    virtual int FPrintf(FileHandle_t file, const char *pFormat, ...) FS_PRINTF_FORMAT = 0;
    virtual CSysModule *LoadModule(const char *, const char *, bool) = 0;
    virtual void UnloadModule(CSysModule *) = 0;
    virtual const char *FindFirst(const char *, FileFindHandle_t *) = 0;
    virtual const char *FindNext(FileFindHandle_t) = 0;
    virtual bool FindIsDirectory(FileFindHandle_t) = 0;
    virtual void FindClose(FileFindHandle_t) = 0;
    virtual const char *FindFirstEx(const char *, const char *, FileFindHandle_t *) = 0;
    virtual const char *GetLocalPath(const char *, char *, int) = 0;
    virtual bool FullPathToRelativePath(const char *, char *, int) = 0;
    virtual bool GetCurrentDirectory(char *pDirectory, int maxlen) = 0;
    virtual FileNameHandle_t FindOrAddFileName(const char *) = 0;
    virtual bool String(const FileNameHandle_t &, char *, int) = 0;
    // Takes an array of requests and its length, and writes control handles through the last
    // argument. Those handles go to AsyncFinish, AsyncStatus, AsyncAbort and the like, and are
    // counted references that AsyncRelease gives up.
    virtual FSAsyncStatus_t AsyncReadMultiple(const FileAsyncRequest_t *, int, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncAppend(const char *, const void *, int, bool, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncAppendFile(const char *, const char *, FSAsyncControl_t *) = 0;
    virtual void AsyncFinishAll(int) = 0;
    virtual void AsyncFinishAllWrites() = 0;
    virtual FSAsyncStatus_t AsyncFlush() = 0;
    virtual bool AsyncSuspend() = 0;
    virtual bool AsyncResume() = 0;
    // Keeps a file open across several asynchronous reads; pair it with AsyncEndRead on the handle
    // it writes.
    virtual FSAsyncStatus_t AsyncBeginRead(const char *, FSAsyncFile_t *) = 0;
    virtual FSAsyncStatus_t AsyncEndRead(FSAsyncFile_t) = 0;
    // The bool asks the call to wait for completion.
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
    virtual void AddLoggingFunc(void (*)(const char *, const char *)) = 0;
    virtual void RemoveLoggingFunc(FileSystemLoggingFunc_t) = 0;
    virtual const FileSystemStatistics *GetFilesystemStatistics() = 0;
    virtual FileHandle_t OpenEx(const char *, const char *, unsigned int, const char *, char **) = 0;
    // The first int is the capacity of the destination and the second the number of bytes wanted,
    // an order the compiler cannot check.
    virtual int ReadEx(void *, int, int, FileHandle_t) = 0;
    // No parameter has a default here, so a call has to spell out all eight arguments.
    virtual int ReadFileEx(const char *, const char *, void **, bool, bool, int, int, FSAllocFunc_t) = 0;
    // Unlike FindOrAddFileName, this does not register an unknown name.
    virtual FileNameHandle_t FindFileName(const char *) = 0;
    virtual void PurgePreloadedData() = 0;
    virtual void PreloadData() = 0;
    virtual void LoadCompiledKeyValues(KeyValuesPreloadType_t, const char *) = 0;
#if defined(_WIN32)
    // This overload fills a KeyValues the caller already has and reports success, while the other
    // returns the object. Their slots trade places between the branches.
    virtual bool LoadKeyValues(KeyValues &, KeyValuesPreloadType_t, const char *, const char *) = 0;
    virtual KeyValues *LoadKeyValues(KeyValuesPreloadType_t, const char *, const char *) = 0;
#else
    virtual KeyValues *LoadKeyValues(KeyValuesPreloadType_t, const char *, const char *) = 0;
    virtual bool LoadKeyValues(KeyValues &, KeyValuesPreloadType_t, const char *, const char *) = 0;
#endif
    virtual bool ExtractRootKeyName(KeyValuesPreloadType_t, char *, size_t, const char *,
                                    const char *) = 0;
    // The write may still be running when the call returns, so the source memory has to stay valid
    // until it finishes. The first bool passes ownership of that memory to the file system, and
    // the second appends instead of replacing.
    virtual FSAsyncStatus_t AsyncWrite(const char *, const void *, int, bool, bool, FSAsyncControl_t *) = 0;
    virtual FSAsyncStatus_t AsyncReadMultipleCreditAlloc(const FileAsyncRequest_t *, int, const char *, int,
                                                         FSAsyncControl_t *) = 0;
    // The size counts bytes, not characters: 64 wchar_t are 128 bytes on Windows and 256 on Linux.
    virtual bool GetFileTypeForFullPath(const char *, wchar_t *, size_t) = 0;
    virtual bool ReadToBuffer(FileHandle_t, CUtlBuffer &, int, FSAllocFunc_t) = 0;
    virtual bool GetOptimalIOConstraints(FileHandle_t, unsigned int *, unsigned int *, unsigned int *) = 0;
    // Memory obtained here goes back through FreeOptimalReadBuffer, not through free or delete.
    virtual void *AllocOptimalReadBuffer(FileHandle_t, unsigned int, unsigned int) = 0;
    virtual void FreeOptimalReadBuffer(void *) = 0;
    // Calls come in pairs with EndMapAccess.
    virtual void BeginMapAccess() = 0;
    virtual void EndMapAccess() = 0;
    virtual bool FullPathToRelativePathEx(const char *, const char *, char *, int) = 0;
    virtual int GetPathIndex(const FileNameHandle_t &) = 0;
    virtual long GetPathTime(const char *, const char *) = 0;
protected:
    ~IFileSystem() {}
};
