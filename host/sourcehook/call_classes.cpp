#include "call_classes.h"

#include <algorithm>

namespace simhost {

class CallClasses::Entry final : public SourceHook::ICallClass {
public:
    Entry(const SlotTable &slots, int owner, void *instance) : slots_(slots), owner_(owner), instance_(instance) {}

    void *GetThisPtr() override { return instance_; }
    void *GetOrigEntry(int thisPtrOffset, int vtblOffset, int index) override {
        char *thisptr = static_cast<char *>(instance_) + thisPtrOffset;
        void **table = *reinterpret_cast<void ***>(thisptr + vtblOffset);
        if (!table || index < 0) return nullptr;
        if (const HookSlot *slot = slots_.Find(table, index)) return slot->Original();
        return table[index];
    }
    int Owner() const { return owner_; }

private:
    const SlotTable &slots_;
    int owner_;
    void *instance_;
};

CallClasses::CallClasses(const SlotTable &slots) : slots_(slots) {}
CallClasses::~CallClasses() = default;

SourceHook::ICallClass *CallClasses::Get(int owner, void *instance) {
    if (!instance) return nullptr;
    held_.push_back(std::make_unique<Entry>(slots_, owner, instance));
    return held_.back().get();
}

void CallClasses::Release(SourceHook::ICallClass *cc) {
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [&](const std::unique_ptr<Entry> &e) { return e.get() == cc; }),
                held_.end());
}

void CallClasses::ReleaseAllOf(int owner) {
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [&](const std::unique_ptr<Entry> &e) { return e->Owner() == owner; }),
                held_.end());
}

}  // namespace simhost
