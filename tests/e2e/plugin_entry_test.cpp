// The plug-in's entry points as Metamod:Source reaches them: the one export, the interface
// query, the error buffer, the say command, and a load while a map runs.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "null_interfaces.h"
#include "engine/engine_command.h"
#include "metamod/IMetamodListener.h"
#include "metamod/ISmmAPI.h"
#include "metamod/ISmmPlugin.h"
#include "public/igameevents.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using crimzor_test::CountHooks;
using crimzor_test::CrimzorId;
using crimzor_test::FindHook;
using crimzor_test::HooksOf;
using crimzor_test::MetaLoadCommand;
using simtest::CountLines;
using simtest::HasLine;

namespace {

// The plug-in binary opened the way Metamod:Source opens it, for calls no server makes.
class PluginLibrary {
public:
    // If the library cannot be opened or lacks the export, nothing is thrown or reported: entry_
    // just stays null, so Entry() is what tells a test whether it may call.
    PluginLibrary() {
        std::string path = simtest::HostPath(simtest::PluginPath());
#if defined(_WIN32)
        handle_ = LoadLibraryA(path.c_str());
        if (handle_) entry_ = (PluginCreateInterfaceFn)(void *)GetProcAddress((HMODULE)handle_, "CreateInterface");
#else
        // RTLD_NOW resolves every symbol during dlopen, so a missing one fails the open here and
        // not at some later call into the plug-in.
        handle_ = dlopen(path.c_str(), RTLD_NOW);
        if (handle_) entry_ = (PluginCreateInterfaceFn)dlsym(handle_, "CreateInterface");
#endif
    }
    // What Entry() hands out has its code in this library and must not be used past this point.
    // The tests declare the library first, so it is destroyed last, after the api object.
    ~PluginLibrary() {
#if defined(_WIN32)
        if (handle_) FreeLibrary((HMODULE)handle_);
#else
        if (handle_) dlclose(handle_);
#endif
    }
    PluginCreateInterfaceFn Entry() const { return entry_; }

private:
    void *handle_ = nullptr;
    PluginCreateInterfaceFn entry_ = nullptr;
};

void *NoInterface(const char *, int *code) {
    if (code) *code = IFACE_FAILED;
    return nullptr;
}

// Just enough of Metamod:Source for a load that fails at its first interface.
class BareApi : public simtest::NullSmmApi {
public:
    CreateInterfaceFn engineFactory(bool) override { return NoInterface; }
    CreateInterfaceFn serverFactory(bool) override { return NoInterface; }
    void *MetaFactory(const char *iface, int *ret, PluginId *) override {
        // Any non-null answer will do: the load stops before a hook is placed.
        return std::strcmp(iface, MMIFACE_SOURCEHOOK) == 0 ? (void *)this : nullptr;
    }
};

// A Metamod:Source that offers no SourceHook, and counts what the plug-in asks after it.
class NoSourceHookApi : public simtest::NullSmmApi {
public:
    CreateInterfaceFn engineFactory(bool) override {
        ++laterCalls;
        return NoInterface;
    }
    CreateInterfaceFn serverFactory(bool) override {
        ++laterCalls;
        return NoInterface;
    }
    void *MetaFactory(const char *iface, int *ret, PluginId *) override {
        asked.push_back(iface ? iface : "");
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    std::vector<std::string> asked;
    // Counts requests for either factory together, so a single zero shows that neither was
    // fetched. Calls to MetaFactory are kept apart, by name and in order, in asked.
    int laterCalls = 0;
};

}  // namespace

TEST(PluginEntry, WithoutSourceHookTheLoadStopsFirstAndSaysSo) {
    PluginLibrary library;
    auto *plugin = static_cast<ISmmPlugin *>(library.Entry()("ISmmPlugin", nullptr));
    ASSERT_NE(plugin, nullptr);
    NoSourceHookApi api;
    char error[256];
    // The fill has no terminator in it, so the message and its closing zero can only come from
    // Load.
    std::memset(error, '#', sizeof(error));
    EXPECT_FALSE(plugin->Load(1, &api, error, sizeof(error), false));
    EXPECT_STREQ(error, "Could not find interface ISourceHook");
    // Comparing the whole vector checks the count as well: ISourceHook is asked for once, with no
    // second name and no retry.
    EXPECT_EQ(api.asked, std::vector<std::string>{"ISourceHook"});
    EXPECT_EQ(api.laterCalls, 0) << "nothing else is asked for once SourceHook is missing";
}

TEST(PluginEntry, CreateInterfaceAnswersOnlyTheExactName) {
    PluginLibrary library;
    ASSERT_NE(library.Entry(), nullptr);
    int code = 12345;
    auto *plugin = static_cast<ISmmPlugin *>(library.Entry()("ISmmPlugin", &code));
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(code, 12345) << "the code is not written";
    EXPECT_STREQ(plugin->GetName(), "Crimzor");
    EXPECT_STREQ(plugin->GetVersion(), "3.2.4");
    EXPECT_STREQ(plugin->GetLogTag(), "VRAX");
    EXPECT_STREQ(plugin->GetLicense(), "none");
    EXPECT_EQ(plugin->GetApiVersion(), 8);
    // Each name is a near miss: one character too many, the wrong case, a proper prefix, nothing
    // at all. A comparison by prefix or without regard to case would let one of them through.
    for (const char *other : {"ISmmPlugin2", "ismmplugin", "ISmm", ""}) EXPECT_EQ(library.Entry()(other, &code), nullptr) << other;
    EXPECT_EQ(library.Entry()(nullptr, nullptr), nullptr);
}

TEST(PluginEntry, ErrorBufferShorterThanTheMessageStaysTerminated) {
    PluginLibrary library;
    auto *plugin = static_cast<ISmmPlugin *>(library.Entry()("ISmmPlugin", nullptr));
    ASSERT_NE(plugin, nullptr);
    BareApi api;
    char buffer[32];
    std::memset(buffer, '#', sizeof(buffer));
    // Load is told of 8 bytes although the buffer has 32. "Could n" is 7 characters and the
    // terminator the eighth, so bytes 8 to 31 must still hold the fill.
    EXPECT_FALSE(plugin->Load(1, &api, buffer, 8, false));
    EXPECT_STREQ(buffer, "Could n");
    for (size_t i = 8; i < sizeof(buffer); ++i) EXPECT_EQ(buffer[i], '#') << "byte " << i << " overrun";

    char full[256];
    // The same object is loaded again after its failure, so a failed Load must leave it fit for
    // another try. With room enough the message comes out whole.
    EXPECT_FALSE(plugin->Load(1, &api, full, sizeof(full), false));
    EXPECT_STREQ(full, "Could not find interface ServerGameDLL003");
}

// SetUp only chooses the map. Each test calls StartServer() itself, after it has set layout and
// options, because the server is built from them.
class PluginInServer : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }
    // A console command the test links into the engine's list behind the newest entry. It is
    // taken out again and freed however the test ends (a failed ASSERT included), the object
    // only once the server is down, so no later test meets an entry that points at nothing.
    void LinkCommand(const char *name, const char *help) {
        ConCommandBase *head = Server().Registry().GetCommands();
        ASSERT_NE(head, nullptr);
        added_.push_back(std::make_unique<simhost::FunctionCommand>(Server().ConsoleRunner(), name, help,
                                                                    [](const simhost::CommandArgs &) {}));
        // The new entry takes over the rest of the list before the head points to it. The other
        // way round it would be linked to itself and a walk would never end.
        added_.back()->SetNext(head->GetNext());
        head->SetNext(added_.back().get());
    }
    void TearDown() override {
        for (auto &command : added_) Server().Registry().UnregisterConCommandBase(command.get());
        simtest::ServerFixture::TearDown();
        added_.clear();
    }

private:
    std::vector<std::unique_ptr<simhost::FunctionCommand>> added_;
};

TEST_F(PluginInServer, AnswersTheSamplePluginQuery) {
    StartServer();
    ISmmAPI *api = Server().MetamodHost()->Api();
    int ret = -1;
    EXPECT_NE(api->MetaFactory("SamplePlugin", &ret, nullptr), nullptr);
    EXPECT_EQ(ret, IFACE_OK);
    EXPECT_NE(api->MetaFactory("SamplePlugin", nullptr, nullptr), nullptr);
    // Preset again, so that the code checked next is written by this query and not left over from
    // the first.
    ret = -1;
    EXPECT_EQ(api->MetaFactory("SamplePluginX", &ret, nullptr), nullptr);
    EXPECT_EQ(ret, IFACE_FAILED);
}

// Metamod:Source asks each listener itself, with its own code preset; so does this test, with a
// code no answer has.
TEST_F(PluginInServer, ItsListenerWritesTheCodeOfEveryAnswer) {
    StartServer();
    simhost::Metamod::PluginObjects objects;
    ASSERT_TRUE(Server().MetamodHost()->Objects(CrimzorId(Server()), &objects));
    ASSERT_NE(objects.plugin, nullptr);
    constexpr int kUntouched = 0x5EED;

    IMetamodListener *answering = nullptr;
    for (IMetamodListener *listener : objects.listeners) {
        int ret = kUntouched;
        if (!listener->OnMetamodQuery("SamplePlugin", &ret)) continue;
        // The first listener to answer finds answering still null; a second would find it set and
        // fail here.
        EXPECT_EQ(answering, nullptr) << "one listener answers";
        answering = listener;
    }
    ASSERT_NE(answering, nullptr);

    const struct {
        const char *iface;
        bool found;
    } cases[] = {{"SamplePlugin", true}, {"SamplePluginX", false}, {"sampleplugin", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iface);
        int ret = kUntouched;
        void *answer = answering->OnMetamodQuery(c.iface, &ret);
        EXPECT_EQ(answer, c.found ? static_cast<void *>(objects.plugin) : nullptr);
        // A miss writes a code too: IFACE_FAILED replaces kUntouched, so a listener that left ret
        // alone would fail in either case.
        EXPECT_EQ(ret, c.found ? IFACE_OK : IFACE_FAILED);
        EXPECT_EQ(answering->OnMetamodQuery(c.iface, nullptr), answer) << "no code to write";
    }
}

TEST_F(PluginInServer, WithTwoSayCommandsTheLaterOneInTheListIsHooked) {
    // With no loader file the server comes up without the plug-in, so the command list can be
    // changed before the load looks for "say".
    layout.withLoaderFile = false;
    StartServer();
    // The engine refuses a taken name, so a second "say" only gets into the list linked by
    // hand, as another module could do.
    LinkCommand("SAY", "another say");

    Run(MetaLoadCommand());
    EXPECT_EQ(CountLines(ConsoleLines(), "[VRAX] Found Say command."), 2);
    ConCommandBase *lastInWalk = nullptr;
    // The expected instance is worked out from a walk of the same list, since the place of the
    // engine's own "say" in it is not known beforehand. The last match wins.
    for (ConCommandBase *e = Server().Registry().GetCommands(); e; e = e->GetNext())
        if (e->IsCommand() && (std::strcmp(e->GetName(), "say") == 0 || std::strcmp(e->GetName(), "SAY") == 0))
            lastInWalk = e;
    auto hooks = HooksOf(Server().ListHooks(), CrimzorId(Server()));
    // Both commands were announced, yet just one of them may carry the hook.
    ASSERT_EQ(CountHooks(hooks, "ConCommand::Dispatch"), 1);
    EXPECT_EQ(FindHook(hooks, "ConCommand::Dispatch")->instance, (void *)lastInWalk);

    // The unload comes first because the hook may sit on the command that TearDown unlinks and
    // frees.
    Run("meta unload " + std::to_string(CrimzorId(Server())));
}

TEST_F(PluginInServer, WithoutASayCommandNothingIsHookedAndTheLoadSucceeds) {
    layout.withLoaderFile = false;
    StartServer();
    ConCommandBase *say = Server().Registry().FindCommandBase("say");
    ASSERT_NE(say, nullptr);
    Server().Registry().UnregisterConCommandBase(say);
    Run(MetaLoadCommand());
    EXPECT_TRUE(HasLine(ConsoleLines(), "Successfully Loaded."));
    EXPECT_FALSE(HasLine(ConsoleLines(), "Found Say command."));
    EXPECT_EQ(CountHooks(HooksOf(Server().ListHooks(), CrimzorId(Server())), "ConCommand::Dispatch"), 0);
    Run("meta unload " + std::to_string(CrimzorId(Server())));
    // The engine's own command is put back once the plug-in is gone, so the server shuts down with
    // the command it started with.
    Server().Registry().RegisterConCommandBase(say);
}

TEST_F(PluginInServer, LateLoadStartsTheLevelAtOnce) {
    layout.withLoaderFile = false;
    options.maxClients = 64;
    // The file has to be there before the load. 9 differs from the default of 5, so reading it
    // back proves that the file was executed.
    LayOut().WriteFile("cfg/crimzor/crimzor.cfg", "vrax_blood_amount 9\n");
    StartServer();
    for (int i = 1; i <= 64; ++i) ASSERT_GT(AddBot("bot" + std::to_string(i)), 0);

    Run(MetaLoadCommand());
    int id = CrimzorId(Server());
    ASSERT_GT(id, 0);
    auto hooks = HooksOf(Server().ListHooks(), id);
    EXPECT_EQ(CountHooks(hooks, "TraceAttack"), 64) << "every player, slot 64 included";
    // Slots run from 1, so a loop that stops short of maxClients would miss the last one. Looking
    // for its entity by instance also rules out 64 hooks that sit elsewhere.
    bool slot64 = false;
    void *entity64 = Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(64));
    for (const auto &h : hooks) slot64 = slot64 || h.instance == entity64;
    EXPECT_TRUE(slot64);
    EXPECT_EQ(Server().Events().Registrations().size(), 6u);
    EXPECT_TRUE(Server().Precache().IsModel("models/gibs/hgibs.mdl"));
    ConVar *blood = Server().Registry().FindVar("vrax_blood_amount");
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetInt(), 9) << "the settings file ran";
    EXPECT_EQ(Server().Hooks().MetaCallsOutsideHooks(), 0) << "no handler ran outside a hooked call";
}

#if defined(_WIN32)
namespace {
LONG WINAPI SomeoneElsesFilter(EXCEPTION_POINTERS *) { return EXCEPTION_CONTINUE_SEARCH; }
}  // namespace

TEST_F(PluginInServer, LoadRemovesAnUnhandledExceptionFilterLeftByAnotherModule) {
    SetUnhandledExceptionFilter(SomeoneElsesFilter);
    StartServer();
    ASSERT_TRUE(HasLine(ConsoleLines(), "Successfully Loaded."));
    // SetUnhandledExceptionFilter returns the filter it replaces, so null here means that the load
    // had left none in place.
    EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), nullptr);
}
#endif
