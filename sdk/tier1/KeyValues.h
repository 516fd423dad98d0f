// A key-values block: a named node with string values and sub-keys kept in the order they
// were first set. Only what a viewport panel's data needs: set and read strings, walk the keys.
#pragma once

class KeyValues {
public:
    explicit KeyValues(const char *name);
    ~KeyValues();
    KeyValues(const KeyValues &) = delete;
    KeyValues &operator=(const KeyValues &) = delete;

    const char *GetName() const { return m_sName; }
    // The sub-key's string, or defaultValue when the key is missing or holds no string.
    const char *GetString(const char *keyName = nullptr, const char *defaultValue = "");
    // Sets an existing sub-key again in place; a new one goes at the end of the list.
    void SetString(const char *keyName, const char *value);

    KeyValues *FindKey(const char *keyName, bool create = false);
    KeyValues *GetFirstSubKey() { return m_pSub; }
    KeyValues *GetNextKey() { return m_pPeer; }

    // The SDK's way to free a block and everything under it.
    void deleteThis() { delete this; }

private:
    char *m_sName;
    char *m_sValue;  // null: no string value
    KeyValues *m_pPeer;
    KeyValues *m_pSub;
};
