// Between the Metamod tests and their probe plug-ins. A probe finds this through the engine
// factory while it loads, is told how to behave, reports what happens to it, and hands the
// test the ISmmAPI it was lent so the test can call it exactly as that plug-in would.
// Only plain types cross: each probe carries its own C++ runtime.
#pragma once

class ISmmAPI;
class ISmmPlugin;

#define MMPROBE_CONTROL_VERSION "MetamodProbeControl001"

enum ProbeErrorMode {
    kProbeErrorShort = 0,      // a short reason, properly terminated
    kProbeErrorFillBuffer = 1, // exactly maxlength bytes of text, no terminator
    kProbeErrorOverrun = 2,    // 200 bytes more than maxlength, ignoring the bound
    kProbeErrorNone = 3,       // no reason at all
};

struct ProbeBehaviour {
    bool loadSucceeds = true;
    int errorMode = kProbeErrorShort;  // for every refusal
    bool unloadSucceeds = true;
    bool pauseSucceeds = true;
    bool unpauseSucceeds = true;
    bool registerConsole = true;  // its variable and command through ISmmAPI::RegisterConCmdBase
    bool registerStray = false;   // one more command straight into ICvar, past Metamod
    bool addListener = true;
    bool hookTarget = false;  // a pre and a post hook on the test's target, through "ISourceHook"
};

// An object the test owns, for a probe to hook.
class ProbeTarget {
public:
    virtual int Poke(int value) = 0;

protected:
    ~ProbeTarget() {}
};

class ProbeControl {
public:
    // The behaviour for the probe of this name ("alpha", "beta", ...).
    virtual ProbeBehaviour *BehaviourOf(const char *probe) = 0;
    // One thing that happened to a probe: "Load 1 late=0", "Unload", "OnPluginUnload 2", ...
    virtual void Record(const char *probe, const char *event) = 0;
    // Called from the probe's Load before it answers.
    virtual void Lent(const char *probe, ISmmAPI *api, ISmmPlugin *plugin) = 0;
    virtual ProbeTarget *Target() = 0;
    // Called from inside the probe's pre hook, while the hooked call is on the stack.
    virtual void InHook(const char *probe) = 0;

protected:
    ~ProbeControl() {}
};
