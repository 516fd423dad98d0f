/*
 * Keeps console entries in a singly linked list threaded through the entries themselves; the
 * registry holds only head_ and allocates no nodes. Registering pushes at the front, and every
 * lookup is a linear walk from there. Entries are not deleted here, so each must be unregistered
 * before its owner destroys it, or the list would keep a dangling link.
 */
#include "cvar_registry.h"

#include <algorithm>

#include "vstdlib/strtools.h"

namespace simhost {

void CvarRegistry::RegisterConCommandBase(ConCommandBase *variable) {
    // Linking an entry a second time would make the list loop back on itself and its walks
    // endless, so a repeat is ignored without a warning.
    if (!variable || Contains(variable)) return;
    const char *name = variable->GetName();
    if (name && FindCommandBase(name)) {
        // The first one keeps the name; the newcomer is left out of the list, unregistered.
        if (warn_) warn_("Refused console entry \"" + std::string(name).substr(0, 128) + "\": the name is taken.");
        return;
    }
    variable->SetNext(head_);
    variable->SetRegistered(true);
    head_ = variable;
}

void CvarRegistry::UnregisterConCommandBase(ConCommandBase *variable) {
    if (!variable) return;
    ConCommandBase *prev = nullptr;
    for (ConCommandBase *cur = head_; cur; prev = cur, cur = cur->GetNext()) {
        if (cur != variable) continue;
        if (prev) prev->SetNext(cur->GetNext());
        else head_ = cur->GetNext();
        cur->SetNext(nullptr);
        cur->SetRegistered(false);
        return;
    }
}

const char *CvarRegistry::GetCommandLineValue(const char *) { return nullptr; }

ConVar *CvarRegistry::FindVar(const char *var_name) {
    if (!var_name) return nullptr;
    // Commands share the list, so they are passed over before the cast to ConVar.
    for (ConCommandBase *cur = head_; cur; cur = cur->GetNext())
        if (!cur->IsCommand() && Q_stricmp(cur->GetName(), var_name) == 0) return static_cast<ConVar *>(cur);
    return nullptr;
}

ConCommandBase *CvarRegistry::FindCommandBase(const char *name) {
    if (!name) return nullptr;
    for (ConCommandBase *cur = head_; cur; cur = cur->GetNext())
        if (Q_stricmp(cur->GetName(), name) == 0) return cur;
    return nullptr;
}

void CvarRegistry::UnlinkFlagged(int flags) {
    // Matches are collected first because unregistering clears an entry's next link, which would
    // cut short a walk still standing on it.
    std::vector<ConCommandBase *> flagged;
    for (ConCommandBase *cur = head_; cur; cur = cur->GetNext())
        if (cur->IsBitSet(flags)) flagged.push_back(cur);
    for (ConCommandBase *entry : flagged) UnregisterConCommandBase(entry);
}

bool CvarRegistry::Contains(const ConCommandBase *entry) const {
    for (const ConCommandBase *cur = head_; cur; cur = cur->GetNext())
        if (cur == entry) return true;
    return false;
}

std::vector<ConCommandBase *> CvarRegistry::Entries() const {
    std::vector<ConCommandBase *> all;
    for (ConCommandBase *cur = head_; cur; cur = cur->GetNext()) all.push_back(cur);
    return all;
}

std::vector<ConCommandBase *> CvarRegistry::Matching(const std::string &prefix) const {
    // An empty prefix compares zero characters and therefore matches every entry.
    std::vector<ConCommandBase *> found;
    for (ConCommandBase *cur = head_; cur; cur = cur->GetNext())
        if (Q_strnicmp(cur->GetName(), prefix.c_str(), (int)prefix.size()) == 0) found.push_back(cur);
    std::stable_sort(found.begin(), found.end(), [](ConCommandBase *a, ConCommandBase *b) {
        return Q_stricmp(a->GetName(), b->GetName()) < 0;
    });
    return found;
}

}  // namespace simhost
