/*
 * Builds a tree of named nodes, where each node links to its first child and its next sibling.
 * Lookups and writes both go through FindKey, which can append a missing child. Each node owns
 * private copies of its name and value, and deleting a node frees everything beneath it.
 */
#include "tier1/KeyValues.h"

#include <cstring>

#include "vstdlib/strtools.h"

namespace {
char *CopyOf(const char *text) {
    if (!text) text = "";
    size_t length = std::strlen(text);
    char *copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}
}  // namespace

KeyValues::KeyValues(const char *name) : m_sName(CopyOf(name)), m_sValue(nullptr), m_pPeer(nullptr), m_pSub(nullptr) {}

KeyValues::~KeyValues() {
    KeyValues *sub = m_pSub;
    while (sub) {
        // The sibling link is read before the delete, because the child's memory is gone
        // afterwards.
        KeyValues *next = sub->m_pPeer;
        sub->m_pPeer = nullptr;
        delete sub;
        sub = next;
    }
    delete[] m_sName;
    delete[] m_sValue;
}

KeyValues *KeyValues::FindKey(const char *keyName, bool create) {
    // A null or empty name means this node itself, so SetString(nullptr, v) sets its own value.
    if (!keyName || !keyName[0]) return this;
    KeyValues *last = nullptr;
    for (KeyValues *sub = m_pSub; sub; sub = sub->m_pPeer) {
        if (Q_stricmp(sub->m_sName, keyName) == 0) return sub;
        last = sub;
    }
    if (!create) return nullptr;
    KeyValues *added = new KeyValues(keyName);
    if (last)
        last->m_pPeer = added;
    else
        m_pSub = added;
    return added;
}

const char *KeyValues::GetString(const char *keyName, const char *defaultValue) {
    KeyValues *key = FindKey(keyName, false);
    if (!key || !key->m_sValue) return defaultValue;
    return key->m_sValue;
}

void KeyValues::SetString(const char *keyName, const char *value) {
    KeyValues *key = FindKey(keyName, true);
    if (!key) return;
    delete[] key->m_sValue;
    key->m_sValue = CopyOf(value);
}
