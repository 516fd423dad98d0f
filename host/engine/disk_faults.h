// Test switches for the file system: directories that cannot be written to, and a disk that
// fills up after a number of bytes. Paths are relative to the game directory, '/' separated.
#pragma once
#include <set>
#include <string>

namespace simhost {

class DiskFaults {
public:
    // Nothing can be created, written, renamed or removed in the directory (or below it).
    void SetUnwritable(const std::string &directory, bool unwritable);
    bool IsUnwritable(const std::string &relativePath) const;

    // From now on only this many more bytes fit on the disk; a write that needs more writes
    // what fits and reports the shorter count. Negative: no limit.
    void SetBytesLeft(long long bytes) { bytesLeft_ = bytes; }
    // How much of a write of `size` bytes fits, taking it from what is left.
    int TakeRoom(int size);

    void Clear() {
        unwritable_.clear();
        bytesLeft_ = -1;
    }

private:
    std::set<std::string> unwritable_;
    long long bytesLeft_ = -1;
};

}  // namespace simhost
