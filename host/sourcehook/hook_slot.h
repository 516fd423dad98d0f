// One hooked virtual-table entry: the function it held before, the hooks placed on it in adding
// order (for every instance that shares the table), and the thunks that can stand in it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sourcehook/sh_interfaces.h"

namespace simhost {

struct HookEntry {
    std::uint64_t order;                // across the whole core, so listings keep adding order
    int owner;                          // plug-in id
    void *instance;                     // as the plug-in named it
    void *thisptr;                      // what the thunk is called with for that instance
    SourceHook::IHookDecl *decl;        // compared, never called: it may belong to a closed library
    SourceHook::ISHDelegate *handler;   // owned
    std::string method;
    bool post;
    bool removed;                       // gone, but a call in progress may still be walking past it
};

// A declaration whose thunk can occupy the entry. Each plug-in brings its own thunk; the entry
// must never keep pointing at the thunk of one whose hooks are all gone.
struct ThunkProvider {
    SourceHook::IHookDecl *decl;
    void *thunk;
};

class HookSlot {
public:
    HookSlot(void **table, int index);
    ~HookSlot();  // deletes every handler still held
    HookSlot(const HookSlot &) = delete;
    HookSlot &operator=(const HookSlot &) = delete;

    void **Table() const { return table_; }
    void *Original() const { return original_; }
    void *Current() const { return current_; }
    int Index() const { return index_; }

    // Appends a hook and puts a thunk into the entry. False (and nothing kept, the handler not
    // deleted) when the table cannot be written.
    bool Add(const HookEntry &entry, const ThunkProvider &provider);
    HookEntry *FindLive(int owner, void *thisptr, bool post, SourceHook::ISHDelegate *handler);
    // Hooks are marked here and let go by Tidy.
    std::vector<HookEntry> &Entries() { return entries_; }
    const std::vector<HookEntry> &Entries() const { return entries_; }

    // After removals: drops thunks nobody needs, puts the right function in the entry, and,
    // when no call runs through the slot, deletes removed handlers. True when the slot holds
    // nothing any more and can be discarded.
    bool Tidy();

    void CallBegins() { ++activeCalls_; }
    void CallEnds() { --activeCalls_; }

private:
    bool HasLiveHooks(const SourceHook::IHookDecl *decl) const;
    bool Put(void *function);

    void **table_;
    int index_;
    void *original_;
    void *current_;
    std::vector<HookEntry> entries_;
    std::vector<ThunkProvider> providers_;
    int activeCalls_ = 0;
};

}  // namespace simhost
