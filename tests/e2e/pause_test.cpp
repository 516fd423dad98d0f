// A pause of the plug-in while players come and go and maps change: while paused it is told
// nothing, so it lets go of the players at pause and at unpause hooks the players then present;
// whatever happened in between, an unload afterwards (or during the pause) leaves no hook of it
// in place. Neither the late load nor the unpause touches the hook core's per-call state
// outside a hooked call (the real core would write through a stray frame).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "host/shared/sim_interfaces.h"

using crimzor_test::CrimzorId;
using crimzor_test::HooksOf;
using simtest::HasLine;

namespace {

class PauseSpanning : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    std::multiset<const void *> HitHooked() {
        std::multiset<const void *> on;
        for (const auto &h : HooksOf(Server().ListHooks(), id_))
            if (h.method.find("TraceAttack") != std::string::npos) on.insert(h.instance);
        return on;
    }
    // The entities of every occupied slot right now.
    std::multiset<const void *> PresentEntities() {
        std::multiset<const void *> entities;
        for (int slot = 1; slot <= Server().MaxClients(); ++slot) {
            edict_t *edict = Server().EdictOfSlot(slot);
            const void *entity = edict ? Server().SimGame()->EntityOfEdict(edict) : nullptr;
            if (entity) entities.insert(entity);
        }
        return entities;
    }

    int id_ = 0;
};

struct PauseCase {
    const char *name;
    std::function<void(PauseSpanning &, simhost::SimServer &)> whilePaused;
};

}  // namespace

TEST_F(PauseSpanning, UnpauseHooksThePlayersPresentAndUnloadLeavesNoHook) {
    const PauseCase cases[] = {
        {"nothing happens", [](PauseSpanning &, simhost::SimServer &) {}},
        {"a player leaves", [](PauseSpanning &, simhost::SimServer &s) { ASSERT_TRUE(s.RemovePlayer(1)); }},
        {"a player leaves and another takes the slot",
         [](PauseSpanning &, simhost::SimServer &s) {
             ASSERT_TRUE(s.RemovePlayer(1));
             ASSERT_EQ(1, s.AddPlayer("Carol", "STEAM_0:0:300"));
         }},
        {"a player reconnects unseen", [](PauseSpanning &, simhost::SimServer &s) { ASSERT_TRUE(s.ReconnectPlayer(2)); }},
        {"the map changes", [](PauseSpanning &, simhost::SimServer &s) { s.Command("map de_aztec"); }},
        {"the map changes and the players reconnect",
         [](PauseSpanning &, simhost::SimServer &s) {
             s.Command("map de_aztec");
             ASSERT_TRUE(s.ReconnectPlayer(1));
             ASSERT_TRUE(s.RemovePlayer(2));
             ASSERT_GT(s.AddBot("Dave"), 0);
         }},
    };
    StartServer();
    for (bool unloadWhilePaused : {false, true}) {
        for (const PauseCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (unloadWhilePaused ? ", unloaded while paused" : ""));
            // Loaded while the map runs and players are in: a late load hooks them at once.
            ASSERT_GT(AddPlayer("Alice", "STEAM_0:1:100"), 0);
            ASSERT_GT(AddBot("Bob"), 0);
            Run(crimzor_test::MetaLoadCommand());
            id_ = CrimzorId(Server());
            ASSERT_GT(id_, 0);
            ASSERT_EQ(HitHooked(), PresentEntities());

            Run("meta pause " + std::to_string(id_));
            ASSERT_TRUE(HasLine(ConsoleLines(), "Plugin " + std::to_string(id_) + " paused."));
            EXPECT_TRUE(HitHooked().empty()) << "let go of the players while their entities exist";
            c.whilePaused(*this, Server());
            Frames(3);

            if (!unloadWhilePaused) {
                Run("meta unpause " + std::to_string(id_));
                EXPECT_EQ(HitHooked(), PresentEntities()) << "every player present, once, on his current entity";
                ASSERT_GT(AddBot("Eve"), 0);
                EXPECT_EQ(HitHooked(), PresentEntities()) << "and it follows joins again";
            }
            Run("meta unload " + std::to_string(id_));
            EXPECT_TRUE(HooksOf(Server().ListHooks(), id_).empty());
            EXPECT_TRUE(Server().Hooks().LeftBehind(id_).empty()) << "the plug-in removed its own hooks";
            // The late load and the unpause ran the level start outside any hooked call.
            EXPECT_EQ(0, Server().Hooks().MetaCallsOutsideHooks());

            // Next round starts from an empty server on the first map.
            for (int slot = 1; slot <= Server().MaxClients(); ++slot)
                if (Server().EdictOfSlot(slot) && Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(slot)))
                    Server().RemovePlayer(slot);
            Run("map de_dust");
        }
    }
}
