// The plug-in's access to the engine's file system, over the simulated engine's two layouts of
// it: the same calls land on the same operations whichever version the server offered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bridge/engine_access.h"
#include "engine/file_system.h"
#include "engine/file_system_faces.h"

namespace {

namespace fs = std::filesystem;

// Runs the plug-in's file access wrapper against a simulated file system rooted in a scratch
// directory on disk. The fixture owns that directory. The test writes through whichever wrapper
// UTIL_FileSystemAccess picks for a version string, then reads the bytes straight from disk, so a
// call that lands on the wrong operation shows up. A second group checks only which version
// strings yield a wrapper.
class EngineAccess : public ::testing::Test {
protected:
    EngineAccess() {
        dir_ = fs::temp_directory_path() /
               ("crimzor_access_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir_);
    }
    ~EngineAccess() override {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor,
        // which would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A file that can't be opened reads as an empty string, just like an empty file.
    std::string Read(const std::string &relative) const {
        std::ifstream in(dir_ / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(EngineAccess, FilesAreWrittenAndRemovedThroughEitherLayout) {
    simhost::FileSystem files(dir_.generic_string());
    simhost::FileSystemV12Face face012(files);
    simhost::FileSystem017Face face017(files);
    struct Case {
        const char *version;
        void *iface;
    };
    // Each face is cast to its interface before it becomes a void pointer, because a base's
    // address need not be that of the whole object.
    const Case cases[] = {
        {"VFileSystem012", static_cast<FileSystemV12::IFileSystem *>(&face012)},
        {"VFileSystem017", static_cast<IFileSystem *>(&face017)},
    };
    const std::string longText(3000, 'x');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        CFileSystemAccess *access = UTIL_FileSystemAccess(c.iface, c.version);
        ASSERT_NE(access, nullptr);
        // Nothing removes this directory between cases, so the second case also covers a hierarchy
        // that already exists.
        access->CreateDirHierarchy("cfg/crimzor", "MOD");
        FileHandle_t file = access->Open("cfg/crimzor/test.cfg", "wb", "MOD");
        ASSERT_NE(file, FILESYSTEM_INVALID_HANDLE);
        // Text with format characters of its own goes through as it is.
        EXPECT_EQ(access->FPrintf(file, "%s \"%d\" // 100%% %s\n", "vrax_enabled", 1, "%n%s"), 30);
        EXPECT_EQ(access->FPrintf(file, "%s\n", longText.c_str()), 3001);
        EXPECT_EQ(access->Write("end", 3, file), 3);
        access->Close(file);
        EXPECT_EQ(Read("cfg/crimzor/test.cfg"), "vrax_enabled \"1\" // 100% %n%s\n" + longText + "\nend");
        access->RenameFile("cfg/crimzor/test.cfg", "cfg/crimzor/renamed.cfg", "MOD");
        EXPECT_FALSE(access->FileExists("cfg/crimzor/test.cfg", "MOD"));
        EXPECT_TRUE(access->FileExists("cfg/crimzor/renamed.cfg", "MOD"));
        access->RemoveFile("cfg/crimzor/renamed.cfg", "MOD");
        EXPECT_FALSE(access->FileExists("cfg/crimzor/renamed.cfg", "MOD"));
    }
    EXPECT_EQ(files.OpenCount(), 0);
}

TEST(EngineAccessVersions, OnlyTheLayoutsThePluginKnowsAreUsed) {
    // Any non-null address will do, since nothing is called through the results here.
    int object = 0;
    EXPECT_NE(UTIL_FileSystemAccess(&object, "VFileSystem012"), nullptr);
    EXPECT_NE(UTIL_FileSystemAccess(&object, "VFileSystem017"), nullptr);
    EXPECT_EQ(UTIL_FileSystemAccess(&object, "VFileSystem013"), nullptr);
    EXPECT_EQ(UTIL_FileSystemAccess(&object, "VFileSystem018"), nullptr);
    EXPECT_EQ(UTIL_FileSystemAccess(nullptr, "VFileSystem012"), nullptr);
    EXPECT_NE(UTIL_CvarAccess(&object, "VEngineCvar002"), nullptr);
    EXPECT_NE(UTIL_CvarAccess(&object, "VEngineCvar003"), nullptr);
    EXPECT_EQ(UTIL_CvarAccess(&object, "VEngineCvar004"), nullptr);
}

}  // namespace
