/*
 * Hands out call classes shared per pointer and size and counted by reference. Get raises the
 * count of a matching entry or appends one that starts at 1, and Release lowers it and destroys
 * the entry at 0. An entry keeps no function pointer: GetOrigFunc reads the instance's table and
 * asks the lookup given at construction each time.
 */
#include "call_classes.h"

namespace simhost {

class CallClasses::Entry final : public SourceHook::GenericCallClass {
public:
    Entry(const OriginalOf &originalOf, void *ptr, std::size_t size) : originalOf_(originalOf), ptr_(ptr), size_(size) {}

    void *GetThisPtr() override { return ptr_; }
    void *GetOrigFunc(int vtbloffs, int vtblidx) override {
        if (vtblidx < 0 || vtbloffs < 0 || static_cast<std::size_t>(vtbloffs) >= size_) return nullptr;
        void **table = *reinterpret_cast<void ***>(static_cast<char *>(ptr_) + vtbloffs);
        if (!table) return nullptr;
        return originalOf_(&table[vtblidx]);
    }

    bool Is(void *ptr, std::size_t size) const { return ptr_ == ptr && size_ == size; }
    int refs = 1;

private:
    // Refers to the owner's member, which is declared before held_ and so outlives the entries.
    const OriginalOf &originalOf_;
    void *ptr_;
    std::size_t size_;
};

CallClasses::CallClasses(OriginalOf originalOf) : originalOf_(std::move(originalOf)) {}
CallClasses::~CallClasses() = default;

SourceHook::GenericCallClass *CallClasses::Get(void *ptr, std::size_t size) {
    if (!ptr) return nullptr;
    for (auto &entry : held_) {
        if (entry->Is(ptr, size)) {
            ++entry->refs;
            return entry.get();
        }
    }
    held_.push_back(std::make_unique<Entry>(originalOf_, ptr, size));
    return held_.back().get();
}

void CallClasses::Release(SourceHook::GenericCallClass *cc) {
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].get() != cc) continue;
        if (--held_[i]->refs == 0) held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace simhost
