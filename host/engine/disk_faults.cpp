/*
 * Decides whether a path falls under a blocked directory and how much of a write still fits on the
 * simulated disk.
 */
#include "disk_faults.h"

#include <algorithm>

namespace simhost {

namespace {
std::string Normal(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

void DiskFaults::SetUnwritable(const std::string &directory, bool unwritable) {
    if (unwritable)
        unwritable_.insert(Normal(directory));
    else
        unwritable_.erase(Normal(directory));
}

bool DiskFaults::IsUnwritable(const std::string &relativePath) const {
    std::string path = Normal(relativePath);
    for (const std::string &dir : unwritable_) {
        if (dir.empty()) return true;
        // The slash after the prefix is required: blocking "cfg" covers "cfg/a.txt" but not
        // "cfgs/a.txt".
        if (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/') return true;
        if (path == dir) return true;  // the directory itself cannot be replaced either
    }
    return false;
}

int DiskFaults::TakeRoom(int size) {
    if (bytesLeft_ < 0 || size <= 0) return size;
    // With 10 bytes left, a write of 16 gets 10 and the next gets 0; the count stops at 0, since a
    // negative one would mean no limit.
    int fits = (int)std::min<long long>(size, bytesLeft_);
    bytesLeft_ -= fits;
    return fits;
}

}  // namespace simhost
