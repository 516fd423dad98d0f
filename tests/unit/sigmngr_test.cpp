// The pattern search of the Linux build over a real loaded module: a copy of the built
// Counter-Strike: Source game image whose file is made far larger than what the loader maps.
// (The Windows build sizes its search by the image's own header; its loads are covered end to end.)
#if !defined(_WIN32)
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/sigmngr.h"

namespace fs = std::filesystem;

namespace {

const std::uintmax_t kTrailingZeros = 64u << 20;

class LoadedImageCopy : public ::testing::Test {
protected:
    void SetUp() override {
        std::string source = std::string(CRIMZOR_IMAGES_DIR) + "/cstrike/full/server_i486.so";
        copy_ = (fs::temp_directory_path() / ("crimzor-sig-" + std::to_string((long long)getpid()) + ".so")).string();
        std::error_code ec;
        fs::copy_file(source, copy_, fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << "copying " << source << ": " << ec.message();
        // Zero bytes after the image's own: the loader maps none of them.
        fs::resize_file(copy_, fs::file_size(copy_) + kTrailingZeros, ec);
        ASSERT_FALSE(ec) << ec.message();
        fileSize_ = fs::file_size(copy_);

        handle_ = dlopen(copy_.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        inImage_ = dlsym(handle_, "CreateInterface");
        ASSERT_NE(inImage_, nullptr);
        Dl_info info;
        ASSERT_NE(dladdr(inImage_, &info), 0);
        base_ = static_cast<const unsigned char *>(info.dli_fbase);
    }
    void TearDown() override {
        if (handle_) dlclose(handle_);
        std::error_code ec;
        if (!copy_.empty()) fs::remove(copy_, ec);
    }

    std::string copy_;
    std::uintmax_t fileSize_ = 0;
    void *handle_ = nullptr;
    void *inImage_ = nullptr;
    const unsigned char *base_ = nullptr;
};

}  // namespace

TEST_F(LoadedImageCopy, APatternThatIsNowhereGivesNullWithoutReadingPastTheMapping) {
    signature_t sig;
    std::memset(&sig, 0, sizeof(sig));
    sig.pMemInBase = inImage_;
    ASSERT_TRUE(g_SigMngr.ResolveAddress(&sig));
    EXPECT_EQ(sig.pAllocBase, (const void *)base_);
    EXPECT_LT(sig.iMemSize, fileSize_ - kTrailingZeros) << "the extent is what the loader mapped, not the file";

    const char nowhere[] = "\xC7\x1F\x3E\x5D\xB0\x0B\x91\x6E\xE4\x07\x58\xA3\xD2\x19\x7C\x44\x81\xF6\x02\x9B";
    EXPECT_EQ(g_SigMngr.ResolveSig(inImage_, nowhere, sizeof(nowhere) - 1), nullptr);
}

TEST_F(LoadedImageCopy, BytesAtAnAlignedPlaceInTheCodeAreFoundThere) {
    // The factory's own code, from the first 4-aligned offset (counted from the module start).
    size_t offset = (size_t)(static_cast<const unsigned char *>(inImage_) - base_);
    offset = (offset + 3) & ~(size_t)3;
    const unsigned char *at = base_ + offset;
    std::vector<char> pattern(at, at + 64);
    EXPECT_EQ(g_SigMngr.ResolveSig(inImage_, pattern.data(), pattern.size()), (const void *)at);
}

#endif
