#include "hook_list.h"

#include <algorithm>

namespace simhost {

bool HookIter::End() { return pos_ >= list_->count_; }

void HookIter::Next() {
    ++pos_;
    if (list_->pausedCount_ > 0) SkipPaused();
}

SourceHook::ISHDelegate *HookIter::Handler() { return list_->hooks_[static_cast<std::size_t>(pos_)].handler; }

int HookIter::ThisPtrOffs() { return list_->hooks_[static_cast<std::size_t>(pos_)].thisptrOffs; }

__attribute__((noinline)) void HookIter::SkipPaused() {
    const int size = list_->count_;
    if (pos_ < 0) pos_ = 0;
    while (pos_ < size && list_->hooks_[static_cast<std::size_t>(pos_)].paused) ++pos_;
}

SourceHook::IHookList::IIter *HookList::GetIter() {
    if (firstInUse_) return NestedIter();
    firstInUse_ = true;
    first_.pos_ = 0;
    if (pausedCount_ > 0) first_.SkipPaused();
    LoopCursor *cursor = *cursor_;
    cursor->list = this;
    cursor->iter = &first_;
    return &first_;
}

void HookList::ResumeAfter(IIter *from) {
    // Only this list's iterators: a foreign one would say nothing about our positions.
    HookIter *it = static_cast<HookIter *>(from);
    bool mine = it == &first_ && firstInUse_;
    for (std::size_t i = 0; i < inUse_ && !mine; ++i) mine = iters_[i].get() == it;
    if (mine) resumeAt_ = it->pos_ + 1;
}

__attribute__((noinline)) SourceHook::IHookList::IIter *HookList::NestedIter() {
    if (inUse_ == iters_.size()) {
        iters_.push_back(std::make_unique<HookIter>());
        iters_.back()->list_ = this;
    }
    HookIter *it = iters_[inUse_++].get();
    // A recall's loop goes on after the handler that recalled (whose iterator is still in use).
    it->pos_ = resumeAt_ >= 0 ? resumeAt_ : 0;
    resumeAt_ = -1;
    if (pausedCount_ > 0) it->SkipPaused();
    LoopCursor *cursor = *cursor_;
    cursor->list = this;
    cursor->iter = it;
    return it;
}

void HookList::ReleaseIter(IIter *pIter) {
    if (pIter == &first_) {
        firstInUse_ = false;
        return;
    }
    ReleaseNested(pIter);
}

__attribute__((noinline)) void HookList::ReleaseNested(IIter *pIter) {
    // Nearly always the newest: loops end in the reverse order they began.
    for (std::size_t i = inUse_; i-- > 0;) {
        if (iters_[i].get() != pIter) continue;
        --inUse_;
        // Keep the others in the order they were handed out.
        std::rotate(iters_.begin() + static_cast<std::ptrdiff_t>(i), iters_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    iters_.begin() + static_cast<std::ptrdiff_t>(inUse_) + 1);
        return;
    }
}

HookRecord HookList::Unlink(std::size_t index) {
    HookRecord gone = hooks_[index];
    hooks_.erase(hooks_.begin() + static_cast<std::ptrdiff_t>(index));
    count_ = static_cast<int>(hooks_.size());
    if (gone.paused) --pausedCount_;
    // An iterator on the removed hook steps back one, so its Next lands on the hook that
    // followed; one past it keeps standing on the same hook.
    if (firstInUse_ && first_.pos_ >= static_cast<int>(index)) --first_.pos_;
    for (std::size_t i = 0; i < inUse_; ++i) {
        if (iters_[i]->pos_ >= static_cast<int>(index)) --iters_[i]->pos_;
    }
    return gone;
}

void HookList::SetPaused(std::size_t index, bool paused) {
    HookRecord &r = hooks_[index];
    if (r.paused == paused) return;
    r.paused = paused;
    pausedCount_ += paused ? 1 : -1;
}

}  // namespace simhost
