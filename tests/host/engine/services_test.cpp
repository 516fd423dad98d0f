// The engine services plug-ins call: interface lookup with its options, game events, user
// messages, the file system and model info.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/client_list.h"
#include "engine/console_output.h"
#include "engine/file_system.h"
#include "engine/game_events.h"
#include "engine/game_interfaces.h"
#include "engine/interface_factory.h"
#include "engine/model_info.h"
#include "engine/precache_table.h"
#include "engine/sim_clock.h"
#include "engine/user_messages.h"
#include "public/irecipientfilter.h"
#include "test_support.h"

namespace {

// Only the addresses of these two matter. They let a test tell whether an answer came from the
// engine's side or the game's.
int g_engineThing, g_gameThing;
// Follows the CreateInterface convention: the result code is optional, so it is written only when
// the caller passes a place for it.
void *GameFactory(const char *name, int *code) {
    void *found = std::string(name) == "ServerGameDLL003" ? &g_gameThing : nullptr;
    if (code) *code = found ? IFACE_OK : IFACE_FAILED;
    return found;
}

TEST(InterfaceFactory, OptionsWithholdOrRenameWhatPlugInsSee) {
    // The server flag picks which of the two factories is asked, and a null expected pointer also
    // means that the code must be IFACE_FAILED.
    struct Case {
        const char *what;
        simhost::InterfaceOptions options;
        const char *asked;
        bool server;
        void *expected;
    };
    simhost::InterfaceOptions none;
    // The first brace list holds the withheld names, the second the pairs of old and new name.
    simhost::InterfaceOptions withholdEngine{{"VEngineServer021"}, {}};
    simhost::InterfaceOptions withholdGame{{"ServerGameDLL003"}, {}};
    simhost::InterfaceOptions later{{}, {{"VEngineServer021", "VEngineServer022"}}};
    const Case cases[] = {
        {"engine name answered", none, "VEngineServer021", false, &g_engineThing},
        {"game name answered", none, "ServerGameDLL003", true, &g_gameThing},
        {"unknown name", none, "VEngineServer020", false, nullptr},
        {"withheld engine name", withholdEngine, "VEngineServer021", false, nullptr},
        {"withheld game name", withholdGame, "ServerGameDLL003", true, nullptr},
        {"renamed: old name gone", later, "VEngineServer021", false, nullptr},
        {"renamed: answered under the later one", later, "VEngineServer022", false, &g_engineThing},
    };
    for (const Case &c : cases) {
        simhost::InterfaceFactory factory(c.options);
        // The offer uses the engine's real name in every case. Withholding and renaming are
        // applied when a plug-in asks, so VEngineServer022 leads to the thing offered as
        // VEngineServer021.
        factory.OfferEngine("VEngineServer021", &g_engineThing);
        factory.SetGameFactory(&GameFactory);
        // The lookup functions are static, so they need to be told which factory answers. Each
        // pass builds and activates a fresh one, so no options carry over from the case before.
        factory.Activate();
        CreateInterfaceFn fn = c.server ? simhost::InterfaceFactory::ServerFactory() : simhost::InterfaceFactory::EngineFactory();
        // Starts at a value that is neither result, so a factory that forgot to write the code
        // would fail the check.
        int code = -1;
        EXPECT_EQ(fn(c.asked, &code), c.expected) << c.what;
        EXPECT_EQ(code, c.expected ? IFACE_OK : IFACE_FAILED) << c.what;
        EXPECT_EQ(fn(c.asked, nullptr), c.expected) << c.what;
    }
    // Even with the name withheld from plug-ins, the raw factory passes over the options and finds
    // it.
    simhost::InterfaceFactory withheld(withholdEngine);
    withheld.OfferEngine("VEngineServer021", &g_engineThing);
    withheld.Activate();
    EXPECT_EQ(simhost::InterfaceFactory::RawEngineFactory()("VEngineServer021", nullptr), &g_engineThing)
        << "the game image always gets the engine's own answer";
}

// The inner scope destroys the factory while it is the active one. The static lookup must then
// answer null and IFACE_FAILED instead of reaching into the dead object.
TEST(InterfaceFactory, NoActiveFactoryAnswersNothing) {
    { simhost::InterfaceFactory gone; gone.Activate(); }
    int code = 0;
    EXPECT_EQ(simhost::InterfaceFactory::EngineFactory()("VEngineServer021", &code), nullptr);
    EXPECT_EQ(code, IFACE_FAILED);
}

// Writes down each event as one line of text. Given a manager, it also unregisters itself from
// inside the callback, which changes the listener list while the manager is delivering.
class Listener : public IGameEventListener2 {
public:
    explicit Listener(simhost::GameEventManager *manager = nullptr) : manager_(manager) {}
    std::vector<std::string> heard;
    // A death with all its fields set reads "player_death 7 hegrenade hs". An event without fields
    // reads "round_start -1 none -", each missing field falling back to the default passed here.
    void FireGameEvent(IGameEvent *event) override {
        heard.push_back(std::string(event->GetName()) + " " + std::to_string(event->GetInt("userid", -1)) + " " +
                        event->GetString("weapon", "none") + " " + (event->GetBool("headshot") ? "hs" : "-"));
        if (manager_) manager_->RemoveListener(this);
    }
private:
    simhost::GameEventManager *manager_;
};

TEST(GameEvents, ListenersHearTheirEventsWithTypedFieldsAndDefaults) {
    simhost::GameEventManager events;
    Listener a, b;
    EXPECT_TRUE(events.AddListener(&a, "player_death", true));
    // Delivery must happen once despite the two registrations: a.heard holds a single entry after
    // the event is fired below.
    EXPECT_TRUE(events.AddListener(&a, "player_death", true)) << "a second registration is the same one";
    EXPECT_TRUE(events.AddListener(&a, "round_start", true));
    EXPECT_TRUE(events.AddListener(&b, "round_start", true));
    EXPECT_FALSE(events.AddListener(nullptr, "round_start", true));
    EXPECT_EQ(events.EventsOf(&a), (std::vector<std::string>{"player_death", "round_start"}));
    // Event names are matched without regard to case.
    EXPECT_TRUE(events.FindListener(&a, "PLAYER_DEATH"));

    EXPECT_EQ(events.CreateEvent("player_hurt", false), nullptr) << "nobody listens";
    ASSERT_NE(events.CreateEvent("player_hurt", true), nullptr) << "unless forced";

    IGameEvent *death = events.CreateEvent("player_death", false);
    ASSERT_NE(death, nullptr);
    death->SetInt("userid", 7);
    death->SetString("weapon", "hegrenade");
    death->SetBool("headshot", true);
    // Firing hands the event over to the manager, which frees it, so the caller must not read or
    // set its fields after this.
    EXPECT_TRUE(events.FireEvent(death, false));
    EXPECT_EQ(a.heard, (std::vector<std::string>{"player_death 7 hegrenade hs"}));
    EXPECT_TRUE(b.heard.empty());
    EXPECT_FALSE(events.FireEvent(death, false)) << "a fired event is freed";

    IGameEvent *round = events.CreateEvent("round_start", false);
    EXPECT_TRUE(events.FireEvent(round, false));
    EXPECT_EQ(b.heard, (std::vector<std::string>{"round_start -1 none -"})) << "missing fields read as the default";

    events.RemoveListener(&a);
    EXPECT_TRUE(events.EventsOf(&a).empty());
    EXPECT_TRUE(events.FindListener(&b, "round_start"));
    // Only the death and the round count. The forced player_hurt was never fired, and firing the
    // death a second time was refused.
    ASSERT_EQ(events.Fired().size(), 2u);
    EXPECT_EQ(events.Fired()[0].fields.at("weapon"), "hegrenade");
}

TEST(GameEvents, AListenerRemovedDuringDeliveryIsNotCalledAgain) {
    simhost::GameEventManager events;
    // Both remove themselves on the first event. The second must still hear that event although
    // the first has just left the list, and neither may hear the next one.
    Listener first(&events), second(&events);
    events.AddListener(&first, "round_end", true);
    events.AddListener(&second, "round_end", true);
    events.FireEvent(events.CreateEvent("round_end", false), false);
    // Forced, because nobody is registered any more and an unforced CreateEvent would return null.
    events.FireEvent(events.CreateEvent("round_end", true), false);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 1u);
}

// A fixed list of recipients. GetRecipientIndex takes a position in that list, from 0 to the count
// less one, and returns the player slot stored there without checking the range.
class Filter : public IRecipientFilter {
public:
    explicit Filter(std::vector<int> r) : r_(std::move(r)) {}
    bool IsReliable() const override { return true; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return (int)r_.size(); }
    int GetRecipientIndex(int slot) const override { return r_[slot]; }
private:
    std::vector<int> r_;
};

TEST(UserMessages, SentBytesAreCapturedPerRecipientAndBadMessagesRefused) {
    enginetest::FakeGame game;
    simhost::GameInterfaces api;
    api.dll = &game;
    simhost::ClientList clients(8);
    // Slot 2 is left empty between the two players, so the filter below can name a recipient who
    // is not there.
    clients.Occupy(1, "Alice", "STEAM_0:1:1", false);
    clients.Occupy(3, "Bob", "STEAM_0:1:3", false);
    simhost::ConsoleOutput out;
    simhost::SimClock clock;
    simhost::UserMessages messages(api, clients, out, clock);

    Filter toBoth({1, 2, 3});
    // The writer is lent by the service between Begin and End, and nothing is captured until End.
    // Index 3 is the message that comes back under the name SayText.
    bf_write *w = messages.Begin(&toBoth, 3);
    w->WriteByte(0);
    w->WriteString("hi");
    w->WriteByte(1);
    messages.End();
    ASSERT_EQ(messages.Sent().size(), 2u) << "slot 2 has nobody to receive it";
    EXPECT_EQ(messages.SentTo(3).at(0).name, "SayText");
    // WriteString also writes the closing zero, so "hi" takes three bytes and the whole message
    // five.
    EXPECT_EQ(messages.SentTo(1).at(0).bytes, (std::vector<unsigned char>{0, 'h', 'i', 0, 1}));

    w = messages.Begin(&toBoth, 3);
    // One byte more than a message may hold, so the writer overflows and End reports it without
    // sending.
    for (int i = 0; i < MAX_USER_MSG_DATA + 1; ++i) w->WriteByte(1);
    messages.End();
    w = messages.Begin(&toBoth, 0);  // Geiger has a fixed size of one byte
    // A short is two bytes, one too many for a message declared with a size of 1.
    w->WriteShort(5);
    messages.End();
    w = messages.Begin(&toBoth, 99);
    ASSERT_NE(w, nullptr) << "an unknown index still gets a writer to scribble into";
    w->WriteByte(1);
    messages.End();
    // Still the two captures of the first message: none of the three bad ones was delivered, not
    // even in part.
    EXPECT_EQ(messages.Sent().size(), 2u);
    EXPECT_TRUE(enginetest::AnyLineContains(out.Lines(), "overflowed"));
    EXPECT_TRUE(enginetest::AnyLineContains(out.Lines(), "but its size is 1"));
    EXPECT_TRUE(enginetest::AnyLineContains(out.Lines(), "unregistered message index 99"));
}

TEST(FileSystem, WritesAndReadsUnderTheGameDirectoryOnly) {
    enginetest::TempDir dir;
    simhost::FileSystem fs(dir.Path());
    // The directory is made first so that the file can be opened for writing inside it.
    fs.CreateDirHierarchy("cfg/crimzor", "MOD");
    FileHandle_t f = fs.Open("cfg/crimzor/crimzor.cfg", "w", "MOD");
    ASSERT_NE(f, FILESYSTEM_INVALID_HANDLE);
    fs.FPrintf(f, "vrax_enabled \"%d\"\n", 1);
    fs.Close(f);
    // The first close has already released the handle, and the second must leave the written file
    // and the open count alone.
    fs.Close(f);  // closing twice is harmless
    EXPECT_EQ(dir.Read("cfg/crimzor/crimzor.cfg"), "vrax_enabled \"1\"\n");
    EXPECT_TRUE(fs.FileExists("cfg/crimzor/crimzor.cfg", "MOD"));
    // The four ways out of the directory are a leading "..", a ".." that climbs above the root
    // midway (cfg/../../ ends one level up), an absolute path, and a Windows drive path, which is
    // refused on every platform.
    for (const char *bad : {"../escape.txt", "cfg/../../escape.txt", "/tmp/escape.txt", "C:\\escape.txt"})
        EXPECT_EQ(fs.Open(bad, "w", "MOD"), FILESYSTEM_INVALID_HANDLE) << bad;
    EXPECT_EQ(fs.Open("cfg/x.txt", "w", "NOSUCHPATH"), FILESYSTEM_INVALID_HANDLE);
    // A mode string that fopen would not know is refused by the file system itself.
    EXPECT_EQ(fs.Open("cfg/x.txt", "%s", "MOD"), FILESYSTEM_INVALID_HANDLE);
    // Neither the refused opens nor the double close may upset the count, so it is back at exactly
    // zero.
    EXPECT_EQ(fs.OpenCount(), 0);
}

TEST(ModelInfo, AnswersTypesOfPrecachedModels) {
    simhost::PrecacheTable precache;
    // Starting the level puts the map itself at model index 1, which the checks below rely on.
    precache.StartLevel("de_dust");
    simhost::ModelInfo info(precache);
    int gib = precache.Model("models/gibs/hgibs.mdl");
    EXPECT_EQ(info.GetModelType(info.GetModel(1)), mod_brush);
    EXPECT_STREQ(info.GetModelName(info.GetModel(1)), "maps/de_dust.bsp");
    // Names of the form "*1" are the brush models inside the map, so they are brushes like the
    // map, unlike the .mdl file.
    EXPECT_EQ(info.GetModelType(info.GetModel(info.GetModelIndex("*1"))), mod_brush);
    EXPECT_EQ(info.GetModelType(info.GetModel(gib)), mod_studio);
    // Index 0 means no model, and 999 lies beyond anything precached. Both give null and not a
    // stale or invalid pointer.
    EXPECT_EQ(info.GetModel(0), nullptr);
    EXPECT_EQ(info.GetModel(999), nullptr);
    // Precaching a name again returns the index it already has, and a different name gets a
    // different one.
    EXPECT_EQ(precache.Decal("decals/blood1_subrect"), precache.Decal("decals/blood1_subrect"));
    EXPECT_NE(precache.Decal("decals/blood1_subrect"), precache.Decal("decals/blood2_subrect"));
}

}  // namespace

TEST(FileSystem, RenameAndTheSwitchesForAnUnwritableDirectoryAndAFullDisk) {
    enginetest::TempDir dir;
    simhost::FileSystem fs(dir.Path());
    fs.CreateDirHierarchy("cfg/crimzor", "MOD");
    dir.Write("cfg/crimzor/a.cfg", "old");
    dir.Write("cfg/crimzor/b.cfg", "new");
    // The target exists already. On POSIX systems the rename replaces it in one step, while on
    // Windows both files stay as they were until the target is removed, which is why the branch
    // below does that first.
    fs.RenameFile("cfg/crimzor/b.cfg", "cfg/crimzor/a.cfg", "MOD");
#if defined(_WIN32)
    EXPECT_EQ(dir.Read("cfg/crimzor/a.cfg"), "old") << "Windows will not rename onto an existing file";
    EXPECT_TRUE(fs.FileExists("cfg/crimzor/b.cfg", "MOD"));
    fs.RemoveFile("cfg/crimzor/a.cfg", "MOD");
    fs.RenameFile("cfg/crimzor/b.cfg", "cfg/crimzor/a.cfg", "MOD");
#endif
    EXPECT_EQ(dir.Read("cfg/crimzor/a.cfg"), "new");
    EXPECT_FALSE(fs.FileExists("cfg/crimzor/b.cfg", "MOD"));

    // A switch inside the file system object, not a change of permissions on the disk, so it works
    // the same for any user and platform. It covers creating, appending, renaming, removing and
    // making subdirectories.
    fs.Faults().SetUnwritable("cfg/crimzor", true);
    EXPECT_EQ(fs.Open("cfg/crimzor/c.cfg", "wt", "MOD"), FILESYSTEM_INVALID_HANDLE);
    EXPECT_EQ(fs.Open("cfg/crimzor/a.cfg", "a", "MOD"), FILESYSTEM_INVALID_HANDLE);
    FileHandle_t reading = fs.Open("cfg/crimzor/a.cfg", "rt", "MOD");
    EXPECT_NE(reading, FILESYSTEM_INVALID_HANDLE) << "reading is still fine";
    fs.Close(reading);
    // These three calls report nothing back, so their refusal is checked by looking at what is on
    // the disk afterwards.
    fs.RenameFile("cfg/crimzor/a.cfg", "cfg/crimzor/d.cfg", "MOD");
    fs.RemoveFile("cfg/crimzor/a.cfg", "MOD");
    fs.CreateDirHierarchy("cfg/crimzor/sub", "MOD");
    EXPECT_EQ(dir.Read("cfg/crimzor/a.cfg"), "new");
    EXPECT_FALSE(fs.FileExists("cfg/crimzor/d.cfg", "MOD"));
    EXPECT_FALSE(fs.FileExists("cfg/crimzor/sub", "MOD"));
    FileHandle_t elsewhere = fs.Open("cfg/other.cfg", "w", "MOD");
    EXPECT_NE(elsewhere, FILESYSTEM_INVALID_HANDLE) << "only that directory";
    fs.Close(elsewhere);
    fs.Faults().SetUnwritable("cfg/crimzor", false);

    // Ten bytes left: the writes take what fits and say how much that was.
    fs.Faults().SetBytesLeft(10);
    FileHandle_t f = fs.Open("cfg/full.cfg", "wt", "MOD");
    ASSERT_NE(f, FILESYSTEM_INVALID_HANDLE);
    EXPECT_EQ(fs.Write("123456", 6, f), 6);
    EXPECT_EQ(fs.FPrintf(f, "%s", "abcdef"), 4);
    EXPECT_EQ(fs.Write("x", 1, f), 0);
    // Closed before the file is read back, so buffered text has reached the disk.
    fs.Close(f);
    EXPECT_EQ(dir.Read("cfg/full.cfg"), "123456abcd");
}

// On POSIX systems root may write to a file whatever its permission bits say. For the result to be
// the same there, the refusal has to come from a look at the bits and not from a failed open.
TEST(FileSystem, AReadOnlyFileIsReadButNeverWrittenWhoeverRunsTheTests) {
    namespace stdfs = std::filesystem;
    enginetest::TempDir dir;
    simhost::FileSystem fs(dir.Path());
    dir.Write("cfg/locked.cfg", "kept");
    dir.Write("cfg/new.cfg", "new");
    const stdfs::path locked = stdfs::path(dir.Path()) / "cfg/locked.cfg";
    const stdfs::perms write = stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write;
    // Takes away only the write bits for owner, group and others, and leaves the read bits, which
    // the open with "rb" below needs.
    stdfs::permissions(locked, write, stdfs::perm_options::remove);

    // The "r+" modes neither create nor truncate a file, but they permit writing, so they are
    // refused along with the rest.
    for (const char *mode : {"w", "wt", "wb", "a", "ab", "r+", "r+b", "w+"})
        EXPECT_EQ(fs.Open("cfg/locked.cfg", mode, "MOD"), FILESYSTEM_INVALID_HANDLE) << mode;
    FileHandle_t reading = fs.Open("cfg/locked.cfg", "rb", "MOD");
    ASSERT_NE(reading, FILESYSTEM_INVALID_HANDLE);
    fs.Close(reading);
    // What happens next depends on the platform: Windows looks at the file's own read-only mark,
    // POSIX at the permissions of the directory that holds it.
    fs.RemoveFile("cfg/locked.cfg", "MOD");
#if defined(_WIN32)
    EXPECT_EQ(dir.Read("cfg/locked.cfg"), "kept") << "Windows will not delete a read-only file";
    fs.RenameFile("cfg/locked.cfg", "cfg/moved.cfg", "MOD");
    EXPECT_EQ(dir.Read("cfg/moved.cfg"), "kept") << "but moves one";
    EXPECT_EQ(fs.Open("cfg/moved.cfg", "a", "MOD"), FILESYSTEM_INVALID_HANDLE) << "still read-only";
    // Makes the file writable again, since otherwise TempDir could not delete it on Windows when
    // it cleans up.
    stdfs::permissions(stdfs::path(dir.Path()) / "cfg/moved.cfg", write, stdfs::perm_options::add);
#else
    EXPECT_FALSE(fs.FileExists("cfg/locked.cfg", "MOD")) << "the directory decides";
    // The file was just removed, so it is written and locked anew for the rename check.
    dir.Write("cfg/locked.cfg", "kept");
    stdfs::permissions(locked, write, stdfs::perm_options::remove);
    // The rename swaps the directory entry and never writes into the locked file, so its read-only
    // bits do not prevent the replacement.
    fs.RenameFile("cfg/new.cfg", "cfg/locked.cfg", "MOD");
    EXPECT_EQ(dir.Read("cfg/locked.cfg"), "new") << "a rename onto it is the directory's business too";
#endif
    FileHandle_t other = fs.Open("cfg/other.cfg", "w", "MOD");
    EXPECT_NE(other, FILESYSTEM_INVALID_HANDLE) << "only that file";
    fs.Close(other);
}
