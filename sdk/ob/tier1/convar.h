// The console API of the Orange Box generation: commands and variables the plug-in owns, the
// argument vector the engine hands to them, and the registration through an accessor.
//
// What changed from Episode One, and why the layout looks as it does:
//  - ConCommandBase keeps its table at 0, but a variable also is an IConVar: ConVar derives from
//    both, so it carries a second table at +24 (right after ConCommandBase's fields) and every
//    field of its own moved 4 bytes on (m_pParent 28, m_fValue 44, m_nValue 48).
//  - A change callback receives the IConVar subobject (ConVar + 24), not the ConVar.
//  - Commands are dispatched with a CCommand (the engine no longer parses for the plug-in), and
//    registration goes through ConVar_Register's accessor instead of ConCommandBaseMgr.
//  - ConVar's three SetValue overloads override IConVar's, a non-primary base. GCC (Itanium)
//    gives such an overrider a slot of the primary table as well (Linux 11-13); MSVC gives it
//    none, the overloads live only in the IConVar table. mingw follows Itanium, so on Windows the
//    overloads are overridden one class down (ConVarIConVarSide), where they are not ConVar's
//    own and take no primary slot, exactly as MSVC lays ConVar out.
#pragma once
#include "ob/tier0/platform.h"

namespace ob {

#define FCVAR_NONE 0
#define FCVAR_UNREGISTERED (1 << 0)
#define FCVAR_DEVELOPMENTONLY (1 << 1)
#define FCVAR_GAMEDLL (1 << 2)
#define FCVAR_CLIENTDLL (1 << 3)
#define FCVAR_HIDDEN (1 << 4)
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
// The bit Episode One called FCVAR_PLUGIN: unused by the 2010 engine, "may be changed in
// competitive mode" in the 2025 one. Nothing of this generation sets it for a plug-in.
#define FCVAR_ALLOWED_IN_COMPETITIVE (1 << 18)

typedef int CVarDLLIdentifier_t;

class IConVar;
class ConVar;
class ConCommandBase;
class CCommand;
class CUtlString;
template <class T>
class CUtlVector;

typedef void (*FnChangeCallback_t)(IConVar *var, const char *pOldValue, float flOldValue);
typedef void (*FnCommandCallbackVoid_t)();
typedef void (*FnCommandCallback_t)(const CCommand &command);
#define COMMAND_COMPLETION_MAXITEMS 64
#define COMMAND_COMPLETION_ITEM_LENGTH 64
typedef int (*FnCommandCompletionCallback)(const char *partial,
                                           char commands[COMMAND_COMPLETION_MAXITEMS][COMMAND_COMPLETION_ITEM_LENGTH]);

// The command's arguments as the engine tokenized them: the whole line (ArgS is what follows the
// command name), a copy cut into words, and a pointer per word.
class CCommand {
public:
    enum {
        COMMAND_MAX_ARGC = 64,
        COMMAND_MAX_LENGTH = 512,
    };

    int ArgC() const { return m_nArgc; }
    const char **ArgV() const { return m_nArgc ? const_cast<const char **>(m_ppArgv) : nullptr; }
    const char *ArgS() const { return m_nArgv0Size ? &m_pArgSBuffer[m_nArgv0Size] : ""; }
    const char *GetCommandString() const { return m_nArgc ? m_pArgSBuffer : ""; }
    const char *Arg(int index) const {
        if (index < 0 || index >= m_nArgc) return "";
        return m_ppArgv[index];
    }
    const char *operator[](int index) const { return Arg(index); }
    static int MaxCommandLength() { return COMMAND_MAX_LENGTH - 1; }

    int m_nArgc;
    int m_nArgv0Size;
    char m_pArgSBuffer[COMMAND_MAX_LENGTH];
    char m_pArgvBuffer[COMMAND_MAX_LENGTH];
    const char *m_ppArgv[COMMAND_MAX_ARGC];
};

// No destructor in these three tables.
class IConCommandBaseAccessor {
public:
    virtual bool RegisterConCommandBase(ConCommandBase *pVar) = 0;

protected:
    ~IConCommandBaseAccessor() {}
};

class ICommandCallback {
public:
    virtual void CommandCallback(const CCommand &command) = 0;

protected:
    ~ICommandCallback() {}
};

class ICommandCompletionCallback {
public:
    virtual int CommandCompletionCallback(const char *pPartial, CUtlVector<CUtlString> &commands) = 0;

protected:
    ~ICommandCompletionCallback() {}
};

// What the engine and other modules see of a variable, whoever owns it.
class IConVar {
public:
#if defined(_WIN32)
    virtual void SetValue(int nValue) = 0;
    virtual void SetValue(float flValue) = 0;
    virtual void SetValue(const char *pValue) = 0;
#else
    virtual void SetValue(const char *pValue) = 0;
    virtual void SetValue(float flValue) = 0;
    virtual void SetValue(int nValue) = 0;
#endif
    virtual const char *GetName() const = 0;
    virtual bool IsFlagSet(int nFlag) const = 0;

protected:
    ~IConVar() {}
};

// The engine walks registered entries and reads their fields with inline code of its own, so the
// fields are where the engine expects them, not only the table.
class ConCommandBase {
    friend struct ObLayoutProbe;

public:
    ConCommandBase();
    ConCommandBase(const char *pName, const char *pHelpString = nullptr, int flags = 0);
    ABI_DESTRUCTOR_SLOT
    ABI_VIRTUAL_DTOR ~ConCommandBase();

    virtual bool IsCommand() const;
    virtual bool IsFlagSet(int flag) const;
    virtual void AddFlags(int flags);
    virtual const char *GetName() const;
    virtual const char *GetHelpText() const;
    virtual bool IsRegistered() const;
    virtual CVarDLLIdentifier_t GetDLLIdentifier() const;

    int GetFlags() const { return m_nFlags; }
    const ConCommandBase *GetNext() const { return m_pNext; }
    ConCommandBase *GetNext() { return m_pNext; }

protected:
    virtual void CreateBase(const char *pName, const char *pHelpString = nullptr, int flags = 0);
    virtual void Init();

    ConCommandBase *m_pNext;
    bool m_bRegistered;
    const char *m_pszName;
    const char *m_pszHelpString;
    int m_nFlags;
};

class ConCommand : public ConCommandBase {
    friend struct ObLayoutProbe;

public:
    ConCommand(const char *pName, FnCommandCallbackVoid_t callback, const char *pHelpString = nullptr, int flags = 0,
               FnCommandCompletionCallback completionFunc = nullptr);
    ConCommand(const char *pName, FnCommandCallback_t callback, const char *pHelpString = nullptr, int flags = 0,
               FnCommandCompletionCallback completionFunc = nullptr);
    ConCommand(const char *pName, ICommandCallback *pCallback, const char *pHelpString = nullptr, int flags = 0,
               ICommandCompletionCallback *pCommandCompletionCallback = nullptr);
    ABI_VIRTUAL_DTOR ~ConCommand();

    bool IsCommand() const override;
    virtual int AutoCompleteSuggest(const char *partial, CUtlVector<CUtlString> &commands);
    virtual bool CanAutoComplete();
    // Runs the command with the engine's tokenized arguments; the plug-in hooks the say command here.
    virtual void Dispatch(const CCommand &command);

private:
    // Which callback is set says which member of each union is live.
    union {
        FnCommandCallbackVoid_t m_fnCommandCallbackV1;
        FnCommandCallback_t m_fnCommandCallback;
        ICommandCallback *m_pCommandCallback;
    };
    union {
        FnCommandCompletionCallback m_fnCompletionCallback;
        ICommandCompletionCallback *m_pCommandCompletionCallback;
    };
    bool m_bHasCompletionCallback : 1;
    bool m_bUsingNewCommandCallback : 1;
    bool m_bUsingCommandCallbackInterface : 1;
};

#if defined(_WIN32)
// ConVar's IConVar side on Windows (see the top of this file): the SetValue overloads are
// overridden here, so they take no slot in ConVar's primary table. Each hands the value to the
// ConVar this subobject belongs to.
class ConVarIConVarSide : public IConVar {
public:
    void SetValue(int nValue) override;
    void SetValue(float flValue) override;
    void SetValue(const char *pValue) override;

protected:
    ~ConVarIConVarSide() {}
};
#define OB_CONVAR_ICONVAR_BASE ConVarIConVarSide
#else
#define OB_CONVAR_ICONVAR_BASE IConVar
#endif

class ConVar : public ConCommandBase, public OB_CONVAR_ICONVAR_BASE {
    friend struct ObLayoutProbe;

public:
    ConVar(const char *pName, const char *pDefaultValue, int flags = 0);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString, bool bMin, float fMin,
           bool bMax, float fMax);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
           FnChangeCallback_t callback);
    ConVar(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString, bool bMin, float fMin,
           bool bMax, float fMax, FnChangeCallback_t callback);
    ABI_VIRTUAL_DTOR ~ConVar();

    bool IsCommand() const override;
    bool IsFlagSet(int flag) const override;
    void AddFlags(int flags) override;
    const char *GetName() const override;
    const char *GetHelpText() const override;
    bool IsRegistered() const override;

#if !defined(_WIN32)
    void SetValue(const char *value) override;
    void SetValue(float value) override;
    void SetValue(int value) override;
#endif

    // Inline, as the engine's own copies are: the values live in the parent.
    float GetFloat() const { return m_pParent->m_fValue; }
    int GetInt() const { return m_pParent->m_nValue; }
    bool GetBool() const { return GetInt() != 0; }
    const char *GetString() const {
        if (m_nFlags & FCVAR_NEVER_AS_STRING) return "FCVAR_NEVER_AS_STRING";
        return m_pParent->m_pszString ? m_pParent->m_pszString : "";
    }
    // The ConVar a change callback's IConVar belongs to, when it is one of this module's.
    static ConVar *FromIConVar(IConVar *var) { return static_cast<ConVar *>(var); }

protected:
    virtual void InternalSetValue(const char *value);
    virtual void InternalSetFloatValue(float fNewValue);
    virtual void InternalSetIntValue(int nValue);
    virtual bool ClampValue(float &value);
    virtual void ChangeStringValue(const char *tempVal, float flOldValue);
    virtual void Create_Vtbl(const char *pName, const char *pDefaultValue, int flags, const char *pHelpString,
                             bool bMin, float fMin, bool bMax, float fMax, FnChangeCallback_t callback);
    virtual void InternalSetFloatValue2(float fNewValue, bool bForce);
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
    FnChangeCallback_t m_fnChangeCallback;
    // The 2025 engine's bounds in competitive mode; a variable without them leaves them clear.
    bool m_bHasCompMin;
    float m_fCompMinVal;
    bool m_bHasCompMax;
    float m_fCompMaxVal;
    bool m_bCompetitiveRestrictions;
};

// Registration: every ConCommandBase constructed so far, and every later one at construction, is
// handed to the accessor (the plug-in's forwards to ISmmAPI::RegisterConCommandBase). tier1's
// g_pCVar must hold the engine's VEngineCvar004 object first.
class ICvar;
extern ICvar *g_pCVar;
void ConVar_Register(int nCVarFlag = 0, IConCommandBaseAccessor *pAccessor = nullptr);
void ConVar_Unregister();

}  // namespace ob
