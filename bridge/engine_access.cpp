/*
 * Lets callers use the engine's file system and console variables through one type each, whichever
 * of two interface layouts the engine offers. UTIL_FileSystemAccess and UTIL_CvarAccess take the
 * raw interface pointer with its version string, store the pointer in the static object for that
 * layout and return that object. Calls on it then forward to the engine through the stored
 * pointer. Formatted writes differ: FPrintf builds the text here and passes the finished string to
 * WriteText.
 */
#include "bridge/engine_access.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "public/icvar.h"

namespace {

// One access per layout; both layouts name the operations alike.
template <class FS>
class CFileSystemOver : public CFileSystemAccess {
public:
    FS *m_pFs = nullptr;

    FileHandle_t Open(const char *pFileName, const char *pOptions, const char *pathID) override {
        return m_pFs->Open(pFileName, pOptions, pathID);
    }
    void Close(FileHandle_t file) override { m_pFs->Close(file); }
    int Read(void *pOutput, int size, FileHandle_t file) override { return m_pFs->Read(pOutput, size, file); }
    int Write(const void *pInput, int size, FileHandle_t file) override { return m_pFs->Write(pInput, size, file); }
    void CreateDirHierarchy(const char *path, const char *pathID) override { m_pFs->CreateDirHierarchy(path, pathID); }
    bool FileExists(const char *pFileName, const char *pPathID) override {
        return m_pFs->FileExists(pFileName, pPathID);
    }
    void RemoveFile(const char *pRelativePath, const char *pathID) override { m_pFs->RemoveFile(pRelativePath, pathID); }
    void RenameFile(const char *pOldPath, const char *pNewPath, const char *pathID) override {
        m_pFs->RenameFile(pOldPath, pNewPath, pathID);
    }

protected:
    int WriteText(FileHandle_t file, const char *text) override {
        // 012 declares its format parameter without const; the engine only reads it.
        static char s_szPlain[] = "%s";
        // The text is already formatted, so it goes in as an argument to "%s"; used as the format
        // itself, a text such as "100%d" would be expanded again.
        return m_pFs->FPrintf(file, s_szPlain, text);
    }
};

template <class CV>
class CCvarOver : public CCvarAccess {
public:
    CV *m_pCvar = nullptr;
    ConCommandBase *GetCommands() override { return m_pCvar->GetCommands(); }
};

CFileSystemOver<FileSystemV12::IFileSystem> g_FileSystem012;
CFileSystemOver<IFileSystem> g_FileSystem017;
CCvarOver<ICvarV02> g_Cvar002;
CCvarOver<ICvar> g_Cvar003;

}  // namespace

// Returns what WriteText returns, or 0 with nothing written when the format is null or the larger
// buffer cannot be allocated.
int CFileSystemAccess::FPrintf(FileHandle_t file, const char *pFormat, ...) {
    if (!pFormat) return 0;
    char szText[1024];
    va_list ap;
    va_start(ap, pFormat);
    int length = std::vsnprintf(szText, sizeof(szText), pFormat, ap);
    va_end(ap);
    // vsnprintf's length leaves out the ending zero, so 1023 still fits here, while 1024 takes the
    // second pass with 1025 bytes. The test below casts the size to int so that a negative length
    // stays below it instead of turning into a huge unsigned number.
    szText[sizeof(szText) - 1] = 0;
    // A runtime that cannot say how long the text is gets it cut at the buffer's end.
    if (length < (int)sizeof(szText)) return WriteText(file, szText);

    // Longer than the buffer: format once more into one that fits.
    char *pText = (char *)std::malloc((size_t)length + 1);
    if (!pText) return 0;
    // The first pass used up the argument list, so it must be started again.
    va_start(ap, pFormat);
    std::vsnprintf(pText, (size_t)length + 1, pFormat, ap);
    pText[length] = 0;
    va_end(ap);
    int written = WriteText(file, pText);
    std::free(pText);
    return written;
}

// The version string alone decides the cast, so it must be the one iface was obtained under. The
// result is a shared static object that the caller must not delete; a later call with the same
// version repoints it for every holder.
CFileSystemAccess *UTIL_FileSystemAccess(void *iface, const char *version) {
    if (!iface || !version) return nullptr;
    if (std::strcmp(version, FILESYSTEM_INTERFACE_VERSION) == 0) {
        g_FileSystem012.m_pFs = static_cast<FileSystemV12::IFileSystem *>(iface);
        return &g_FileSystem012;
    }
    if (std::strcmp(version, FILESYSTEM_INTERFACE_VERSION_017) == 0) {
        g_FileSystem017.m_pFs = static_cast<IFileSystem *>(iface);
        return &g_FileSystem017;
    }
    return nullptr;
}

CCvarAccess *UTIL_CvarAccess(void *iface, const char *version) {
    if (!iface || !version) return nullptr;
    if (std::strcmp(version, VENGINE_CVAR_INTERFACE_VERSION) == 0) {
        g_Cvar002.m_pCvar = static_cast<ICvarV02 *>(iface);
        return &g_Cvar002;
    }
    if (std::strcmp(version, VENGINE_CVAR_INTERFACE_VERSION_003) == 0) {
        g_Cvar003.m_pCvar = static_cast<ICvar *>(iface);
        return &g_Cvar003;
    }
    return nullptr;
}
