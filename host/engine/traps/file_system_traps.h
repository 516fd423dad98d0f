// The file system in both layouts, VFileSystem012 and VFileSystem017, with every slot of both
// of its tables trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/filesystem.h"

namespace simhost {

// Provides two stand-alone file system classes, one for each interface layout, whose methods pass
// a qualified name to SIM_TRAP and do no file work. The prefix of the label tells the layouts
// apart: Open gives "FileSystemV12::IFileSystem::Open" in this class and "IFileSystem::Open" in
// the other. Neither class has data members, so no handle, search path, callback or request is
// remembered between calls. The classes do not share code, and a change to a method found in both
// has to be made twice.
class FileSystemV12Traps : public FileSystemV12::IFileSystem {
public:
    int Read(void *, int, FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Read"); }
    int Write(const void *, int, FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Write"); }
    // No file handle originates in this class, because opening traps before there is anything to
    // return. A handle that reaches Read, Write, Seek or Close here was therefore obtained
    // somewhere else.
    FileHandle_t Open(const char *, const char *, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::Open");
    }
    void Close(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Close"); }
    void Seek(FileHandle_t, int, FileSystemSeek_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Seek"); }
    unsigned int Tell(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Tell"); }
    unsigned int Size(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Size"); }
    // Looks up by name where the overload above takes an open handle. Both have to be declared: a
    // declaration of Size in this class hides the base versions from calls made through the class
    // itself, so leaving one out would make it unreachable that way. The shared label does not say
    // which one ran.
    unsigned int Size(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::Size"); }
    void Flush(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::Flush"); }
    bool Precache(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::Precache"); }
    // Trapping differs from returning false, which is an ordinary answer here. With false, a
    // caller would quietly take the path for a missing file, and the unsupported call would go
    // unnoticed.
    bool FileExists(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::FileExists"); }
    bool IsFileWritable(const char *, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::IsFileWritable");
    }
    bool SetFileWritable(const char *, bool, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::SetFileWritable");
    }
    // The long return type has to match the base exactly. Its width depends on the platform, 32
    // bits on Windows and 64 bits on 64-bit Linux, so it should not be swapped for a fixed-size
    // type here alone.
    long GetFileTime(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::GetFileTime"); }
    void RemoveAllSearchPaths() override { SIM_TRAP("FileSystemV12::IFileSystem::RemoveAllSearchPaths"); }
    void AddSearchPath(const char *, const char *, SearchPathAdd_t) override {
        SIM_TRAP("FileSystemV12::IFileSystem::AddSearchPath");
    }
    bool RemoveSearchPath(const char *, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::RemoveSearchPath");
    }
    void RemoveFile(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::RemoveFile"); }
    void RenameFile(const char *, const char *, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::RenameFile");
    }
    void CreateDirHierarchy(const char *, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::CreateDirHierarchy");
    }
    bool IsDirectory(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::IsDirectory"); }
    void FileTimeToString(char *, int, long) override { SIM_TRAP("FileSystemV12::IFileSystem::FileTimeToString"); }
    bool IsOk(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::IsOk"); }
    bool EndOfFile(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::EndOfFile"); }
    char *ReadLine(char *, int, FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::ReadLine"); }
    // The format is a plain char pointer in this layout but a const one in FileSystem017Traps. The
    // two signatures are not interchangeable, because override accepts only an exact match of
    // parameter types. A working body would have to read the variable arguments with va_start, as
    // an ellipsis cannot be passed on directly.
    int FPrintf(FileHandle_t, char *, ...) override { SIM_TRAP("FileSystemV12::IFileSystem::FPrintf"); }
    CSysModule *LoadModule(const char *, const char *, bool) override {
        SIM_TRAP("FileSystemV12::IFileSystem::LoadModule");
    }
    void UnloadModule(CSysModule *) override { SIM_TRAP("FileSystemV12::IFileSystem::UnloadModule"); }
    // Starts a search whose handle is delivered through the pointer argument, and FindNext,
    // FindIsDirectory and FindClose take that handle by value. Since this step traps, the class
    // never produces a search handle. A subclass that supports searching has to override the whole
    // group, or the loop will trap partway through.
    const char *FindFirst(const char *, FileFindHandle_t *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::FindFirst");
    }
    const char *FindNext(FileFindHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::FindNext"); }
    bool FindIsDirectory(FileFindHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::FindIsDirectory"); }
    void FindClose(FileFindHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::FindClose"); }
    const char *GetLocalPath(const char *, char *, int) override {
        SIM_TRAP("FileSystemV12::IFileSystem::GetLocalPath");
    }
    bool FullPathToRelativePath(const char *, char *, int) override {
        SIM_TRAP("FileSystemV12::IFileSystem::FullPathToRelativePath");
    }
    // windows.h defines GetCurrentDirectory as a macro for its A or W form. If that header came in
    // between the interface header and this class, the method would be renamed here but not in the
    // base, and override would fail to compile. The label is a string literal, so the macro cannot
    // change it.
    bool GetCurrentDirectory(char *, int) override { SIM_TRAP("FileSystemV12::IFileSystem::GetCurrentDirectory"); }
    void PrintOpenedFiles() override { SIM_TRAP("FileSystemV12::IFileSystem::PrintOpenedFiles"); }
    void PrintSearchPaths() override { SIM_TRAP("FileSystemV12::IFileSystem::PrintSearchPaths"); }
    // The parameter is a pointer to a printf-style function, with a format followed by variable
    // arguments. It is not stored, so nothing in this class can call it later. The same goes for
    // the logging callback below.
    void SetWarningFunc(void (*)(const char *, ...)) override {
        SIM_TRAP("FileSystemV12::IFileSystem::SetWarningFunc");
    }
    void SetWarningLevel(FileWarningLevel_t) override { SIM_TRAP("FileSystemV12::IFileSystem::SetWarningLevel"); }
    void AddLoggingFunc(void (*)(const char *, const char *)) override {
        SIM_TRAP("FileSystemV12::IFileSystem::AddLoggingFunc");
    }
    void RemoveLoggingFunc(FileSystemLoggingFunc_t) override {
        SIM_TRAP("FileSystemV12::IFileSystem::RemoveLoggingFunc");
    }
    // The asynchronous types are written with FileSystemV12 in front because this class is in
    // simhost, outside that scope. Finish, abort, status and priority calls in this layout take an
    // int as their first argument, where FileSystem017Traps takes an FSAsyncControl_t. Code
    // written for one group cannot be moved to the other by changing names only.
    FileSystemV12::fsasync_t AsyncFilePrefetch(int, const FileSystemV12::asyncFileList_t *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::AsyncFilePrefetch");
    }
    FileSystemV12::fsasync_t AsyncFileFinish(int,
                                             bool) override { SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileFinish"); }
    FileSystemV12::fsasync_t AsyncFileAbort(int) override { SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileAbort"); }
    FileSystemV12::fsasync_t AsyncFileStatus(int) override { SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileStatus"); }
    FileSystemV12::fsasync_t AsyncFlush() override { SIM_TRAP("FileSystemV12::IFileSystem::AsyncFlush"); }
    const FileSystemStatistics *GetFilesystemStatistics() override {
        SIM_TRAP("FileSystemV12::IFileSystem::GetFilesystemStatistics");
    }
    WaitForResourcesHandle_t WaitForResources(const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::WaitForResources");
    }
    // Progress is reported through the float and bool pointers as well as the return value.
    // Neither is written here, so a caller's variables keep their earlier contents.
    bool GetWaitForResourcesProgress(WaitForResourcesHandle_t, float *, bool *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::GetWaitForResourcesProgress");
    }
    void CancelWaitForResources(WaitForResourcesHandle_t) override {
        SIM_TRAP("FileSystemV12::IFileSystem::CancelWaitForResources");
    }
    int HintResourceNeed(const char *, int) override { SIM_TRAP("FileSystemV12::IFileSystem::HintResourceNeed"); }
    bool IsFileImmediatelyAvailable(const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::IsFileImmediatelyAvailable");
    }
    void GetLocalCopy(const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::GetLocalCopy"); }
    FileNameHandle_t FindOrAddFileName(const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::FindOrAddFileName");
    }
    // Takes a name handle of the type FindOrAddFileName returns, and a character buffer for the
    // text. The buffer is not touched, not even to store a terminator, so it must not be read as a
    // string on the strength of this call.
    bool String(const FileNameHandle_t &, char *, int) override { SIM_TRAP("FileSystemV12::IFileSystem::String"); }
    // Exists in this layout only; FileSystem017Traps has IsOk alone. It is a slot of its own, so a
    // subclass that overrides IsOk still traps here.
    bool IsOk2(FileHandle_t) override { SIM_TRAP("FileSystemV12::IFileSystem::IsOk2"); }
    void RemoveSearchPaths(const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::RemoveSearchPaths"); }
    // The const is part of the signature. Without it this would be a different function, and
    // override would reject it.
    bool IsSteam() const override { SIM_TRAP("FileSystemV12::IFileSystem::IsSteam"); }
    FilesystemMountRetval_t MountSteamContent(int) override {
        SIM_TRAP("FileSystemV12::IFileSystem::MountSteamContent");
    }
    const char *FindFirstEx(const char *, const char *, FileFindHandle_t *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::FindFirstEx");
    }
    void MarkPathIDByRequestOnly(const char *, bool) override {
        SIM_TRAP("FileSystemV12::IFileSystem::MarkPathIDByRequestOnly");
    }
    FileSystemV12::fsasync_t AsyncFileSetPriority(int, int) override {
        SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileSetPriority");
    }
    bool AddPackFile(const char *, const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::AddPackFile"); }
    // Has no parameter through which a request could be handed back, only the returned fsasync_t.
    // The counterpart in the other class, AsyncWrite, takes one more bool and an FSAsyncControl_t
    // pointer.
    FileSystemV12::fsasync_t AsyncFileWrite(const char *, const void *, int, bool) override {
        SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileWrite");
    }
    FileSystemV12::fsasync_t AsyncFileAppendFile(const char *, const char *) override {
        SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileAppendFile");
    }
    void AsyncFileFinishAllWrites() override { SIM_TRAP("FileSystemV12::IFileSystem::AsyncFileFinishAllWrites"); }
    // The start-up and shutdown methods come last here and first in FileSystem017Traps. That has
    // no effect on the layout: the position of a slot is fixed by the base class declarations, so
    // overrides may be listed in whatever order reads best.
    bool Connect(CreateInterfaceFn) override { SIM_TRAP("FileSystemV12::IFileSystem::Connect"); }
    void Disconnect() override { SIM_TRAP("FileSystemV12::IFileSystem::Disconnect"); }
    // Traps instead of returning null, which a caller could take to mean that the requested
    // interface is not offered and then carry on.
    void *QueryInterface(const char *) override { SIM_TRAP("FileSystemV12::IFileSystem::QueryInterface"); }
    InitReturnVal_t Init() override { SIM_TRAP("FileSystemV12::IFileSystem::Init"); }
    void Shutdown() override { SIM_TRAP("FileSystemV12::IFileSystem::Shutdown"); }
};

// Second layout, derived from the unqualified IFileSystem, which is unrelated by inheritance to
// FileSystemV12Traps in the code here. A pointer to one class must never be cast to the other's
// interface: virtual calls go by slot position, so the same method name may sit at another index
// and a different function would run.
class FileSystem017Traps : public IFileSystem {
public:
    bool Connect(CreateInterfaceFn) override { SIM_TRAP("IFileSystem::Connect"); }
    void Disconnect() override { SIM_TRAP("IFileSystem::Disconnect"); }
    void *QueryInterface(const char *) override { SIM_TRAP("IFileSystem::QueryInterface"); }
    InitReturnVal_t Init() override { SIM_TRAP("IFileSystem::Init"); }
    void Shutdown() override { SIM_TRAP("IFileSystem::Shutdown"); }
    // The four methods ending in App have no counterpart in FileSystemV12Traps. They are separate
    // slots from Connect, Init, Shutdown and Disconnect, so overriding those four leaves these
    // trapping.
    bool ConnectApp(CreateInterfaceFn) override { SIM_TRAP("IFileSystem::ConnectApp"); }
    InitReturnVal_t InitApp() override { SIM_TRAP("IFileSystem::InitApp"); }
    void ShutdownApp() override { SIM_TRAP("IFileSystem::ShutdownApp"); }
    void DisconnectApp() override { SIM_TRAP("IFileSystem::DisconnectApp"); }
    bool IsSteam() const override { SIM_TRAP("IFileSystem::IsSteam"); }
    FilesystemMountRetval_t MountSteamContent(int) override { SIM_TRAP("IFileSystem::MountSteamContent"); }
    void AddSearchPath(const char *, const char *, SearchPathAdd_t) override {
        SIM_TRAP("IFileSystem::AddSearchPath");
    }
    bool RemoveSearchPath(const char *, const char *) override { SIM_TRAP("IFileSystem::RemoveSearchPath"); }
    void RemoveAllSearchPaths() override { SIM_TRAP("IFileSystem::RemoveAllSearchPaths"); }
    void RemoveSearchPaths(const char *) override { SIM_TRAP("IFileSystem::RemoveSearchPaths"); }
    void MarkPathIDByRequestOnly(const char *, bool) override { SIM_TRAP("IFileSystem::MarkPathIDByRequestOnly"); }
    const char *RelativePathToFullPath(const char *, const char *, char *, int) override {
        SIM_TRAP("IFileSystem::RelativePathToFullPath");
    }
    // The path would be delivered in the character buffer and the int is the direct result. As
    // neither is produced, there is no length here that a caller could use to size a second call.
    int GetSearchPath(const char *, bool, char *, int) override { SIM_TRAP("IFileSystem::GetSearchPath"); }
    bool AddPackFile(const char *, const char *) override { SIM_TRAP("IFileSystem::AddPackFile"); }
    void RemoveFile(const char *, const char *) override { SIM_TRAP("IFileSystem::RemoveFile"); }
    void RenameFile(const char *, const char *, const char *) override { SIM_TRAP("IFileSystem::RenameFile"); }
    void CreateDirHierarchy(const char *, const char *) override { SIM_TRAP("IFileSystem::CreateDirHierarchy"); }
    bool IsDirectory(const char *, const char *) override { SIM_TRAP("IFileSystem::IsDirectory"); }
    void FileTimeToString(char *, int, long) override { SIM_TRAP("IFileSystem::FileTimeToString"); }
    void SetBufferSize(FileHandle_t, unsigned int) override { SIM_TRAP("IFileSystem::SetBufferSize"); }
    bool IsOk(FileHandle_t) override { SIM_TRAP("IFileSystem::IsOk"); }
    bool EndOfFile(FileHandle_t) override { SIM_TRAP("IFileSystem::EndOfFile"); }
    char *ReadLine(char *, int, FileHandle_t) override { SIM_TRAP("IFileSystem::ReadLine"); }
    // Takes a const format, unlike the version in FileSystemV12Traps. Copying that signature here
    // would not compile, because override would find no match.
    int FPrintf(FileHandle_t, const char *, ...) override { SIM_TRAP("IFileSystem::FPrintf"); }
    CSysModule *LoadModule(const char *, const char *, bool) override { SIM_TRAP("IFileSystem::LoadModule"); }
    void UnloadModule(CSysModule *) override { SIM_TRAP("IFileSystem::UnloadModule"); }
    const char *FindFirst(const char *, FileFindHandle_t *) override { SIM_TRAP("IFileSystem::FindFirst"); }
    const char *FindNext(FileFindHandle_t) override { SIM_TRAP("IFileSystem::FindNext"); }
    bool FindIsDirectory(FileFindHandle_t) override { SIM_TRAP("IFileSystem::FindIsDirectory"); }
    void FindClose(FileFindHandle_t) override { SIM_TRAP("IFileSystem::FindClose"); }
    const char *FindFirstEx(const char *, const char *, FileFindHandle_t *) override {
        SIM_TRAP("IFileSystem::FindFirstEx");
    }
    const char *GetLocalPath(const char *, char *, int) override { SIM_TRAP("IFileSystem::GetLocalPath"); }
    bool FullPathToRelativePath(const char *, char *, int) override {
        SIM_TRAP("IFileSystem::FullPathToRelativePath");
    }
    bool GetCurrentDirectory(char *, int) override { SIM_TRAP("IFileSystem::GetCurrentDirectory"); }
    FileNameHandle_t FindOrAddFileName(const char *) override { SIM_TRAP("IFileSystem::FindOrAddFileName"); }
    bool String(const FileNameHandle_t &, char *, int) override { SIM_TRAP("IFileSystem::String"); }
    // Takes an array of requests with its count, and returns a status while the controls go out
    // through the last pointer. That pointer is not written, so AsyncFinish, AsyncStatus,
    // AsyncAbort and AsyncRelease never receive a control that came from this class.
    FSAsyncStatus_t AsyncReadMultiple(const FileAsyncRequest_t *, int, FSAsyncControl_t *) override {
        SIM_TRAP("IFileSystem::AsyncReadMultiple");
    }
    FSAsyncStatus_t AsyncAppend(const char *, const void *, int, bool, FSAsyncControl_t *) override {
        SIM_TRAP("IFileSystem::AsyncAppend");
    }
    FSAsyncStatus_t AsyncAppendFile(const char *, const char *, FSAsyncControl_t *) override {
        SIM_TRAP("IFileSystem::AsyncAppendFile");
    }
    void AsyncFinishAll(int) override { SIM_TRAP("IFileSystem::AsyncFinishAll"); }
    void AsyncFinishAllWrites() override { SIM_TRAP("IFileSystem::AsyncFinishAllWrites"); }
    FSAsyncStatus_t AsyncFlush() override { SIM_TRAP("IFileSystem::AsyncFlush"); }
    bool AsyncSuspend() override { SIM_TRAP("IFileSystem::AsyncSuspend"); }
    bool AsyncResume() override { SIM_TRAP("IFileSystem::AsyncResume"); }
    FSAsyncStatus_t AsyncBeginRead(const char *, FSAsyncFile_t *) override {
        SIM_TRAP("IFileSystem::AsyncBeginRead");
    }
    // Takes by value the FSAsyncFile_t that AsyncBeginRead takes by pointer, so the two form a
    // pair. A subclass that overrides one should override the other, or a read that was begun will
    // trap when it is ended.
    FSAsyncStatus_t AsyncEndRead(FSAsyncFile_t) override { SIM_TRAP("IFileSystem::AsyncEndRead"); }
    FSAsyncStatus_t AsyncFinish(FSAsyncControl_t, bool) override { SIM_TRAP("IFileSystem::AsyncFinish"); }
    FSAsyncStatus_t AsyncGetResult(FSAsyncControl_t, void **, int *) override {
        SIM_TRAP("IFileSystem::AsyncGetResult");
    }
    FSAsyncStatus_t AsyncAbort(FSAsyncControl_t) override { SIM_TRAP("IFileSystem::AsyncAbort"); }
    FSAsyncStatus_t AsyncStatus(FSAsyncControl_t) override { SIM_TRAP("IFileSystem::AsyncStatus"); }
    FSAsyncStatus_t AsyncSetPriority(FSAsyncControl_t, int) override { SIM_TRAP("IFileSystem::AsyncSetPriority"); }
    // No reference count is kept in this class. A subclass that hands out controls has to supply
    // this and AsyncRelease together, and decide there when a control is freed.
    void AsyncAddRef(FSAsyncControl_t) override { SIM_TRAP("IFileSystem::AsyncAddRef"); }
    void AsyncRelease(FSAsyncControl_t) override { SIM_TRAP("IFileSystem::AsyncRelease"); }
    WaitForResourcesHandle_t WaitForResources(const char *) override { SIM_TRAP("IFileSystem::WaitForResources"); }
    bool GetWaitForResourcesProgress(WaitForResourcesHandle_t, float *, bool *) override {
        SIM_TRAP("IFileSystem::GetWaitForResourcesProgress");
    }
    void CancelWaitForResources(WaitForResourcesHandle_t) override {
        SIM_TRAP("IFileSystem::CancelWaitForResources");
    }
    int HintResourceNeed(const char *, int) override { SIM_TRAP("IFileSystem::HintResourceNeed"); }
    bool IsFileImmediatelyAvailable(const char *) override { SIM_TRAP("IFileSystem::IsFileImmediatelyAvailable"); }
    void GetLocalCopy(const char *) override { SIM_TRAP("IFileSystem::GetLocalCopy"); }
    void PrintOpenedFiles() override { SIM_TRAP("IFileSystem::PrintOpenedFiles"); }
    void PrintSearchPaths() override { SIM_TRAP("IFileSystem::PrintSearchPaths"); }
    void SetWarningFunc(void (*)(const char *, ...)) override { SIM_TRAP("IFileSystem::SetWarningFunc"); }
    void SetWarningLevel(FileWarningLevel_t) override { SIM_TRAP("IFileSystem::SetWarningLevel"); }
    void AddLoggingFunc(void (*)(const char *, const char *)) override { SIM_TRAP("IFileSystem::AddLoggingFunc"); }
    void RemoveLoggingFunc(FileSystemLoggingFunc_t) override { SIM_TRAP("IFileSystem::RemoveLoggingFunc"); }
    const FileSystemStatistics *GetFilesystemStatistics() override {
        SIM_TRAP("IFileSystem::GetFilesystemStatistics");
    }
    // OpenEx, ReadEx and ReadFileEx do not forward to Open, Read and ReadFile. Overriding the
    // plain methods therefore does not cover callers that use the extended ones, and each has to
    // be handled separately.
    FileHandle_t OpenEx(const char *, const char *, unsigned int, const char *, char **) override {
        SIM_TRAP("IFileSystem::OpenEx");
    }
    int ReadEx(void *, int, int, FileHandle_t) override { SIM_TRAP("IFileSystem::ReadEx"); }
    int ReadFileEx(const char *, const char *, void **, bool, bool, int, int, FSAllocFunc_t) override {
        SIM_TRAP("IFileSystem::ReadFileEx");
    }
    FileNameHandle_t FindFileName(const char *) override { SIM_TRAP("IFileSystem::FindFileName"); }
    void PurgePreloadedData() override { SIM_TRAP("IFileSystem::PurgePreloadedData"); }
    void PreloadData() override { SIM_TRAP("IFileSystem::PreloadData"); }
    void LoadCompiledKeyValues(KeyValuesPreloadType_t, const char *) override {
        SIM_TRAP("IFileSystem::LoadCompiledKeyValues");
    }
    // Returns a KeyValues pointer, whereas the overload below fills a KeyValues passed by
    // reference and returns bool. The parameter lists keep them apart, as C++ does not overload on
    // return type. Both use the label "IFileSystem::LoadKeyValues". The qualified enum name here
    // is the same type as the unqualified one below, which is found through the base class.
    KeyValues *LoadKeyValues(IFileSystem::KeyValuesPreloadType_t, const char *, const char *) override {
        SIM_TRAP("IFileSystem::LoadKeyValues");
    }
    bool LoadKeyValues(KeyValues &, KeyValuesPreloadType_t, const char *, const char *) override {
        SIM_TRAP("IFileSystem::LoadKeyValues");
    }
    bool ExtractRootKeyName(KeyValuesPreloadType_t, char *, size_t, const char *, const char *) override {
        SIM_TRAP("IFileSystem::ExtractRootKeyName");
    }
    FSAsyncStatus_t AsyncWrite(const char *, const void *, int, bool, bool, FSAsyncControl_t *) override {
        SIM_TRAP("IFileSystem::AsyncWrite");
    }
    FSAsyncStatus_t AsyncReadMultipleCreditAlloc(const FileAsyncRequest_t *, int, const char *, int,
                                                 FSAsyncControl_t *) override {
        SIM_TRAP("IFileSystem::AsyncReadMultipleCreditAlloc");
    }
    // The text output is wchar_t, not char as in the path methods around it, and the size is a
    // size_t instead of an int. The width of wchar_t differs between Windows and Linux, so a body
    // must not assume that characters and bytes convert at a fixed ratio.
    bool GetFileTypeForFullPath(const char *, wchar_t *, size_t) override {
        SIM_TRAP("IFileSystem::GetFileTypeForFullPath");
    }
    bool ReadToBuffer(FileHandle_t, CUtlBuffer &, int, FSAllocFunc_t) override {
        SIM_TRAP("IFileSystem::ReadToBuffer");
    }
    bool GetOptimalIOConstraints(FileHandle_t, unsigned int *, unsigned int *, unsigned int *) override {
        SIM_TRAP("IFileSystem::GetOptimalIOConstraints");
    }
    // Pairs with FreeOptimalReadBuffer, which gets only the pointer and neither the size nor the
    // file handle. A subclass has to override both together, so that memory is released by the
    // same scheme that allocated it.
    void *AllocOptimalReadBuffer(FileHandle_t, unsigned int, unsigned int) override {
        SIM_TRAP("IFileSystem::AllocOptimalReadBuffer");
    }
    void FreeOptimalReadBuffer(void *) override { SIM_TRAP("IFileSystem::FreeOptimalReadBuffer"); }
    // Opens a bracket that EndMapAccess closes. No nesting depth is tracked here, so a subclass
    // that needs one must add its own counter and override both.
    void BeginMapAccess() override { SIM_TRAP("IFileSystem::BeginMapAccess"); }
    void EndMapAccess() override { SIM_TRAP("IFileSystem::EndMapAccess"); }
    bool FullPathToRelativePathEx(const char *, const char *, char *, int) override {
        SIM_TRAP("IFileSystem::FullPathToRelativePathEx");
    }
    int GetPathIndex(const FileNameHandle_t &) override { SIM_TRAP("IFileSystem::GetPathIndex"); }
    long GetPathTime(const char *, const char *) override { SIM_TRAP("IFileSystem::GetPathTime"); }
    // From here to GetFileTime the parameter lists read the same as those at the top of
    // FileSystemV12Traps; only the label prefix differs. When copying a line between the classes,
    // change the prefix too: the compiler does not compare the string with the method, and a wrong
    // one would name the wrong layout.
    int Read(void *, int, FileHandle_t) override { SIM_TRAP("IFileSystem::Read"); }
    int Write(const void *, int, FileHandle_t) override { SIM_TRAP("IFileSystem::Write"); }
    FileHandle_t Open(const char *, const char *, const char *) override { SIM_TRAP("IFileSystem::Open"); }
    void Close(FileHandle_t) override { SIM_TRAP("IFileSystem::Close"); }
    void Seek(FileHandle_t, int, FileSystemSeek_t) override { SIM_TRAP("IFileSystem::Seek"); }
    unsigned int Tell(FileHandle_t) override { SIM_TRAP("IFileSystem::Tell"); }
    unsigned int Size(FileHandle_t) override { SIM_TRAP("IFileSystem::Size"); }
    unsigned int Size(const char *, const char *) override { SIM_TRAP("IFileSystem::Size"); }
    void Flush(FileHandle_t) override { SIM_TRAP("IFileSystem::Flush"); }
    bool Precache(const char *, const char *) override { SIM_TRAP("IFileSystem::Precache"); }
    bool FileExists(const char *, const char *) override { SIM_TRAP("IFileSystem::FileExists"); }
    bool IsFileWritable(const char *, const char *) override { SIM_TRAP("IFileSystem::IsFileWritable"); }
    bool SetFileWritable(const char *, bool, const char *) override { SIM_TRAP("IFileSystem::SetFileWritable"); }
    long GetFileTime(const char *, const char *) override { SIM_TRAP("IFileSystem::GetFileTime"); }
    // The contents would go into the caller's CUtlBuffer, which stays as it was. Returning false
    // instead of trapping could pass for an ordinary read failure. This method and WriteFile have
    // no counterpart in FileSystemV12Traps.
    bool ReadFile(const char *, const char *, CUtlBuffer &, int, int, FSAllocFunc_t) override {
        SIM_TRAP("IFileSystem::ReadFile");
    }
    bool WriteFile(const char *, const char *, CUtlBuffer &) override { SIM_TRAP("IFileSystem::WriteFile"); }
};

}  // namespace simhost
