#include "metamod_fixture.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace mmtest {

namespace {

// The factories are plain function pointers and carry no object, so this is how they find the
// running test's services. Null between tests, when the cvar interface is refused.
FakeServices *g_active = nullptr;

void *EngineFactoryFn(const char *name, int *code) {
    void *answer = nullptr;
    if (name && std::strcmp(name, MMPROBE_CONTROL_VERSION) == 0) {
        // The casts to the interface type matter: the caller turns the void pointer straight back
        // into that interface, and with several base classes its address can differ from that of
        // the whole object.
        answer = static_cast<ProbeControl *>(&ProbeRecorder::Instance());
    } else if (name && g_active && std::strcmp(name, VENGINE_CVAR_INTERFACE_VERSION) == 0) {
        answer = static_cast<ICvarV02 *>(&g_active->cvar);
    }
    if (code) *code = answer ? IFACE_OK : IFACE_FAILED;
    return answer;
}

void *ServerFactoryFn(const char *, int *code) {
    // Offers no interface at all, whatever the name; callers may pass a null code.
    if (code) *code = IFACE_FAILED;
    return nullptr;
}

void *RawServerFactoryFn(const char *, int *code) {
    if (code) *code = IFACE_FAILED;
    return nullptr;
}

int ProcessId() {
#if defined(_WIN32)
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

}  // namespace

std::string Suffix() {
#if defined(_WIN32)
    return ".dll";
#else
    return "_i486.so";
#endif
}

bool LibraryIsLoaded(const std::string &path) {
#if defined(_WIN32)
    std::string native = path;
    for (char &c : native) {
        // GetModuleHandle needs backslashes in a path, while the tests build theirs with '/'.
        if (c == '/') c = '\\';
    }
    return GetModuleHandleA(native.c_str()) != nullptr;
#else
    // RTLD_NOLOAD gives a handle only if the library is already mapped, but that handle counts as
    // a reference. Without the dlclose below, the check itself would keep the library in memory.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
#endif
}

// ---- ProbeRecorder

ProbeRecorder &ProbeRecorder::Instance() {
    // Never destroyed: a probe whose library outlives a test may still report into it.
    static ProbeRecorder *recorder = new ProbeRecorder();
    return *recorder;
}

// Also invalidates references obtained from Behaviour, so a test must fetch them after SetUp.
void ProbeRecorder::Reset() {
    behaviours_.clear();
    all_.clear();
    apis_.clear();
    plugins_.clear();
    target = nullptr;
    inHook = nullptr;
}

// Creates a default entry on first use, so a probe no test has configured still gets an answer.
// The address holds until Reset.
ProbeBehaviour *ProbeRecorder::BehaviourOf(const char *probe) { return &behaviours_[probe ? probe : ""]; }

void ProbeRecorder::Record(const char *probe, const char *event) {
    all_.push_back(std::string(probe ? probe : "?") + ": " + (event ? event : ""));
}

// Stores borrowed pointers; a later load under the same name replaces them.
void ProbeRecorder::Lent(const char *probe, ISmmAPI *api, ISmmPlugin *plugin) {
    apis_[probe] = api;
    plugins_[probe] = plugin;
}

std::vector<std::string> ProbeRecorder::Events(const std::string &probe) const {
    std::vector<std::string> events;
    // The separator is part of the prefix, so asking for "alpha" cannot pick up events of a probe
    // named "alpha2".
    std::string prefix = probe + ": ";
    for (const std::string &e : all_) {
        if (e.compare(0, prefix.size(), prefix) == 0) events.push_back(e.substr(prefix.size()));
    }
    return events;
}

bool ProbeRecorder::Saw(const std::string &probe, const std::string &event) const {
    for (const std::string &e : Events(probe)) {
        if (e == event) return true;
    }
    return false;
}

ISmmAPI *ProbeRecorder::Api(const std::string &probe) const {
    auto it = apis_.find(probe);
    return it == apis_.end() ? nullptr : it->second;
}

ISmmPlugin *ProbeRecorder::Plugin(const std::string &probe) const {
    auto it = plugins_.find(probe);
    return it == plugins_.end() ? nullptr : it->second;
}

// ---- FakeCvar

void FakeCvar::RegisterConCommandBase(ConCommandBase *variable) {
    // Linking an entry a second time would overwrite its next pointer and could close the list
    // into a loop.
    if (!variable || variable->IsRegistered()) return;
    variable->SetNext(head_);
    variable->SetRegistered(true);
    head_ = variable;
}

void FakeCvar::UnregisterConCommandBase(ConCommandBase *variable) {
    ConCommandBase *previous = nullptr;
    for (ConCommandBase *entry = head_; entry; previous = entry, entry = entry->GetNext()) {
        if (entry != variable) continue;
        if (previous) {
            previous->SetNext(entry->GetNext());
        } else {
            head_ = entry->GetNext();
        }
        // Clearing the flag lets the same object be registered again, for instance when its
        // library is reloaded.
        entry->SetNext(nullptr);
        entry->SetRegistered(false);
        return;
    }
}

ConCommandBase *FakeCvar::FindCommandBase(const char *name) {
    for (ConCommandBase *entry = head_; entry; entry = entry->GetNext()) {
        if (name && std::strcmp(entry->GetName(), name) == 0) return entry;
    }
    return nullptr;
}

ConVar *FakeCvar::FindVar(const char *name) {
    ConCommandBase *entry = FindCommandBase(name);
    // Commands share the list, so the type is checked before the downcast.
    return (entry && !entry->IsCommand()) ? static_cast<ConVar *>(entry) : nullptr;
}

std::vector<std::string> FakeCvar::Names() const {
    std::vector<std::string> names;
    for (ConCommandBase *entry = head_; entry; entry = entry->GetNext()) names.push_back(entry->GetName());
    return names;
}

// ---- FakeServices

CreateInterfaceFn FakeServices::EngineFactory() { return &EngineFactoryFn; }
CreateInterfaceFn FakeServices::ServerFactory() { return &ServerFactoryFn; }
CreateInterfaceFn FakeServices::RawServerFactory() { return &RawServerFactoryFn; }

void FakeServices::RegisterServerCommand(const std::string &name, const std::string &, CommandFn fn) {
    commands[name] = std::move(fn);
}

std::string FakeServices::Run(const std::string &line) {
    std::vector<std::string> args;
    std::istringstream words(line);
    for (std::string word; words >> word;) args.push_back(word);
    std::string before = console;
    // args[0] is the command name itself. An unknown name or an empty line prints nothing and
    // yields "".
    if (!args.empty() && commands.count(args[0])) commands[args[0]](args);
    return console.substr(before.size());
}

std::string FakeServices::TakeConsole() {
    std::string text = std::move(console);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    console.clear();
    return text;
}

// ---- MetamodTest

void MetamodTest::SetUp() {
    probes.Reset();
    g_active = &services;
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char &c : name) {
        // Parameterized tests have slashes in their names: "Cases/VdfTest.Reads/0" becomes
        // "Cases_VdfTest.Reads_0", one folder instead of three.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
    }
    // The process id keeps test runs going on at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("crimzor-mm-" + std::to_string(ProcessId())) / name / "cstrike";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    services.gameDir = dir.string();
}

void MetamodTest::TearDown() {
    // Must come first: the Metamod refers to services and hooks, and Windows will not delete a
    // library file that is still mapped.
    metamod.reset();
    g_active = nullptr;
    std::error_code ec;
    fs::remove_all(fs::path(services.gameDir).parent_path(), ec);
}

std::string MetamodTest::InstallProbe(const std::string &probe, const std::string &relative) {
    fs::path from = fs::path(MMPROBE_DIR) / (probe + Suffix());
    fs::path to = fs::path(services.gameDir) / (relative + Suffix());
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // Joined with '/' by hand, because tests compare it as text and fs::path would put backslashes
    // in on Windows.
    return services.gameDir + "/" + relative + Suffix();
}

void MetamodTest::WriteGameFile(const std::string &relative, const std::string &text) {
    fs::path to = fs::path(services.gameDir) / relative;
    fs::create_directories(to.parent_path());
    // Binary mode keeps line endings exactly as the test wrote them.
    std::ofstream out(to, std::ios::binary);
    out << text;
}

void MetamodTest::Start() { metamod = std::make_unique<simhost::Metamod>(services, hooks); }

int MetamodTest::LoadProbe(const std::string &probe) {
    std::string relative = "addons/" + probe + "/bin/" + probe;
    InstallProbe(probe, relative);
    // Reuses a running Metamod, so a second probe lands beside the first.
    if (!metamod) Start();
    std::string error;
    int id = metamod->LoadPlugin(relative, &error);
    // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value.
    EXPECT_GT(id, 0) << error;
    return id;
}

}  // namespace mmtest
