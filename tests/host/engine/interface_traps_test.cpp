// A slot of an engine interface the simulation does not answer stops the server, naming the
// interface and the method, whichever service it belongs to.
#include <gtest/gtest.h>

#include "engine/cvar_faces.h"
#include "engine/file_system_faces.h"
#include "engine/model_info.h"
#include "engine/precache_table.h"
#include "engine/string_tables.h"

namespace {

// EXPECT_DEATH runs its statement in a child process and matches the text against what the child
// wrote to stderr, so this process survives every trap and goes on to the next. The threadsafe
// style starts the test binary anew for each child, which repeats the setup below up to the
// statement.
TEST(InterfaceTrapsDeathTest, UnsimulatedSlotsNameTheirMethod) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    simhost::CvarRegistry registry;
    simhost::Cvar003Face cvar003(registry);
    simhost::FileSystem files(".");
    simhost::FileSystem017Face files017(files);
    simhost::FileSystemV12Face files012(files);
    simhost::PrecacheTable precache;
    simhost::ModelInfo modelInfo(precache);
    simhost::NetworkStringTables tables(precache);

    // Each call goes through a reference to the interface type, so it is dispatched through the
    // virtual table as a plug-in's call would be.
    ICvar &cvar = cvar003;
    EXPECT_DEATH(cvar.InstallGlobalChangeCallback(nullptr), "ICvar::InstallGlobalChangeCallback called");
    IFileSystem &fs017 = files017;
    EXPECT_DEATH(fs017.Seek(nullptr, 0, FILESYSTEM_SEEK_HEAD), "IFileSystem::Seek called");
    EXPECT_DEATH(fs017.AddSearchPath("x", "MOD", PATH_ADD_TO_TAIL), "IFileSystem::AddSearchPath called");
    // This version's interface has its own namespace, and the expected message carries that
    // prefix, which tells it apart from the other IFileSystem.
    FileSystemV12::IFileSystem &fs012 = files012;
    EXPECT_DEATH(fs012.Disconnect(), "FileSystemV12::IFileSystem::Disconnect called");
    IVModelInfo &models = modelInfo;
    EXPECT_DEATH(models.GetModelRadius(nullptr), "IVModelInfo::GetModelRadius called");
    INetworkStringTableContainer &container = tables;
    EXPECT_DEATH(container.RemoveAllTables(), "INetworkStringTableContainer::RemoveAllTables called");
}

}  // namespace
