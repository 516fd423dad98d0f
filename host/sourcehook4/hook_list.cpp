#include "hook_list.h"

namespace simhost {

bool HookIter::End() { return pos_ >= static_cast<int>(list_->hooks_.size()); }

void HookIter::Next() {
    ++pos_;
    SkipPaused();
}

SourceHook::ISHDelegate *HookIter::Handler() { return list_->hooks_[static_cast<std::size_t>(pos_)].handler; }

int HookIter::ThisPtrOffs() { return list_->hooks_[static_cast<std::size_t>(pos_)].thisptrOffs; }

void HookIter::SkipPaused() {
    const int size = static_cast<int>(list_->hooks_.size());
    if (pos_ < 0) pos_ = 0;
    while (pos_ < size && list_->hooks_[static_cast<std::size_t>(pos_)].paused) ++pos_;
}

HookIter *IterPool::Take() {
    if (!free_) {
        store_.emplace_back();
        return &store_.back();
    }
    HookIter *it = free_;
    free_ = it->nextFree_;
    it->nextFree_ = nullptr;
    return it;
}

void IterPool::Give(HookIter *it) {
    it->list_ = nullptr;
    it->nextFree_ = free_;
    free_ = it;
}

HookList::~HookList() {
    for (HookIter *it : active_) pool_.Give(it);
}

SourceHook::IHookList::IIter *HookList::GetIter() {
    HookIter *it = pool_.Take();
    it->list_ = this;
    it->pos_ = 0;
    it->SkipPaused();
    active_.push_back(it);
    return it;
}

void HookList::ReleaseIter(IIter *pIter) {
    // Nearly always the newest: loops end in the reverse order they began.
    for (std::size_t i = active_.size(); i-- > 0;) {
        if (active_[i] != pIter) continue;
        HookIter *it = active_[i];
        active_[i] = active_.back();
        active_.pop_back();
        pool_.Give(it);
        return;
    }
}

HookRecord HookList::Unlink(std::size_t index) {
    HookRecord gone = hooks_[index];
    hooks_.erase(hooks_.begin() + static_cast<std::ptrdiff_t>(index));
    // An iterator on the removed hook steps back one, so its Next lands on the hook that
    // followed; one past it keeps standing on the same hook.
    for (HookIter *it : active_) {
        if (it->pos_ >= static_cast<int>(index)) --it->pos_;
    }
    return gone;
}

}  // namespace simhost
