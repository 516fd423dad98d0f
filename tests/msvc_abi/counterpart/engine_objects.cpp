// The engine's side: the file system under VFileSystem017, whose IBaseFileSystem is its second
// base, so the plug-in reaches Read, Write, Open and Close through the table at this+4, and
// FPrintf (variadic, so cdecl with this on the stack) through the first table.
#include "msvc_side.h"

typedef void *FileHandle_t;
typedef void *CreateInterfaceFn;

class IAppSystem {
public:
    virtual bool Connect(CreateInterfaceFn factory) = 0;         // 0
    virtual void Disconnect() = 0;                               // 1
    virtual void *QueryInterface(const char *name) = 0;          // 2
    virtual int Init() = 0;                                      // 3
    virtual void Shutdown() = 0;                                 // 4
};

// As the second base this class keeps a table of its own, numbered from 0 independently of
// IAppSystem's. Read is slot 0 here although the first table has Connect there.
class IBaseFileSystem {
public:
    virtual int Read(void *output, int size, FileHandle_t file) = 0;                             // 0
    virtual int Write(const void *input, int size, FileHandle_t file) = 0;                       // 1
    virtual FileHandle_t Open(const char *name, const char *options, const char *pathID) = 0;   // 2
    virtual void Close(FileHandle_t file) = 0;                                                   // 3
    // 4 + 2 fillers put FileExists at slot 10.
    UNUSED_4 UNUSED_2                                                                            // 4..9
    virtual bool FileExists(const char *name, const char *pathID) = 0;                           // 10
};

// The order of the bases fixes the layout: IAppSystem comes first with nothing but its 4-byte
// table pointer, which places the second table at offset 4. New virtuals declared in this class
// extend the first table. The object has no state of its own; what a call received goes into the
// shared record.
class FileSystem017 final : public IAppSystem, public IBaseFileSystem {
public:
    bool Connect(CreateInterfaceFn) override { return Wrong(); }
    void Disconnect() override { Wrong(); }
    void *QueryInterface(const char *) override { return Wrong() ? nullptr : nullptr; }
    int Init() override { return Wrong(); }
    void Shutdown() override { Wrong(); }

    // Claims that all size bytes were read but leaves the buffer alone; only its address is
    // recorded.
    int Read(void *output, int size, FileHandle_t file) override {
        Note(file);
        Msvc_Seen()->p[1] = output;
        Msvc_Seen()->i[0] = size;
        return size;
    }
    // CopyText keeps one place for the terminator, hence size + 1: a write of 5 needs room 6 to
    // keep five characters. A write of 300 is capped at room 256 and keeps 255. The return value
    // is still the full size.
    int Write(const void *input, int size, FileHandle_t file) override {
        Note(file);
        Msvc_Seen()->i[0] = size;
        msvc::CopyText(Msvc_Seen()->text, size + 1 < 256 ? size + 1 : 256, static_cast<const char *>(input));
        return size;
    }
    // Returns a constant handle that points at nothing. Its use is to turn up again in p[0] when
    // the plug-in passes it to a later call. The options and path ID are kept as pointers, not
    // copied.
    FileHandle_t Open(const char *name, const char *options, const char *pathID) override {
        Note(nullptr);
        msvc::CopyText(Msvc_Seen()->text, 256, name);
        Msvc_Seen()->p[1] = options;
        Msvc_Seen()->p[2] = pathID;
        return reinterpret_cast<FileHandle_t>(0x4321);
    }
    void Close(FileHandle_t file) override { Note(file); }
    bool FileExists(const char *name, const char *pathID) override {
        Note(nullptr);
        msvc::CopyText(Msvc_Seen()->text, 256, name);
        Msvc_Seen()->p[1] = pathID;
        return true;
    }

    // IFileSystem's own, after IAppSystem's five in the first table.
    UNUSED_8 UNUSED_4 UNUSED_2                                                 // 5..18
    virtual void RemoveFile(const char *path, const char *pathID) {           // 19
        Note(nullptr);
        msvc::CopyText(Msvc_Seen()->text, 256, path);
    }
    // Only the new name is recorded; from and pathID leave no trace.
    virtual void RenameFile(const char *from, const char *to, const char *pathID) {  // 20
        Note(nullptr);
        msvc::CopyText(Msvc_Seen()->text, 256, to);
    }
    virtual void CreateDirHierarchy(const char *path, const char *pathID) {   // 21
        Note(nullptr);
        msvc::CopyText(Msvc_Seen()->text, 256, path);
    }
    UNUSED_4 UNUSED_2                                                          // 22..27
    // Formats the two forms the plug-in may hand over: plain text and "%s".
    virtual int FPrintf(FileHandle_t file, const char *format, ...) {          // 28
        Note(file);
        MsvcSeen *seen = Msvc_Seen();
        va_list ap;
        va_start(ap, format);
        // The variadic argument is fetched only for "%s", where its type is known. Any other
        // format is stored as it stands, so "%d" would appear literally.
        if (msvc::SameText(format, "%s")) {
            msvc::CopyText(seen->text, sizeof(seen->text), va_arg(ap, const char *));
        } else {
            msvc::CopyText(seen->text, sizeof(seen->text), format);
        }
        va_end(ap);
        // Counts what was stored, so text cut to fit the record gives the shortened length.
        int length = 0;
        while (seen->text[length]) ++length;
        return length;
    }
    UNUSED_4                                                                   // 29..32

private:
    // Returns false so that an override can count the call and give its result in one statement;
    // for Init that becomes 0.
    bool Wrong() {
        msvc::WrongSlot();
        return false;
    }
    void Note(FileHandle_t file) {
        // The object as a whole, whichever of its tables the call came through.
        msvc::Seen(static_cast<IAppSystem *>(this));
        // Calls without a handle pass null, which also clears a handle left by an earlier call.
        Msvc_Seen()->p[0] = file;
    }
};

namespace {
FileSystem017 g_fileSystem;
}

// The void pointer carries no type, so the cast settles which base's table the receiver finds at
// this address.
extern "C" void *Msvc_FileSystem017(void) { return static_cast<IAppSystem *>(&g_fileSystem); }
