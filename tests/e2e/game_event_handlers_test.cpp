// The plug-in's handlers driven by the game's own events: bleeding from "player_hurt", the
// body's fate at "player_death", the round and spawn resets and the bomb, on each game.
#include <string>
#include <vector>

#include "events_fixture.h"

using crimzor_test::EventField;
using crimzor_test::EventsFixture;

namespace {

// Drives the plug-in's handlers in two ways: events fired directly with chosen fields, and
// simulated shots, falls and blasts that make the game send its own. A test starts a round,
// changes settings, takes a Mark, acts, lets simulated time pass and then counts what was recorded
// since the Mark. The place of the Mark therefore matters: effects from before it are left out,
// and one Mark used for several checks gives running totals. Two tables of kills and one of games
// feed the parameterised suites.
class HurtHandling : public EventsFixture {};

TEST_F(HurtHandling, BleedingStartsAtTheThresholdAndAboveNoHealth) {
    // Bleeding needs a health from 1 to 20: 20 and 1 are inside, 21 is one too many, and 0 or -5
    // means the player is already dead.
    struct Case {
        int health;
        bool bleeds;
    } cases[] = {{20, true}, {21, false}, {1, true}, {0, false}, {-5, false}, {100, false}};
    StartRound("cstrike", 6);
    Mark m = Now();
    // Slots count from 1, so case 0 (health 20) goes to player 1 and case 5 (health 100) to player
    // 6. One player per case keeps the results apart.
    for (int i = 0; i < 6; ++i)
        Fire("player_hurt", {EventField::Int("userid", UserId(i + 1)), EventField::Int("health", cases[i].health)});
    // Long enough for the first pulse at the default interval and too short for a second, so
    // exactly 1 can be expected.
    Advance(5.2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Pulses(m, i + 1), cases[i].bleeds ? 1 : 0) << "health " << cases[i].health;
}

TEST_F(HurtHandling, ThePlayerInTheServersLastSlotIsFoundByHisUserId) {
    // Set before the round starts so that three players fill the server. A search over the slots
    // that stopped one short would miss player 3.
    options.maxClients = 3;
    StartRound("cstrike", 3);
    Mark m = Now();
    Fire("player_hurt", {EventField::Int("userid", UserId(3)), EventField::Int("health", 10)});
    Advance(5.2);
    EXPECT_EQ(Pulses(m, 3), 1) << "slot 3 of 3 bleeds";
}

// Each event's player is found by his user id; a slot found once must not answer for the id
// after its player has gone, whoever is in it now.
TEST_F(HurtHandling, AUserIdFoundOnceIsNotTakenForTheNextPlayerInItsSlot) {
    StartRound("cstrike", 3);
    // Both ids are read while their owners are still in place, because slot 3 will answer with
    // another id later.
    int leaverId = UserId(3), heldId = UserId(2);
    // Health 50 starts no bleeding, but the plug-in has to look the id up, so any slot it
    // remembers for the id is remembered from here on.
    Fire("player_hurt", {EventField::Int("userid", leaverId), EventField::Int("health", 50)});
    Fire("player_hurt", {EventField::Int("userid", heldId), EventField::Int("health", 50)});

    ASSERT_TRUE(Server().RemovePlayer(3));
    ASSERT_EQ(AddBot("Newcomer"), 3) << "the newcomer takes the slot that was left";
    int newcomerId = UserId(3);
    // If the game gave the same id again, the checks below would prove nothing.
    ASSERT_NE(newcomerId, leaverId);
    // Unlike slot 3, slot 2 gets no new player: the game still holds the old one, but as
    // disconnected.
    ASSERT_TRUE(Server().SimGame()->HoldPlayerDisconnected(Edict(2)));
    PlaceAll();

    Mark m = Now();
    // Health 10 is low enough to bleed, so a stale match of id and slot would show up as a pulse.
    Fire("player_hurt", {EventField::Int("userid", leaverId), EventField::Int("health", 10)});
    Fire("player_hurt", {EventField::Int("userid", heldId), EventField::Int("health", 10)});
    Advance(5.2);
    EXPECT_EQ(Pulses(m, 3), 0) << "the leaver's id is not the newcomer's";
    EXPECT_EQ(Pulses(m, 2), 0) << "a player the game holds disconnected is nobody's";

    // The counter-check: the same slot does bleed for the right id. The count still runs from the
    // first Mark, so 1 also means that the old id's hit added nothing late.
    Fire("player_hurt", {EventField::Int("userid", newcomerId), EventField::Int("health", 10)});
    Advance(5.2);
    EXPECT_EQ(Pulses(m, 3), 1) << "the newcomer is found by his own id";
}

TEST_F(HurtHandling, OneBleedingAtATimeWithTheIntervalsWholeSeconds) {
    StartRound("cstrike");
    Run("vrax_time_between_bleeding 2.5");  // read as 2
    Mark m = Now();
    double start = NowSeconds();
    // 85 of 100 health gone leaves 15, which is under the threshold of 20.
    Run("sim_shoot 1 2 2 ak47 85");
    Advance(1.0);
    Run("sim_shoot 1 2 2 ak47 5");  // still bleeding: no second chain
    // Seven seconds have passed since the first shot, which gives pulses at about 2, 4 and 6. A
    // second chain from the hit at 1 s would add more at about 3 and 5, and an interval of 2.5
    // would give only two.
    Advance(6.0);
    auto times = PulseTimes(m, 2);
    ASSERT_EQ(times.size(), 3u);
    // The window ends below 2.5, so an interval that kept its fraction fails here.
    EXPECT_GE(times[0] - start, 2.0);
    EXPECT_LT(times[0] - start, 2.2);
    EXPECT_NEAR(times[1] - times[0], 2.0, 0.11);
    EXPECT_NEAR(times[2] - times[1], 2.0, 0.11);
}

TEST_F(HurtHandling, AHeadHitPlaysHeadShotBloodWhetherOrNotBleedingIsOn) {
    StartRound("cstrike");
    Run("vrax_bleed_effects 0; vrax_headshot_loop 4");
    Mark m = Now();
    // 90 damage leaves 10 health, where bleeding would start if it were on. The four bursts thus
    // come from the head hit alone.
    Run("sim_shoot 1 2 1 deagle 90");
    EXPECT_EQ(HeadShotSprays(m), 4);
    Run("sim_shoot 1 2 2 deagle 1");
    EXPECT_EQ(HeadShotSprays(m), 4) << "a body hit adds none";
    // Time enough for two pulses at the default interval, had a bleeding begun.
    Advance(12);
    EXPECT_EQ(Pulses(m, 2), 0);
}

// How a kill ends for the body: gibs made, ragdoll removed.
struct DeathCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that gtest accepts in a name.
    const char *name;
    // Console commands run before the kill; an empty text keeps the defaults.
    const char *settings;
    int hitgroup;  // of the killing bullet
    const char *weapon;
    // 10 is the full default set, 1 the head alone, 0 none.
    int gibs;
    bool ragdollRemoved;
};

class DeathHandling : public EventsFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathHandling, TheKillDecidesTheBody) {
    const DeathCase &c = GetParam();
    StartRound("cstrike");
    Run(c.settings);
    Mark m = Now();
    // Gives for example "sim_shoot 1 2 1 ak47 200": player 1 hits player 2 in hitgroup 1, the
    // head, with more damage than his 100 health.
    Run(std::string("sim_shoot 1 2 ") + std::to_string(c.hitgroup) + " " + c.weapon + " 200");
    EXPECT_EQ(Gibs(m), c.gibs);
    EXPECT_EQ(RagdollsRemoved(m), c.ragdollRemoved ? 1 : 0);
}

// The rows fix these rules. A gib weapon is matched by a case-sensitive search inside the weapon's
// name, and it goes before a head shot. For head shots vrax_headshot_gibs 1 throws the head, 2 the
// full set, and 0 or an unknown value nothing, though the ragdoll still goes. With
// vrax_gib_effects 0 a gib weapon leaves the ragdoll, while a head shot still removes it. The list
// "ak47, " ends in an empty entry, which is found in any name, so even m4a1 gibs.
INSTANTIATE_TEST_SUITE_P(
    Kills, DeathHandling,
    ::testing::Values(DeathCase{"GibWeapon", "", 2, "hegrenade", 10, true},
                      DeathCase{"GibWeaponInsideAName", "", 2, "weapon_hegrenade_x", 10, true},
                      DeathCase{"GibWeaponOtherCase", "", 2, "HEGRENADE", 0, false},
                      DeathCase{"DayOfDefeatFragment", "", 2, "frag_us", 10, true},
                      DeathCase{"PlainBodyKill", "", 2, "ak47", 0, false},
                      DeathCase{"HeadShotThrowsTheHead", "", 1, "ak47", 1, true},
                      DeathCase{"GibWeaponWinsOverHeadShot", "vrax_headshot_gibs 1", 1, "hegrenade", 10, true},
                      DeathCase{"HeadShotGibsNone", "vrax_headshot_gibs 0", 1, "ak47", 0, true},
                      DeathCase{"HeadShotGibsAll", "vrax_headshot_gibs 2", 1, "ak47", 10, true},
                      DeathCase{"HeadShotGibsUnknownValue", "vrax_headshot_gibs 7", 1, "ak47", 0, true},
                      DeathCase{"HeadShotKeepsTheRagdoll", "vrax_headshot_doll 0", 1, "ak47", 1, false},
                      DeathCase{"GibWeaponKeepsTheRagdoll", "vrax_remove_ragdoll 0", 2, "hegrenade", 10, false},
                      DeathCase{"GibEffectsOff", "vrax_gib_effects 0", 2, "hegrenade", 0, false},
                      DeathCase{"GibEffectsOffHeadShotAll", "vrax_gib_effects 0; vrax_headshot_gibs 2", 1, "ak47", 0, true},
                      DeathCase{"ListedEmptyEntryMatchesAll", "vrax_gib_weapons \"ak47, \"", 2, "m4a1", 10, true}),
    [](const ::testing::TestParamInfo<DeathCase> &info) { return std::string(info.param.name); });

class DeathMarks : public EventsFixture {};

TEST_F(DeathMarks, TheGamesMarkOrAHeadHitMakesAHeadShotKill) {
    StartRound("cstrike");
    // The game marks a head shot the last hit did not make.
    Run("vrax_enabled 0");
    // The plug-in is off for this kill, so its handlers miss the game's own death event and the
    // body is still untouched when the next one is fired by hand.
    Run("sim_shoot 1 2 2 ak47 200");
    Run("vrax_enabled 1");
    Mark m = Now();
    Fire("player_death", {EventField::Int("userid", UserId(2)), EventField::Int("attacker", UserId(1)),
                          EventField::Text("weapon", "ak47"), EventField::Bool("headshot", true)});
    // The ak47 is no gib weapon and the last hit was to hitgroup 2, so the one gib can only come
    // from the event's headshot field.
    EXPECT_EQ(Gibs(m), 1);
    EXPECT_EQ(RagdollsRemoved(m), 1);
}

TEST_F(DeathMarks, AWorldKillOnlyStopsTheBleedingAndKeepsTheHeadHit) {
    StartRound("cstrike");
    Mark m = Now();
    Run("sim_shoot 1 2 1 ak47 85");  // bleeding, hit in the head
    // A death by falling has the world as its attacker. It takes neither the gib nor the ragdoll
    // path, although the last hit was to the head.
    Run("sim_fall 2");
    EXPECT_EQ(Gibs(m), 0);
    EXPECT_EQ(RagdollsRemoved(m), 0);
    Advance(12);
    EXPECT_EQ(Pulses(m, 2), 0) << "the first pulse finds the bleeding over";
    // The head hit is still on record for the next kill the plug-in hears of.
    Fire("player_death", {EventField::Int("userid", UserId(2)), EventField::Int("attacker", UserId(1)),
                          EventField::Text("weapon", "ak47")});
    // The event has no headshot field, so the gib comes from the remembered head hit. A fall that
    // cleared that record would give 0 here.
    EXPECT_EQ(Gibs(m), 1);
}

TEST_F(DeathMarks, ASuicideIsAKillLikeAnyOther) {
    StartRound("cstrike");
    // Only 10 damage: the player lives on, and the head hit is what the plug-in remembers of him.
    Run("sim_shoot 1 2 1 ak47 10");
    Mark m = Now();
    // Here the victim dies by his own hand and not by the world's, so the kill is handled in full,
    // unlike the fall above.
    Run("sim_suicide 2");
    EXPECT_EQ(Gibs(m), 1) << "his last hit was to the head";
    EXPECT_EQ(RagdollsRemoved(m), 1);
}

struct SkullCamCase {
    const char *settings;
    double seconds;  // 0: no camera
};

class SkullCamAfterHeadShot : public EventsFixture, public ::testing::WithParamInterface<SkullCamCase> {};

TEST_P(SkullCamAfterHeadShot, TheVictimWatchesHisHeadForTheSetTime) {
    StartRound("cstrike");
    Run(GetParam().settings);
    Mark m = Now();
    double start = NowSeconds();
    Run("sim_shoot 1 2 1 ak47 200");
    ASSERT_EQ(Gibs(m), 1);
    // One second past the set time, so the view must be back by now. Where no camera is expected,
    // that second would still show one being switched on.
    Advance(GetParam().seconds + 1);
    auto views = ViewsSince(m);
    if (GetParam().seconds == 0) {
        EXPECT_TRUE(views.empty());
        return;
    }
    // Two changes and no more: onto the head and back.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].client, 2);
    EXPECT_NE(views[0].viewEntity, 2) << "on the flying head";
    EXPECT_EQ(views[1].viewEntity, 2) << "then his own eyes";
    EXPECT_NEAR(Seconds(views[1].tick) - start, GetParam().seconds, 0.11);
}

// The fraction of 2.5 counts here, unlike in the bleeding interval, yet 0.5 gives no camera at
// all.
INSTANTIATE_TEST_SUITE_P(Settings, SkullCamAfterHeadShot,
                         ::testing::Values(SkullCamCase{"vrax_skull_cam_hs 1; vrax_skull_cam 2.5", 2.5},
                                           SkullCamCase{"vrax_skull_cam_hs 1; vrax_skull_cam 6", 6},
                                           SkullCamCase{"vrax_skull_cam_hs 1; vrax_skull_cam 0.5", 0},
                                           SkullCamCase{"vrax_skull_cam_hs 0; vrax_skull_cam 6", 0}));

class RoundHandling : public EventsFixture {};

TEST_F(RoundHandling, RoundEndGivesBackEverySkullCameraAndNoOtherView) {
    StartRound("cstrike", 4);
    // The players stand far apart, so that the two blasts of radius 50 below kill players 2 and 3
    // and leave player 4 at 3000 alone.
    Run("sim_move 2 300 0 0; sim_move 3 600 0 0; sim_move 4 3000 0 0");
    Run("sim_explode 300 0 40 50 200 hegrenade 1; sim_explode 600 0 40 50 200 hegrenade 1");
    // Taken after the kills, so the two switches onto the skulls are not counted, only the way
    // back.
    Mark m = Now();
    Run("sim_round_end 2 8");
    auto views = ViewsSince(m);
    // Players 1 and 4 had no skull camera, and a view set for them would make this more than 2.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].client, 2);
    EXPECT_EQ(views[0].viewEntity, 2);
    EXPECT_EQ(views[1].client, 3);
    EXPECT_EQ(views[1].viewEntity, 3);
    // Longer than the default camera time of 6 seconds, so both timers have run out.
    Advance(8);
    EXPECT_EQ(ViewsSince(m).size(), 2u) << "the camera timers find nothing left to undo";
}

TEST_F(RoundHandling, ASpawnStopsTheBleedingBeforeOrAfterItsFirstPulse) {
    StartRound("cstrike");
    Run("vrax_time_between_bleeding 2");
    // Players 2 and 3 are both left with 15 health and bleed at the same interval; only the moment
    // of their respawn differs.
    Run("sim_shoot 1 2 2 ak47 85; sim_shoot 1 3 2 ak47 85");
    Mark m = Now();
    ASSERT_TRUE(Server().SimGame()->RespawnPlayer(Edict(2)));  // before the first pulse
    // With an interval of 2 seconds this holds one pulse: player 3 gets his, and player 2, already
    // respawned, must not.
    Advance(3);
    EXPECT_EQ(Pulses(m, 3), 1);
    ASSERT_TRUE(Server().SimGame()->RespawnPlayer(Edict(3)));  // the chain runs under a new id
    Mark respawned = Now();
    // A chain that survived the respawn would pulse about five times in this span.
    Advance(10);
    EXPECT_EQ(Pulses(m, 2), 0);
    EXPECT_EQ(AllPulses(respawned), 0);
}

TEST_F(RoundHandling, OneOrTwoRoundStartsEndBleedingAndBombMarks) {
    // A second start in a row must leave things as clean as a single one.
    for (int starts : {1, 2}) {
        SCOPED_TRACE(std::to_string(starts) + " round starts");
        StartRound("cstrike");
        Run("sim_shoot 1 3 2 ak47 85");  // bleeding
        // Being off, the plug-in does not hear this bomb's own explosion event, which would use
        // the marks up. 10 damage keeps the victim alive.
        Run("vrax_enabled 0; sim_bomb 300 0 40 100 10 1; vrax_enabled 1");  // marked, not exploded
        Mark m = Now();
        for (int i = 0; i < starts; ++i) Fire("round_start", {});
        // Had a mark outlived the round start, this would blow its owner apart.
        Fire("bomb_exploded", {});
        Advance(12);
        EXPECT_EQ(Pulses(m, 3), 0);
        EXPECT_EQ(Gibs(m), 0);
        // Ends this pass's server so that StartRound can begin afresh. gtest calls TearDown again
        // after the test body, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(RoundHandling, BombVictimsBlowApartOnceAndOneWhoLeftIsSkipped) {
    StartRound("cstrike", 4);
    Mark m = Now();
    Run("sim_bomb 265 96 36 120 5000 1");  // kills 2 and 3
    // Two victims with 10 gibs each.
    EXPECT_EQ(Gibs(m), 20);
    EXPECT_EQ(RagdollsRemoved(m), 2);
    Fire("bomb_exploded", {});
    EXPECT_EQ(Gibs(m), 20) << "the marks were used up";

    // Marked while the plug-in is off, then one victim leaves before the blast is announced.
    Run("sim_round_start");
    PlaceAll();
    // The same blast with 10 damage in place of 5000: it marks players 2 and 3 without killing
    // them, and the marks stay open because the explosion goes unheard.
    Run("vrax_enabled 0; sim_bomb 265 96 36 120 10 1; vrax_enabled 1");
    ASSERT_TRUE(Server().RemovePlayer(3));
    m = Now();
    Fire("bomb_exploded", {});
    // Only player 2 is left to blow apart; the mark of the empty slot is passed over.
    EXPECT_EQ(Gibs(m), 10);
    EXPECT_EQ(AddBot("Late"), 3);
    // The newcomer in slot 3 must not inherit the leaver's mark, and player 2's is spent, so the
    // total stays at 10.
    Fire("bomb_exploded", {});
    EXPECT_EQ(Gibs(m), 10);
}

TEST_F(RoundHandling, WhileDisabledNoHandlerRunsButEveryHitStillBleedsOnScreen) {
    StartRound("cstrike", 3);
    Run("sim_shoot 1 2 2 ak47 85");  // bleeding before the switch
    Run("vrax_enabled 0");
    Mark m = Now();
    Run("sim_shoot 1 3 1 ak47 85");
    size_t shotEffects = EffectsSince(m.effects).size();
    EXPECT_GT(shotEffects, 1u) << "the game's blood and the plug-in's bursts";
    // Head shot blood comes from the hurt handler, which is off, while the bursts counted above
    // come with the hit itself.
    EXPECT_EQ(HeadShotSprays(m), 0);
    Run("sim_bomb 300 0 36 60 10 1");  // the hit hook marks the bomb's victim; its blast goes unheard
    EXPECT_EQ(Gibs(m), 0);
    Run("sim_round_start");  // round start and spawns go unheard
    PlaceAll();
    // With the plug-in on, a grenade kill like this would give 10 gibs.
    Run("sim_explode 230 193 36 50 500 hegrenade 1");
    EXPECT_EQ(Gibs(m), 0);
    // Room for two pulses of player 2, whose chain runs on its own timer and does not need the
    // handlers.
    Advance(11);
    EXPECT_EQ(Pulses(m, 2), 2) << "the bleeding that began goes on";
    EXPECT_EQ(Pulses(m, 3), 0) << "none begins";
    Run("vrax_enabled 1");
    Fire("bomb_exploded", {});
    EXPECT_EQ(Gibs(m), 10) << "the bomb's mark outlived the round start nobody handled";
}

TEST_F(RoundHandling, ARestartClearsTheGamesBloodAndKeepsPermanentStains) {
    StartRound("cstrike");
    Run("vrax_time_between_bleeding 2");
    Run("sim_shoot 1 2 2 ak47 85");
    // At an interval of 2 seconds each wait of 2.2 holds one pulse, at about 2 and 4. The setting
    // changes between them, so there is one decal of each kind.
    Advance(2.2);  // a pulse with the game's own decal
    Run("vrax_permanent_decals 1");
    Advance(2.2);  // one with a permanent one
    ASSERT_EQ(Server().Observer().GameDecals().size(), 1u);
    ASSERT_EQ(Server().StaticDecals().All().size(), 1u);
    Run("sim_round_start");
    EXPECT_TRUE(Server().Observer().GameDecals().empty());
    EXPECT_EQ(Server().StaticDecals().All().size(), 1u);
}

// Events are data from the game: whatever they carry, the result is the plug-in's own rule.
class EventBadInput : public EventsFixture {};

TEST_F(EventBadInput, MissingFieldsUnknownIdsAndOddWeaponsGiveThePlainResult) {
    StartRound("cstrike", 4);
    int leftId = UserId(4);
    ASSERT_TRUE(Server().RemovePlayer(4));
    Mark m = Now();
    // No id, an id not given out, the id of a player who left, and a negative one. For a real
    // player health 5 would bleed and the grenade would gib.
    for (int id : {0, 9999, leftId, -1}) {
        Fire("player_hurt", {EventField::Int("userid", id), EventField::Int("health", 5)});
        Fire("player_death", {EventField::Int("userid", id), EventField::Int("attacker", UserId(1)),
                              EventField::Text("weapon", "hegrenade")});
        Fire("player_spawn", {EventField::Int("userid", id)});
    }
    // Without fields the handlers have only their defaults to go by, and these must lead to no
    // player.
    for (const char *name : {"player_hurt", "player_death", "player_spawn", "round_end", "bomb_exploded"})
        Fire(name, {});
    // Texts where numbers belong: neither may be taken for a player or a health.
    Fire("player_hurt", {EventField::Text("userid", "two"), EventField::Text("health", "")});
    Advance(6);
    EXPECT_EQ(Gibs(m), 0);
    EXPECT_EQ(Pulses(m, 1) + Pulses(m, 2) + Pulses(m, 3), 0);

    // An attacker who left is the world; odd weapon names are just names.
    Run("sim_shoot 1 2 2 ak47 10; sim_shoot 1 3 2 ak47 10");
    // The grenade would give 10 gibs, but an attacker who cannot be found counts as the world,
    // whose kills leave the body alone.
    Fire("player_death", {EventField::Int("userid", UserId(2)), EventField::Int("attacker", leftId),
                          EventField::Text("weapon", "hegrenade")});
    EXPECT_EQ(Gibs(m), 0);
    std::string longName(100000, 'x');
    Fire("player_death", {EventField::Int("userid", UserId(3)), EventField::Int("attacker", UserId(1)),
                          EventField::Text("weapon", longName)});
    Fire("player_death", {EventField::Int("userid", UserId(3)), EventField::Int("attacker", UserId(1)),
                          EventField::Text("weapon", "")});
    EXPECT_EQ(Gibs(m), 0);
    // The listed name comes after 100000 other characters, so the 10 gibs show that the weapon's
    // name is searched to its end and not cut.
    Fire("player_death", {EventField::Int("userid", UserId(3)), EventField::Int("attacker", UserId(1)),
                          EventField::Text("weapon", longName + "hegrenade")});
    EXPECT_EQ(Gibs(m), 10);
}

// The same round on each game, with its own weapon names and event fields.
struct GameRound {
    const char *game;
    const char *grenade;
    // Run before the first shot; the hl2mp row sets its own list of gib weapons here.
    const char *settings;
};

class RoundOnEachGame : public EventsFixture, public ::testing::WithParamInterface<GameRound> {};

TEST_P(RoundOnEachGame, ShotsBleedingAHeadShotKillAndAGrenadeKill) {
    const GameRound &g = GetParam();
    StartRound(g.game, 4);
    Run(g.settings);
    Mark m = Now();
    Run("sim_shoot 1 2 2 w 40; sim_shoot 1 2 2 w 40");  // 20 left: bleeding
    Advance(5.2);
    EXPECT_EQ(Pulses(m, 2), 1);
    // "w" is no gib weapon, so the one gib is the head.
    Run("sim_shoot 1 3 1 w 200");  // a head shot, marked or not by the game
    EXPECT_EQ(Gibs(m), 1);
    Run("sim_explode 52 295 36 100 500 " + std::string(g.grenade) + " 1");
    // The count runs on from the same Mark: 1 from the head shot and 10 from the grenade.
    EXPECT_EQ(Gibs(m), 11);
    EXPECT_EQ(RagdollsRemoved(m), 2);
    Run("sim_round_end; sim_round_start");
    // Taken after the new round has begun, so player 2's earlier pulse is left out and only a
    // chain that lived on would count.
    Mark after = Now();
    Advance(12);
    EXPECT_EQ(Pulses(after, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Games, RoundOnEachGame,
                         ::testing::Values(GameRound{"cstrike", "hegrenade", ""}, GameRound{"dod", "frag_us", ""},
                                           GameRound{"dod", "riflegren_ger", ""},
                                           GameRound{"hl2mp", "grenade_frag",
                                                     "vrax_gib_weapons \"grenade_frag, rpg_missile\""}),
                         [](const ::testing::TestParamInfo<GameRound> &info) {
                             // dod is in the table twice, so the game alone would give two tests
                             // one name; with the grenade they are dod_frag_us and
                             // dod_riflegren_ger.
                             return std::string(info.param.game) + "_" + info.param.grenade;
                         });

}  // namespace
