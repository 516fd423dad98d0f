// What the game-event tests share: a server of one game with the plug-in and players, events
// handed to the plug-in exactly as a game would hand them (any fields, any values), and
// short ways to read the bleeding, head-shot blood, gibs, ragdolls and views that followed.
#pragma once
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "effects_fixture.h"
#include "public/igameevents.h"

namespace crimzor_test {

// One field of a hand-made event: an integer, a boolean or a text.
struct EventField {
    enum Kind { kInt, kBool, kText } kind;
    const char *key;
    int number;
    std::string text;
    static EventField Int(const char *key, int value) { return {kInt, key, value, ""}; }
    static EventField Bool(const char *key, bool value) { return {kBool, key, value ? 1 : 0, ""}; }
    static EventField Text(const char *key, std::string value) { return {kText, key, 0, std::move(value)}; }
};

class EventsFixture : public EffectsFixture {
protected:
    // The game, its players (slots 1..players) and one bleeding impact per pulse, so pulses
    // can be counted; the players stand apart enough to be told apart.
    void StartRound(const std::string &game, int players = 3) {
        StartGame(game, players);
        Run("vrax_bleed_loop 1");
        players_ = players;
        PlaceAll();
    }
    // Slot 1 in the middle, the others 300 units around him 40 degrees apart (slot 2 at
    // (300, 0), slot 3 at (230, 193), slot 4 at (52, 295), ...): his bullets reach each of them
    // past no one else. A round restart spawns everybody elsewhere; this puts them back.
    void PlaceAll() {
        Run("sim_move 1 0 0 0");
        for (int slot = 2; slot <= players_; ++slot) {
            double angle = (slot - 2) * 40.0 * 3.14159265358979 / 180.0;
            Run("sim_move " + std::to_string(slot) + " " + std::to_string((int)std::lround(300 * std::cos(angle))) +
                " " + std::to_string((int)std::lround(300 * std::sin(angle))) + " 0");
        }
    }

    int UserId(int slot) { return Server().Engine().GetPlayerUserId(Edict(slot)); }

    // Fires the event through the engine's manager, to every listener, as the game would.
    void Fire(const char *name, std::initializer_list<EventField> fields) {
        IGameEvent *event = Server().Events().CreateEvent(name, true);
        ASSERT_NE(event, nullptr);
        for (const EventField &f : fields) {
            if (f.kind == EventField::kInt) event->SetInt(f.key, f.number);
            else if (f.kind == EventField::kBool) event->SetBool(f.key, f.number != 0);
            else event->SetString(f.key, f.text.c_str());
        }
        Server().Events().FireEvent(event, false);
    }

    // Marks in the records kept by the engine.
    struct Mark {
        size_t effects, entities, views;
    };
    Mark Now() {
        return {Effects().size(), Server().Observer().EntityChanges().size(), Server().Views().Changes().size()};
    }

    double Seconds(int tick) const { return tick / 66.0; }
    double NowSeconds() { return Server().Clock().RealTime(); }

    // Bleeding pulses since the mark: with one impact per pulse, the impacts at a player that
    // come without a spray (a bullet's blood always has its sprays).
    std::vector<double> PulseTimes(const Mark &m, int slot) {
        std::vector<double> times;
        for (const auto &e : EffectsSince(m.effects))
            if (e.name == "bloodimpact" && e.data.m_vNormal == Vector(0, 0, 2000) && Near(e.origin, slot))
                times.push_back(Seconds(e.tick));
        return times;
    }
    int Pulses(const Mark &m, int slot) { return (int)PulseTimes(m, slot).size(); }
    int AllPulses(const Mark &m) {
        int n = 0;
        for (const auto &e : EffectsSince(m.effects))
            if (e.name == "bloodimpact" && e.data.m_vNormal == Vector(0, 0, 2000)) ++n;
        return n;
    }
    // Head-shot blood: sprays straight up.
    int HeadShotSprays(const Mark &m) {
        int n = 0;
        for (const auto &e : EffectsSince(m.effects))
            if (e.name == "bloodspray" && e.data.m_vNormal == Vector(0, 0, 100)) ++n;
        return n;
    }
    // Entities of a class created (or removed) since the mark.
    int Created(const Mark &m, const std::string &className, bool created = true) {
        int n = 0;
        const auto &all = Server().Observer().EntityChanges();
        for (size_t i = m.entities; i < all.size(); ++i)
            if (all[i].className == className && all[i].created == created) ++n;
        return n;
    }
    int Gibs(const Mark &m) { return Created(m, "prop_physics_multiplayer"); }
    int RagdollsRemoved(const Mark &m) { return Created(m, RagdollClass(), false); }
    std::string RagdollClass() {
        int game = Server().SimGame()->GameId();
        return game == 1 ? "cs_ragdoll" : game == 2 ? "dod_ragdoll" : "hl2mp_ragdoll";
    }
    std::vector<simhost::ViewTable::Change> ViewsSince(const Mark &m) {
        const auto &all = Server().Views().Changes();
        return {all.begin() + (long)m.views, all.end()};
    }

    bool Near(const Vector &point, int slot) {
        SimPlayerState state{};
        if (!Combat()->GetPlayer(Edict(slot), &state)) return false;
        Vector d = point - state.origin;
        return d.x * d.x + d.y * d.y < 32.0f * 32.0f;
    }

private:
    int players_ = 0;
};

}  // namespace crimzor_test
