// The settings file as an operator meets it: what vrax_save writes, what the next map start
// brings back, and that a hostile value or a failing disk never costs the file or adds a command.
#include <filesystem>
#include <string>
#include <vector>

#include "admin_fixture.h"

using crimzor_test::AdminFixture;
using simtest::HasLine;

namespace {

const char kFile[] = "cfg/crimzor/crimzor.cfg";
const char kFailed[] = "[VRAX] ERROR: SaveSettings( 'cfg/crimzor/crimzor.cfg' ) Unable to save to file.";
const char kSaved[] = "[VRAX] Successfuly saved all settings.";

// One entry as it is saved: the command, the help text as a comment, and an empty line that
// separates it from the next entry.
std::string Entry(const std::string &line, const std::string &help) { return line + "\n// " + help + "\n\n"; }

// The file the defaults give, entry by entry in the order it is written.
std::string DefaultFile() {
    // This is compared byte for byte, so the odd spellings belong to it, and a default, help text
    // or order changed in the plug-in has to be changed here too. Only vrax_gib_weapons carries
    // quotes. Other tests build on this text and on its size.
    return std::string("// WARNING: This file is overwritten if you hit save in the menu.\n\n") +
           Entry("vrax_bleed_amount 10", "Amount of blood per squirt used for bleeding effects.") +
           Entry("vrax_bleed_loop 3", "Amount of squirts per bleed effect. (Reduce this if lag occurs.)") +
           Entry("vrax_blood_amount 5", "Amount of blood per squirt for spray effects.") +
           Entry("vrax_blood_loop 3", "Amount of squirts per spray effect. (Reduce this if lag occurs.)") +
           Entry("vrax_health_to_bleed 20", "Amount of health remaining to start bleeding at.") +
           Entry("vrax_time_between_bleeding 5", "Seconds between bleeding.") +
           Entry("vrax_headshot_amount 10", "Amount of blood per squirt per head shot.") +
           Entry("vrax_headshot_loop 5", "Amount of blood squirts per head shot. (Reduce this if lag occurs.)") +
           Entry("vrax_count_head 1", "Amount of head gibs.") + Entry("vrax_count_rib 4", "Amount of rib gibs.") +
           Entry("vrax_count_scapula 3", "Amount of scapula gibs.") + Entry("vrax_count_spine 2", "Amount of spine gibs.") +
           Entry("vrax_bleed_effects 1", "Enable bleeding effects.") +
           Entry("vrax_spray_effects 1", "Enable blood spray effects.") +
           Entry("vrax_hs_effects 1", "Enable head shot effects.") +
           Entry("vrax_gib_effects 1", "Enable exploding gib effects.") +
           Entry("vrax_remove_ragdoll 1", "Enable removing of ragdoll for exploding gib effects.") +
           Entry("vrax_enabled 1", "Crimzor Enabled") +
           Entry("vrax_bleed_decals 1", "Enable/Disable decals when bleeding.") +
           Entry("vrax_headshot_gibs 1", "0 None|1 Head|2 All") +
           Entry("vrax_headshot_doll 1", "If 1, removes ragdoll on hs kills.") +
           Entry("vrax_gib_lifetime 0",
                 "Lifetime in seconds of gibs once spawned, 0 to disable. (Enable this if you're running a CSSDM "
                 "server.)") +
           Entry("vrax_menu_enabled 1", "Enable/Disable the vrax_menu rcon command.") +
           Entry("vrax_permanent_decals 0",
                 "If enabled, decals do not dissapear after a round.(Disable this if lag occurs.)") +
           Entry("vrax_gib_weapons \"hegrenade, frag_, riflegren_, bazook, pschreck\"",
                 "List of comma seperated weapons with which to gib for. It checks for the existence of each of "
                 "these strings in the weapon name. Ex: weapon_hegrenade.") +
           Entry("vrax_gib_deviation 40", "The directional deviation to use when spawning gibs.") +
           Entry("vrax_skull_cam 6",
                 "Time in seconds to change a players view to the skull when killed by a grenade. 0 disables.") +
           Entry("vrax_skull_cam_hs 0",
                 "If this is enabled, and vrax_hs_gibs is also enabled, the Skull Cam is enabled for headshots.");
}

// A gib list of exactly this many characters, as an operator would type it.
std::string GibListOf(size_t length) {
    // Items are added until the list is long enough, then it is cut. "frag_" and the first ten
    // items make 105 characters, and 35 more of 11 each make 490. Cut at 491 the list would end in
    // a comma, at 492 in a space; the last character then becomes x, so the list does not end in a
    // separator and its length stays exact.
    std::string list = "frag_";
    for (int i = 0; list.size() < length; ++i) list += ", weapon_" + std::to_string(i);
    list.resize(length);
    if (list.back() == ' ' || list.back() == ',') list.back() = 'x';
    return list;
}

class SettingsFile : public AdminFixture {
protected:
    std::string Saved() { return Root().ReadFile(kFile); }
    std::filesystem::path OnDisk(const std::string &relative) { return std::filesystem::path(Root().GameDir()) / relative; }
    // As an operator's chmod 444 / chmod 644 (on Windows: the read-only attribute).
    void SetReadOnly(const std::string &relative, bool readOnly) {
        namespace fs = std::filesystem;
        const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        fs::permissions(OnDisk(relative), write, readOnly ? fs::perm_options::remove : fs::perm_options::add);
    }
    bool IsReadOnly(const std::string &relative) {
        namespace fs = std::filesystem;
        // The owner's bit speaks for all three write bits, as SetReadOnly moves them together.
        return (fs::status(OnDisk(relative)).permissions() & fs::perms::owner_write) == fs::perms::none;
    }
    // Sets a value as the operator would, without the console's own parsing getting in the way.
    void SetRaw(const std::string &name, const std::string &value) {
        // name has to be a registered variable, as the result of FindVar is used unchecked.
        Server().Registry().FindVar(name.c_str())->SetValue(value.c_str());
    }
    // A map start executes the settings file. A test that wants proof of this sets another value
    // first, or the old one still in memory would pass for one read from the file.
    void NextMap() { Run("changelevel de_aztec"); }
};

}  // namespace

TEST_F(SettingsFile, TheDefaultsAreWrittenByteForByteAndTwiceTheSame) {
    StartServer();
    Run("vrax_save");
    EXPECT_EQ(Saved(), DefaultFile());
    EXPECT_EQ(Saved().find("vrax_version"), std::string::npos);
    EXPECT_TRUE(HasLine(LogLines(), kSaved));
    // The second save meets the file of the first. It has to replace it, not add to it, and may
    // leave no .new or .old beside it.
    Run("vrax_save");
    EXPECT_EQ(Saved(), DefaultFile());
    EXPECT_FALSE(Root().FileExists("cfg/crimzor/crimzor.cfg.new"));
    EXPECT_FALSE(Root().FileExists("cfg/crimzor/crimzor.cfg.old"));
}

TEST_F(SettingsFile, AServerWithOnlyTheLaterFileSystemGetsTheSameFile) {
    // VFileSystem017 reorders every slot and moves the file calls to its second table.
    options.interfaces.withheld = {"VFileSystem012"};
    StartServer();
    Run("vrax_skull_cam 3");
    Run("vrax_save");
    std::string expected = DefaultFile();
    // "vrax_skull_cam 6" is 16 characters long. The space in it keeps the search from matching
    // vrax_skull_cam_hs.
    expected.replace(expected.find("vrax_skull_cam 6"), 16, "vrax_skull_cam 3");
    EXPECT_EQ(Saved(), expected);
    EXPECT_TRUE(HasLine(LogLines(), kSaved));
    Run("vrax_skull_cam 9");
    NextMap();
    EXPECT_EQ(Var("vrax_skull_cam"), "3");
}

TEST_F(SettingsFile, SavedValuesComeBackAtTheNextMapStart) {
    StartServer();
    Run("vrax_skull_cam 2.5");
    Run("vrax_gib_weapons frag_");
    Run("vrax_save");
    // The fraction is dropped on saving: 2.5 goes into the file as 2. The line breaks on both
    // sides of the search text make sure that this is the whole line.
    EXPECT_NE(Saved().find("\nvrax_skull_cam 2\n"), std::string::npos);
    EXPECT_NE(Saved().find("\nvrax_gib_weapons \"frag_\"\n"), std::string::npos);

    Run("vrax_skull_cam 9");
    Run("vrax_gib_weapons hegrenade");
    NextMap();
    EXPECT_EQ(Var("vrax_skull_cam"), "2");
    EXPECT_EQ(Var("vrax_gib_weapons"), "frag_");
    EXPECT_TRUE(HasLine(ConsoleLines(), "Execing config: crimzor/crimzor.cfg"));
}

TEST_F(SettingsFile, ALongListIsSavedWholeAndTheNextEntryStaysIntact) {
    StartServer();
    // Each item carries the length so far as its number: weapon_0, weapon_10, weapon_21 and so on.
    // The loop ends at 421 characters and "frag_" makes it 426, below the 491 that a save accepts.
    std::string list;
    while (list.size() < 420) list += "weapon_" + std::to_string(list.size()) + ", ";
    list += "frag_";
    SetRaw("vrax_gib_weapons", list);
    Run("vrax_gib_deviation 77");
    Run("vrax_save");
    EXPECT_NE(Saved().find("\nvrax_gib_weapons \"" + list + "\"\n// List of comma"), std::string::npos);
    // The next entry is looked for together with the end of the help text before it, so anything
    // spilled or lost between the two shows.
    EXPECT_NE(Saved().find("Ex: weapon_hegrenade.\n\nvrax_gib_deviation 77\n"), std::string::npos);

    SetRaw("vrax_gib_weapons", "hegrenade");
    Run("vrax_gib_deviation 5");
    NextMap();
    EXPECT_EQ(Var("vrax_gib_weapons"), list);
    EXPECT_EQ(Var("vrax_gib_deviation"), "77");
}

TEST_F(SettingsFile, AHostileValueNeverAddsACommandToTheFile) {
    struct Case {
        const char *value;
        const char *saved;  // what the file carries between the quotes
    };
    // Double quotes and line breaks are taken out. Semicolons, slashes and percent signs stay, as
    // within the quotes they are plain text to the console. The percent signs must also come
    // through as typed, not as format directives.
    const Case cases[] = {
        {"frag_\"; vrax_enabled 0; \"", "frag_; vrax_enabled 0; "},
        {"frag_\nvrax_enabled 0", "frag_vrax_enabled 0"},
        {"frag_\r\nvrax_enabled 0\r\n", "frag_vrax_enabled 0"},
        {"frag_; vrax_enabled 0", "frag_; vrax_enabled 0"},
        {"frag_ // vrax_enabled 0 %s%n", "frag_ // vrax_enabled 0 %s%n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // Each case has its own server, started here and taken down at the end of the loop body.
        // The framework calls TearDown once more after the test, so TearDown must cope with no
        // server running.
        StartServer();
        SetRaw("vrax_gib_weapons", c.value);
        std::vector<std::string> logged = LogOf("vrax_save");
        EXPECT_NE(Saved().find(std::string("\nvrax_gib_weapons \"") + c.saved + "\"\n// List"), std::string::npos)
            << Saved();
        // The warning is expected just where the value lost characters: in the first three cases,
        // not in the last two.
        bool changed = std::string(c.value) != c.saved;
        EXPECT_EQ(HasLine(logged, "Double quotes and line breaks cannot be saved"), changed);
        EXPECT_TRUE(HasLine(logged, kSaved));

        NextMap();
        EXPECT_EQ(Var("vrax_enabled"), "1") << "no command of the value ran";
        EXPECT_EQ(Var("vrax_gib_weapons"), c.saved);
        TearDown();
    }
}

TEST_F(SettingsFile, AFailedSaveSaysSoAndLeavesThePreviousFile) {
    struct Case {
        const char *name;
        bool unwritable;
        long long bytesLeft;  // -1: no limit
    };
    // The value that fails to save, 8, has one digit like the default 6, so the file would be
    // exactly as long as DefaultFile(). With one byte fewer, only the very last byte finds no
    // room.
    const Case cases[] = {
        {"directory cannot be written", true, -1},
        {"disk full before the first byte", false, 0},
        {"disk full in the header", false, 20},
        {"disk full in the middle", false, 1500},
        {"disk full one byte short", false, (long long)DefaultFile().size() - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartServer();
        // A good file is saved first. Its 3 can be told apart both from the default 6 and from the
        // 8 whose save fails.
        Run("vrax_skull_cam 3");
        Run("vrax_save");
        const std::string before = Saved();
        ASSERT_NE(before.find("\nvrax_skull_cam 3\n"), std::string::npos);

        Run("vrax_skull_cam 8");
        Server().Files().Faults().SetUnwritable("cfg/crimzor", c.unwritable);
        Server().Files().Faults().SetBytesLeft(c.bytesLeft);
        std::vector<std::string> logged = LogOf("vrax_save");
        EXPECT_TRUE(HasLine(logged, kFailed));
        EXPECT_FALSE(HasLine(logged, kSaved));
        EXPECT_EQ(Saved(), before);

        // The faults are lifted before the map change, so that it reads the file undisturbed.
        Server().Files().Faults().Clear();
        EXPECT_FALSE(Root().FileExists("cfg/crimzor/crimzor.cfg.new")) << "nothing half-written is left";
        NextMap();
        EXPECT_EQ(Var("vrax_skull_cam"), "3");
        TearDown();
    }
}

TEST_F(SettingsFile, AValueTheNextExecCannotReadBackIsRefusedAndTheFileKept) {
    // The engine runs a command of at most 510 characters, and the saved line carries the 19 of
    // `vrax_gib_weapons ""` besides the value: 491 characters come back, 492 would be dropped.
    StartServer();
    const std::string longest = GibListOf(491), tooLong = GibListOf(492);
    Run("vrax_gib_weapons " + longest);
    ASSERT_EQ(Var("vrax_gib_weapons"), longest);
    EXPECT_TRUE(HasLine(LogOf("vrax_save"), kSaved));
    const std::string before = Saved();
    Run("vrax_gib_weapons hegrenade");
    NextMap();
    EXPECT_EQ(Var("vrax_gib_weapons"), longest);

    // Typed without quotes, the command is 17 characters plus the list. Even 492 gives 509, within
    // the 510 allowed, so the console takes a value whose saved line of 511 could not be run.
    Run("vrax_gib_weapons " + tooLong);
    ASSERT_EQ(Var("vrax_gib_weapons"), tooLong) << "the console takes it";
    std::vector<std::string> logged = LogOf("vrax_save");
    EXPECT_TRUE(HasLine(logged, "[VRAX] ERROR: SaveSettings( 'cfg/crimzor/crimzor.cfg' ) vrax_gib_weapons is 492 "
                                "characters long, more than the 491 the file can give back; the file is unchanged."));
    EXPECT_FALSE(HasLine(logged, kSaved));
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(Root().FileExists("cfg/crimzor/crimzor.cfg.new"));
    NextMap();
    // The map start runs the kept file, whose gib list line has exactly 510 characters, so nothing
    // of it may be dropped.
    EXPECT_FALSE(HasLine(ConsoleLines(), "characters dropped"));
    EXPECT_EQ(Var("vrax_gib_weapons"), longest) << "the last value that was saved";
}

TEST_F(SettingsFile, AReadOnlyFileStaysAsTheOperatorLeftIt) {
    StartServer();
    Run("vrax_skull_cam 3");
    Run("vrax_save");
    const std::string before = Saved();
    SetReadOnly(kFile, true);

    Run("vrax_skull_cam 8");
    std::vector<std::string> logged = LogOf("vrax_save");
    EXPECT_TRUE(HasLine(logged, kFailed));
    EXPECT_FALSE(HasLine(logged, kSaved));
    EXPECT_EQ(Saved(), before);
    // A save that wrote a new file and swapped it in could succeed despite the permissions, and
    // the result would be writable again. The save must be refused, not worked around.
    EXPECT_TRUE(IsReadOnly(kFile)) << "the same file, not one put in its place";
    EXPECT_FALSE(Root().FileExists("cfg/crimzor/crimzor.cfg.new"));
    EXPECT_FALSE(Root().FileExists("cfg/crimzor/crimzor.cfg.old"));
    NextMap();
    EXPECT_EQ(Var("vrax_skull_cam"), "3");

    // Once writable, the file takes the same save: the refusal came from the permissions alone and
    // left nothing behind that blocks later saves.
    SetReadOnly(kFile, false);
    Run("vrax_skull_cam 8");
    EXPECT_TRUE(HasLine(LogOf("vrax_save"), kSaved));
    EXPECT_NE(Saved().find("\nvrax_skull_cam 8\n"), std::string::npos);
}
