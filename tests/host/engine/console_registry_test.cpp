// The engine's registry of console entries: one entry per name, whoever registers it and
// through whichever of the engine's faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cvar_faces.h"
#include "engine/cvar_registry.h"
#include "tier1/convar.h"

namespace {

// A body for commands that are only registered here and not run.
void Nothing() {}

class ConsoleRegistryTest : public ::testing::Test {
protected:
    ConsoleRegistryTest() {
        registry.SetWarningSink([this](const std::string &line) { warnings.push_back(line); });
    }
    ~ConsoleRegistryTest() override {
        for (ConCommandBase *entry : registry.Entries()) registry.UnregisterConCommandBase(entry);
    }

    // Declared before the two faces because they are built from it. Both work on this one
    // registry, so a name taken directly is also taken for an entry that comes in through either
    // face.
    simhost::CvarRegistry registry;
    simhost::CvarV02Face face002{registry};
    simhost::Cvar003Face face003{registry};
    std::vector<std::string> warnings;
};

TEST_F(ConsoleRegistryTest, ASecondEntryUnderATakenNameIsRefused) {
    enum Path { kRegistry, kFace002, kFace003 };
    struct Case {
        const char *name;
        Path path;
        bool secondIsCommand;
        const char *secondName;
    };
    // The first entry is registered directly in each case; only the route, kind and spelling of
    // the second differ. Variables and commands share one set of names, and the comparison ignores
    // case.
    const Case cases[] = {
        {"variable after variable", kRegistry, false, "vrax_enabled"},
        {"command after variable", kRegistry, true, "vrax_enabled"},
        {"the name in other case", kRegistry, false, "VRAX_Enabled"},
        {"through VEngineCvar002", kFace002, false, "vrax_enabled"},
        {"through VEngineCvar003", kFace003, true, "vrax_enabled"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The count of one warning below is for this case alone.
        warnings.clear();
        ConVar first("vrax_enabled", "1", FCVAR_PLUGIN);
        registry.RegisterConCommandBase(&first);
        ASSERT_TRUE(first.IsRegistered());

        ConVar secondVar(c.secondName, "0", FCVAR_PLUGIN);
        ConCommand secondCmd(c.secondName, Nothing);
        // Both candidates are built, but just the chosen one is registered. The cast to the shared
        // base gives the two branches a common pointer type.
        ConCommandBase *second = c.secondIsCommand ? static_cast<ConCommandBase *>(&secondCmd) : &secondVar;
        if (c.path == kRegistry) registry.RegisterConCommandBase(second);
        if (c.path == kFace002) static_cast<ICvarV02 &>(face002).RegisterConCommandBase(second);
        if (c.path == kFace003) static_cast<ICvar &>(face003).RegisterConCommandBase(second);

        EXPECT_FALSE(second->IsRegistered());
        // Compares addresses, since the names alone could not show which of the two entries is in
        // the list.
        EXPECT_EQ(registry.Entries(), std::vector<ConCommandBase *>{&first});
        EXPECT_EQ(registry.FindVar("vrax_enabled"), &first);
        EXPECT_EQ(static_cast<ICvarV02 &>(face002).FindVar("vrax_enabled"), &first);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning quotes the name as the refused entry spells it, so in the case with other
        // letters it reads VRAX_Enabled.
        EXPECT_NE(warnings[0].find("Refused console entry \"" + std::string(c.secondName) + "\""), std::string::npos);

        // Letting go of the refused one leaves the first in place.
        registry.UnregisterConCommandBase(second);
        // The two names match, so removal has to go by the entry itself; removing by name would
        // take out the first one here.
        EXPECT_EQ(registry.FindVar("vrax_enabled"), &first);
        // Without this the next case's first entry would find its name taken. The list is then
        // empty, and its head is null.
        registry.UnregisterConCommandBase(&first);
        EXPECT_EQ(registry.GetCommands(), nullptr);
    }
}

TEST_F(ConsoleRegistryTest, TheLaterFaceUnlinksEntriesByFlag) {
    ConVar plugin("vrax_blood", "1", FCVAR_PLUGIN);
    ConVar game("sv_gravity", "800", FCVAR_REPLICATED);
    ConCommand pluginCommand("vrax_save", Nothing, "", FCVAR_PLUGIN);
    for (ConCommandBase *entry : std::vector<ConCommandBase *>{&plugin, &game, &pluginCommand})
        registry.RegisterConCommandBase(entry);

    // Removes variables and commands alike if they carry the given flag. The game's variable has
    // only FCVAR_REPLICATED, so it is the one entry left and becomes the head of the list.
    static_cast<ICvar &>(face003).UnlinkVariables(FCVAR_PLUGIN);
    EXPECT_EQ(registry.Entries(), std::vector<ConCommandBase *>{&game});
    EXPECT_FALSE(plugin.IsRegistered());
    EXPECT_FALSE(pluginCommand.IsRegistered());
    EXPECT_EQ(static_cast<ICvar &>(face003).GetCommands(), &game);
}

}  // namespace
