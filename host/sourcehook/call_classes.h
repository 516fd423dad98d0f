// Call classes: the core's own objects, shared and counted per (pointer, size), that give a
// caller the functions an instance's hooked slots held before they were patched. They look the
// slot up when asked, so they stay right as hooks come and go.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "sourcehook/sh_iface.h"

namespace simhost {

class CallClasses {
public:
    // Gives the original entry of a patched slot, or null when the slot is not hooked.
    using OriginalOf = std::function<void *(void **entry)>;
    explicit CallClasses(OriginalOf originalOf);
    ~CallClasses();
    CallClasses(const CallClasses &) = delete;
    CallClasses &operator=(const CallClasses &) = delete;

    SourceHook::GenericCallClass *Get(void *ptr, std::size_t size);
    // A pointer that is not one of ours is ignored.
    void Release(SourceHook::GenericCallClass *cc);
    std::size_t Count() const { return held_.size(); }

private:
    class Entry;
    OriginalOf originalOf_;
    std::vector<std::unique_ptr<Entry>> held_;
};

}  // namespace simhost
