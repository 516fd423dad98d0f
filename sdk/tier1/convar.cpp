/*
 * Builds console entries, gets them to the console's owner and keeps each variable's text, float
 * and integer values in step. Constructors fill their own fields and then call
 * ConCommandBase::Create, which queues the entry on a static list; once an accessor is known, Init
 * registers it directly instead. Public setters forward to the parent variable, where the Internal
 * functions clamp the value, store both numbers and finish in ChangeStringValue, which swaps the
 * text and runs the change callback. Nothing here takes a lock, so the list and the values rely on
 * the caller for any synchronization.
 */
#include "tier1/convar.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>

// Constant initialization sets both statics before any constructor of a global entry runs, so such
// entries can be pushed here whatever the order of their source files.
ConCommandBase *ConCommandBase::s_pConCommandBases = nullptr;
IConCommandBaseAccessor *ConCommandBase::s_pAccessor = nullptr;

float ConVar_ParseFloat(const char *text) {
    if (!text) return 0.0f;
    char *end = nullptr;
    // Parsed as double so that the range can be tested before narrowing. Trailing text is ignored:
    // "12abc" gives 12, "abc" gives 0 and "1e999" gives FLT_MAX.
    double d = std::strtod(text, &end);
    if (end == text || std::isnan(d)) return 0.0f;
    if (d > FLT_MAX) return FLT_MAX;
    if (d < -FLT_MAX) return -FLT_MAX;
    return (float)d;
}

int ConVar_FloatToInt(float value) {
    if (std::isnan(value)) return 0;
    // As a float this constant rounds up to 2147483648, so the test catches each value that would
    // not fit; converting one of those to int is undefined. Values in range are cut toward zero:
    // -1.9 becomes -1.
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return (int)value;
}

// Leaves the entry unlinked. Derived constructors start from this one, so that nothing is
// registered before their own fields are filled.
ConCommandBase::ConCommandBase()
    : m_pNext(nullptr), m_bRegistered(false), m_pszName(nullptr), m_pszHelpString(nullptr), m_nFlags(0) {}

ConCommandBase::ConCommandBase(const char *pName, const char *pHelpString, int flags)
    : ConCommandBase() {
    Create(pName, pHelpString, flags);
}

// Does not unlink the entry, so an entry must outlive any list that still points to it.
ConCommandBase::~ConCommandBase() {}

void ConCommandBase::Create(const char *pName, const char *pHelpString, int flags) {
    m_bRegistered = false;
    // Only the pointers are kept, so the name and help text must live as long as the entry. Null
    // becomes an empty string, which spares readers a null check.
    m_pszName = pName ? pName : "";
    m_pszHelpString = pHelpString ? pHelpString : "";
    m_nFlags = flags;
    if (!(m_nFlags & FCVAR_UNREGISTERED)) {
        m_pNext = s_pConCommandBases;
        s_pConCommandBases = this;
    } else {
        m_pNext = nullptr;
    }
    Init();
}

void ConCommandBase::Init() {
    // Create has just pushed this entry at the head, so comparing with the head is enough to take
    // it off the list again.
    if (s_pAccessor) {
        // Late construction: register at once instead of waiting in the static list.
        if (s_pConCommandBases == this) s_pConCommandBases = m_pNext;
        m_pNext = nullptr;
        s_pAccessor->RegisterConCommandBase(this);
    }
}

bool ConCommandBase::IsCommand() const { return true; }
bool ConCommandBase::IsBitSet(int flag) const { return (m_nFlags & flag) != 0; }
void ConCommandBase::AddFlags(int flags) { m_nFlags |= flags; }
const char *ConCommandBase::GetName() const { return m_pszName; }
const char *ConCommandBase::GetHelpText() const { return m_pszHelpString; }
bool ConCommandBase::IsRegistered() const { return m_bRegistered; }

void ConCommandBaseMgr::OneTimeInit(IConCommandBaseAccessor *pAccessor) {
    ConCommandBase *cur = ConCommandBase::s_pConCommandBases;
    ConCommandBase::s_pConCommandBases = nullptr;
    while (cur) {
        // Read the link first: it is cleared below, and the accessor may reuse it through SetNext.
        // Entries arrive newest first, because Create pushes at the head.
        ConCommandBase *next = cur->m_pNext;
        cur->m_pNext = nullptr;
        if (pAccessor) pAccessor->RegisterConCommandBase(cur);
        cur = next;
    }
    ConCommandBase::s_pAccessor = pAccessor;
}

// ---- ConCommand ----

ConCommand::ConCommand(const char *pName, FnCommandCallback callback, const char *pHelpString, int flags,
                       FnCommandCompletionCallback completionFunc) {
    Create(pName, callback, pHelpString, flags, completionFunc);
}

void ConCommand::Create(const char *pName, FnCommandCallback callback, const char *pHelpString, int flags,
                        FnCommandCompletionCallback completionFunc) {
    m_fnCommandCallback = callback;
    m_fnCompletionCallback = completionFunc;
    m_bHasCompletionCallback = completionFunc != nullptr;
    // Must come last: it can register the command at once, and the accessor should find the
    // callbacks already in place.
    ConCommandBase::Create(pName, pHelpString, flags);
}

ConCommand::~ConCommand() {}
bool ConCommand::IsCommand() const { return true; }

int ConCommand::AutoCompleteSuggest(const char *partial,
                                    char commands[COMMAND_COMPLETION_MAXITEMS][COMMAND_COMPLETION_ITEM_LENGTH]) {
    return m_bHasCompletionCallback && m_fnCompletionCallback ? m_fnCompletionCallback(partial, commands) : 0;
}

bool ConCommand::CanAutoComplete() { return m_bHasCompletionCallback; }

void ConCommand::Dispatch() {
    if (m_fnCommandCallback) m_fnCommandCallback();
}

// ---- ConVar ----

ConVar::ConVar(const char *pName, const char *pDefaultValue, int flags) {
    // All five constructors end in the same Create. The zero limits passed here have no effect
    // while their flags are false.
    Create(pName, pDefaultValue, flags, nullptr, false, 0, false, 0, nullptr);
}
ConVar::ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString) {
    Create(pName, pDefaultValue, flags, pHelpString, false, 0, false, 0, nullptr);
}
ConVar::ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString, bool bMin,
               float fMin, bool bMax, float fMax) {
    Create(pName, pDefaultValue, flags, pHelpString, bMin, fMin, bMax, fMax, nullptr);
}
ConVar::ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
               FnChangeCallback callback) {
    Create(pName, pDefaultValue, flags, pHelpString, false, 0, false, 0, callback);
}
ConVar::ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString, bool bMin,
               float fMin, bool bMax, float fMax, FnChangeCallback callback) {
    Create(pName, pDefaultValue, flags, pHelpString, bMin, fMin, bMax, fMax, callback);
}

// Frees the current text, which is the variable's own copy; the default string belongs to the
// caller.
ConVar::~ConVar() { delete[] m_pszString; }

void ConVar::Create(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString, bool bMin,
                    float fMin, bool bMax, float fMax, FnChangeCallback callback) {
    // Needed before registration, since the getters for name, flags and values go through
    // m_pParent.
    m_pParent = this;
    m_pszDefaultValue = pDefaultValue ? pDefaultValue : "";
    // Counts the terminator, so "abc" needs 4. The default is copied because the current text gets
    // replaced and deleted, while the default must remain for Revert. The callback does not run
    // for this first value.
    m_StringLength = (int)std::strlen(m_pszDefaultValue) + 1;
    m_pszString = new char[m_StringLength];
    std::memcpy(m_pszString, m_pszDefaultValue, m_StringLength);
    m_bHasMin = bMin;
    m_fMinVal = fMin;
    m_bHasMax = bMax;
    m_fMaxVal = fMax;
    m_fnChangeCallback = callback;
    m_fValue = ConVar_ParseFloat(m_pszString);
    m_nValue = ConVar_FloatToInt(m_fValue);
    ConCommandBase::Create(pName, pHelpString, flags);
}

void ConVar::Init() { ConCommandBase::Init(); }
bool ConVar::IsCommand() const { return false; }
bool ConVar::IsBitSet(int flag) const { return (m_pParent->m_nFlags & flag) != 0; }
void ConVar::AddFlags(int flags) { m_pParent->m_nFlags |= flags; }
const char *ConVar::GetName() const { return m_pParent->m_pszName; }
const char *ConVar::GetHelpText() const { return m_pParent->m_pszHelpString; }
bool ConVar::IsRegistered() const { return m_pParent->m_bRegistered; }
const char *ConVar::GetString() const { return m_pParent->m_pszString ? m_pParent->m_pszString : ""; }
const char *ConVar::GetDefault() const { return m_pParent->m_pszDefaultValue; }

// The stored limit is written out even when it is not in force; only the return value tells
// whether it applies.
bool ConVar::GetMin(float &minVal) const {
    minVal = m_pParent->m_fMinVal;
    return m_pParent->m_bHasMin;
}
bool ConVar::GetMax(float &maxVal) const {
    maxVal = m_pParent->m_fMaxVal;
    return m_pParent->m_bHasMax;
}

// Returns true only when it changed the value, which tells callers that the text they hold no
// longer matches. Limits are inclusive: with a range of 0 to 10, -3 becomes 0 and 10 passes
// untouched.
bool ConVar::ClampValue(float &value) {
    if (m_bHasMin && value < m_fMinVal) { value = m_fMinVal; return true; }
    if (m_bHasMax && value > m_fMaxVal) { value = m_fMaxVal; return true; }
    return false;
}

void ConVar::ChangeStringValue(const char *tempVal) {
    const char *newVal = tempVal ? tempVal : "";
    // The callback wants the old text; keep it alive until after the call.
    char *oldString = m_pszString;
    int len = (int)std::strlen(newVal) + 1;
    m_pszString = new char[len];
    m_StringLength = len;
    // Copy before the old buffer is deleted: tempVal may point into it, as when a variable is set
    // from its own GetString.
    std::memcpy(m_pszString, newVal, len);
    // Compares text, not numbers, so going from "1" to "1.0" counts as a change. Both numeric
    // values are already updated when the callback runs. The old text is freed right afterwards,
    // so a callback that wants to keep it must copy it.
    if (m_fnChangeCallback && std::strcmp(oldString ? oldString : "", m_pszString) != 0)
        m_fnChangeCallback(this, oldString ? oldString : "");
    delete[] oldString;
}

void ConVar::InternalSetValue(const char *value) {
    const char *text = value ? value : "";
    float fNew = ConVar_ParseFloat(text);
    // Declared outside the branch because text may point to it until ChangeStringValue has made
    // its copy.
    char clamped[64];
    // Text within the limits is stored as typed, so "007" stays "007" with value 7. With a maximum
    // of 10, "25" is stored as "10.000000".
    if (ClampValue(fNew)) {
        std::snprintf(clamped, sizeof(clamped), "%f", fNew);
        text = clamped;
    }
    m_fValue = fNew;
    m_nValue = ConVar_FloatToInt(fNew);
    // With this flag the text stays as it was and the callback does not run, since only
    // ChangeStringValue calls it.
    if (!(m_nFlags & FCVAR_NEVER_AS_STRING)) ChangeStringValue(text);
}

void ConVar::InternalSetFloatValue(float value) {
    // NaN fails every comparison, so it would slip through both the equality test and the clamp.
    if (std::isnan(value)) value = 0.0f;
    if (value == m_fValue) return;
    ClampValue(value);
    m_fValue = value;
    m_nValue = ConVar_FloatToInt(value);
    if (!(m_nFlags & FCVAR_NEVER_AS_STRING)) {
        char temp[64];
        std::snprintf(temp, sizeof(temp), "%f", value);
        ChangeStringValue(temp);
    }
}

void ConVar::InternalSetIntValue(int value) {
    if (value == m_nValue) return;
    float f = (float)value;
    // The integer is recomputed only after a clamp, because a float cannot hold every int:
    // 16777217 is stored as 16777216 in m_fValue but stays exact in m_nValue and in the text.
    if (ClampValue(f)) value = ConVar_FloatToInt(f);
    m_fValue = f;
    m_nValue = value;
    if (!(m_nFlags & FCVAR_NEVER_AS_STRING)) {
        char temp[32];
        std::snprintf(temp, sizeof(temp), "%d", value);
        ChangeStringValue(temp);
    }
}

void ConVar::SetValue(const char *value) { m_pParent->InternalSetValue(value); }
void ConVar::SetValue(float value) { m_pParent->InternalSetFloatValue(value); }
void ConVar::SetValue(int value) { m_pParent->InternalSetIntValue(value); }
// Takes the same path as any text change, so limits and the callback apply here too.
void ConVar::Revert() { m_pParent->InternalSetValue(m_pParent->m_pszDefaultValue); }
