// How the compiled headers call the slots whose convention is not the table's usual one. Each
// callee here is a plain function written the way the real engine's compiler sees the method
// (MSVC on Windows: thiscall with this in ecx for ordinary methods, cdecl with this as the first
// stack argument for variadic ones; GCC on Linux: this first on the stack throughout), placed
// in a hand-built table. A header that declared the convention wrong hands the callee a
// garbage this.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>

#include "layout_check.h"
#include "public/eiface.h"
#include "public/filesystem.h"
#include "public/igameevents.h"

#if defined(_WIN32)
#define ENGINE_METHOD __attribute__((thiscall))
#else
#define ENGINE_METHOD
#endif

namespace {

struct Seen {
    const void *self = nullptr;
    const void *handle = nullptr;
    std::string text;
    unsigned int flags = 0;
    int calls = 0;
};
Seen g_seen;

// An object whose first two words are tables, as a class with a second base at this+4 has.
struct FakeObject {
    void **primary;
    void **secondary;
};

int WrongSlot() {
    ++g_seen.calls;
    g_seen.text = "wrong slot";
    return 0;
}

struct Table {
    void *entries[128];
    Table() {
        for (void *&entry : entries) entry = reinterpret_cast<void *>(&WrongSlot);
    }
};

// What a variadic engine method is to its caller: cdecl, this first.
void SeeFormatted(const void *self, const void *handle, const char *format, va_list ap) {
    char text[64];
    std::vsnprintf(text, sizeof(text), format, ap);
    g_seen.self = self;
    g_seen.handle = handle;
    g_seen.text = text;
    ++g_seen.calls;
}

int VariadicPrintf(const void *self, FileHandle_t file, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    SeeFormatted(self, file, format, ap);
    va_end(ap);
    return 7;
}

void VariadicClientCommand(const void *self, edict_t *edict, const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    SeeFormatted(self, edict, format, ap);
    va_end(ap);
}

ENGINE_METHOD void Close(const void *self, FileHandle_t file) {
    g_seen.self = self;
    g_seen.handle = file;
    ++g_seen.calls;
}

#if defined(_WIN32)
ENGINE_METHOD void *DeletingDestructor(const void *self, unsigned int flags) {
    g_seen.self = self;
    g_seen.flags = flags;
    ++g_seen.calls;
    return const_cast<void *>(self);
}
#endif

template <class F>
void Place(Table &table, layout::SlotRef where, F function) {
    ASSERT_GE(where.slot, 0);
    table.entries[where.slot] = reinterpret_cast<void *>(function);
}

// Calls through hand-built tables are what this test is about.
__attribute__((no_sanitize("vptr"))) int CallPrintf012(FileSystemV12::IFileSystem *fs, FileHandle_t file) {
    static char format[] = "%s=%d";
    return fs->FPrintf(file, format, "blood", 3);
}
__attribute__((no_sanitize("vptr"))) int CallPrintf017(IFileSystem *fs, FileHandle_t file) {
    return fs->FPrintf(file, "%s=%d", "gibs", 5);
}
__attribute__((no_sanitize("vptr"))) void CallClose017(IFileSystem *fs, FileHandle_t file) { fs->Close(file); }
__attribute__((no_sanitize("vptr"))) void CallClientCommand(IVEngineServer *engine, edict_t *edict) {
    engine->ClientCommand(edict, "play %s", "ouch.wav");
}

TEST(CallingConvention, VariadicMethodsGetThisAsTheirFirstStackArgument) {
    FileHandle_t file = reinterpret_cast<FileHandle_t>(0x1234);

    Table v12;
    Place(v12, layout::slot_in<FileSystemV12::IFileSystem>(&FileSystemV12::IFileSystem::FPrintf), &VariadicPrintf);
    FakeObject fs12{v12.entries, nullptr};
    g_seen = Seen();
    EXPECT_EQ(CallPrintf012(reinterpret_cast<FileSystemV12::IFileSystem *>(&fs12), file), 7);
    EXPECT_EQ(g_seen.self, &fs12);
    EXPECT_EQ(g_seen.handle, file);
    EXPECT_EQ(g_seen.text, "blood=3");

    Table v17;
    Place(v17, layout::slot_in<IFileSystem>(&IFileSystem::FPrintf), &VariadicPrintf);
    FakeObject fs17{v17.entries, nullptr};
    g_seen = Seen();
    EXPECT_EQ(CallPrintf017(reinterpret_cast<IFileSystem *>(&fs17), file), 7);
    EXPECT_EQ(g_seen.self, &fs17);
    EXPECT_EQ(g_seen.text, "gibs=5");

    Table engineTable;
    Place(engineTable, layout::slot_in<IVEngineServer>(&IVEngineServer::ClientCommand), &VariadicClientCommand);
    FakeObject engine{engineTable.entries, nullptr};
    edict_t *edict = reinterpret_cast<edict_t *>(0x5678);
    g_seen = Seen();
    CallClientCommand(reinterpret_cast<IVEngineServer *>(&engine), edict);
    EXPECT_EQ(g_seen.self, &engine);
    EXPECT_EQ(g_seen.handle, edict);
    EXPECT_EQ(g_seen.text, "play ouch.wav");
}

TEST(CallingConvention, TheSecondTableOfTheLaterFileSystemGetsItsOwnThis) {
    Table primary, secondary;
    layout::SlotRef close = layout::slot_in<IFileSystem>(&IFileSystem::Close);
    ASSERT_EQ(close.tableOffset, static_cast<int>(sizeof(void *)));
    Place(secondary, close, &Close);
    FakeObject fs{primary.entries, secondary.entries};
    FileHandle_t file = reinterpret_cast<FileHandle_t>(0x4321);
    g_seen = Seen();
    CallClose017(reinterpret_cast<IFileSystem *>(&fs), file);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.self, &fs.secondary);
    EXPECT_EQ(g_seen.handle, file);
}

#if defined(_WIN32)
__attribute__((no_sanitize("vptr"))) void *CallDeletingDestructor(IGameEventListener2 *listener) {
    return listener->MsvcDeletingDestructor(1);
}

// The engine's compiler destroys through one slot, a thiscall method taking a flags word.
TEST(CallingConvention, TheDestructorSlotIsMsvcsDeletingDestructor) {
    Table table;
    Place(table, layout::slot_in<IGameEventListener2>(&IGameEventListener2::MsvcDeletingDestructor),
          &DeletingDestructor);
    FakeObject listener{table.entries, nullptr};
    g_seen = Seen();
    EXPECT_EQ(CallDeletingDestructor(reinterpret_cast<IGameEventListener2 *>(&listener)), &listener);
    EXPECT_EQ(g_seen.self, &listener);
    EXPECT_EQ(g_seen.flags, 1u);
}
#endif

}  // namespace
