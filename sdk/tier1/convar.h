// Console variables and commands. Each object registers itself with whoever owns the
// console (the engine), through the accessor handed to ConCommandBaseMgr::OneTimeInit.
#pragma once
#include "tier0/abi_layout.h"
#include "tier0/platform.h"

#define FCVAR_NONE 0
#define FCVAR_UNREGISTERED (1 << 0)
#define FCVAR_LAUNCHER (1 << 1)
#define FCVAR_GAMEDLL (1 << 2)
#define FCVAR_CLIENTDLL (1 << 3)
#define FCVAR_PROTECTED (1 << 5)
#define FCVAR_SPONLY (1 << 6)
#define FCVAR_ARCHIVE (1 << 7)
#define FCVAR_NOTIFY (1 << 8)
#define FCVAR_USERINFO (1 << 9)
#define FCVAR_PRINTABLEONLY (1 << 10)
#define FCVAR_UNLOGGED (1 << 11)
#define FCVAR_NEVER_AS_STRING (1 << 12)
#define FCVAR_REPLICATED (1 << 13)
#define FCVAR_CHEAT (1 << 14)
#define FCVAR_PLUGIN (1 << 18)

class ConVar;
class ConCommandBase;

typedef void (*FnChangeCallback)(ConVar *var, const char *pOldString);
typedef void (*FnCommandCallback)(void);
#define COMMAND_COMPLETION_MAXITEMS 64
#define COMMAND_COMPLETION_ITEM_LENGTH 64
typedef int (*FnCommandCompletionCallback)(const char *partial,
                                           char commands[COMMAND_COMPLETION_MAXITEMS][COMMAND_COMPLETION_ITEM_LENGTH]);

// No destructor in the table.
class IConCommandBaseAccessor {
public:
    virtual bool RegisterConCommandBase(ConCommandBase *pVar) = 0;
};

// The engine walks registered entries and reads their values through inline code of its own,
// so the fields below (not only the table) are where the engine expects them: m_pNext at 4,
// a variable's m_pParent at 24 and its values behind it.
class ConCommandBase {
    friend class ConCommandBaseMgr;
    friend struct LayoutProbe;
    friend struct LayoutFieldProbe;
public:
    ConCommandBase();
    ConCommandBase(const char *pName, const char *pHelpString = nullptr, int flags = 0);
    ABI_DESTRUCTOR_SLOT
    ABI_VIRTUAL_DTOR ~ConCommandBase();

    virtual bool IsCommand() const;
    virtual bool IsBitSet(int flag) const;
    virtual void AddFlags(int flags);
    virtual const char *GetName() const;
    virtual const char *GetHelpText() const;
    virtual bool IsRegistered() const;

    // Not in the table: the engine reads the field.
    int GetFlags() const { return m_nFlags; }
    // The owner of the console links registered entries through these.
    const ConCommandBase *GetNext() const { return m_pNext; }
    ConCommandBase *GetNext() { return m_pNext; }
    void SetNext(ConCommandBase *next) { m_pNext = next; }
    void SetRegistered(bool registered) { m_bRegistered = registered; }

protected:
    virtual void Create(const char *pName, const char *pHelpString = nullptr, int flags = 0);
    virtual void Init();

    ConCommandBase *m_pNext;
    bool m_bRegistered;
    const char *m_pszName;
    const char *m_pszHelpString;
    int m_nFlags;

    // Entries constructed before OneTimeInit wait here.
    static ConCommandBase *s_pConCommandBases;
    static IConCommandBaseAccessor *s_pAccessor;
};

class ConCommand : public ConCommandBase {
    friend struct LayoutProbe;
    friend struct LayoutFieldProbe;
public:
    ConCommand(const char *pName, FnCommandCallback callback, const char *pHelpString = nullptr,
               int flags = 0, FnCommandCompletionCallback completionFunc = nullptr);
    ABI_VIRTUAL_DTOR ~ConCommand();

    bool IsCommand() const override;
    virtual int AutoCompleteSuggest(const char *partial,
                                    char commands[COMMAND_COMPLETION_MAXITEMS][COMMAND_COMPLETION_ITEM_LENGTH]);
    virtual bool CanAutoComplete();
    // Runs the command; the arguments are read from the engine's current command.
    virtual void Dispatch();

private:
    virtual void Create(const char *pName, FnCommandCallback callback, const char *pHelpString = nullptr,
                        int flags = 0, FnCommandCompletionCallback completionFunc = nullptr);

    FnCommandCallback m_fnCommandCallback;
    FnCommandCompletionCallback m_fnCompletionCallback;
    bool m_bHasCompletionCallback;
};

class ConVar : public ConCommandBase {
    friend struct LayoutProbe;
    friend struct LayoutFieldProbe;
public:
    ConVar(const char *pName, const char *pDefaultValue, int flags = 0);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
           bool bMin, float fMin, bool bMax, float fMax);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
           FnChangeCallback callback);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
           bool bMin, float fMin, bool bMax, float fMax, FnChangeCallback callback);
    ABI_VIRTUAL_DTOR ~ConVar();

    bool IsCommand() const override;
    bool IsBitSet(int flag) const override;
    void AddFlags(int flags) override;
    const char *GetName() const override;
    const char *GetHelpText() const override;
    bool IsRegistered() const override;

    // Inline, as the engine's own copies of them are: the values live in the parent.
    float GetFloat() const { return m_pParent->m_fValue; }
    int GetInt() const { return m_pParent->m_nValue; }
    bool GetBool() const { return GetInt() != 0; }
    const char *GetString() const;

    // The Windows server's compiler groups the three overloads in reverse order.
#if defined(_WIN32)
    virtual void SetValue(int value);
    virtual void SetValue(float value);
    virtual void SetValue(const char *value);
#else
    virtual void SetValue(const char *value);
    virtual void SetValue(float value);
    virtual void SetValue(int value);
#endif
    // Back to the default value; not in the table.
    void Revert();

    bool GetMin(float &minVal) const;
    bool GetMax(float &maxVal) const;
    const char *GetDefault() const;

private:
    virtual void InternalSetValue(const char *value);
    virtual void InternalSetFloatValue(float value);
    virtual void InternalSetIntValue(int value);
    virtual bool ClampValue(float &value);
    virtual void ChangeStringValue(const char *tempVal);
    virtual void Create(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
                        bool bMin, float fMin, bool bMax, float fMax, FnChangeCallback callback);
    void Init() override;

    ConVar *m_pParent;
    const char *m_pszDefaultValue;
    char *m_pszString;
    int m_StringLength;
    float m_fValue;
    int m_nValue;
    bool m_bHasMin;
    float m_fMinVal;
    bool m_bHasMax;
    float m_fMaxVal;
    FnChangeCallback m_fnChangeCallback;
};

class ConCommandBaseMgr {
public:
    // Hands every entry constructed so far to the accessor, and every later one at construction.
    static void OneTimeInit(IConCommandBaseAccessor *pAccessor);
};

// Text to number the way the console does it: anything unreadable is 0, and values out of
// range saturate instead of overflowing.
float ConVar_ParseFloat(const char *text);
int ConVar_FloatToInt(float value);
