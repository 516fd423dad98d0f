/*
 * Records a round by copying what the server's growing lists have gained since the last look.
 * Start stores the lists' sizes in seen_ as cursors; Gather, run at the start, on each frame,
 * before each console line and at the finish, moves them forward. Players and props are sampled
 * instead, and a row is added only on a change. Every row is stamped with an index into moments,
 * which MomentAt extends as the step or tick changes. Finish turns the record into JSON or a page
 * and writes it.
 */
#include "round_recorder.h"

#include <cmath>
#include <fstream>

#include "round_json.h"
#include "round_page.h"
#include "shared/sim_combat.h"
#include "shared/sim_interfaces.h"
#include "sim_server.h"

namespace simhost {
namespace {

// Closer than this counts as not moved: a prop at rest keeps one sample, a flying one has a
// sample every tick.
constexpr float kMovedUnits = 0.5f;
constexpr int kDamageBlast = 0x40;
const char kStepMark[] = "=== ";

RoundPoint PointOf(const Vector &v) { return {v.x, v.y, v.z}; }

float Distance(const RoundPoint &a, const RoundPoint &b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Eyes are not compared, so a change in them alone adds no row.
bool SamePlayer(const RoundRecord::Player &a, const RoundRecord::Player &b) {
    return a.name == b.name && a.connected == b.connected && a.alive == b.alive && a.team == b.team &&
           a.health == b.health && Distance(a.feet, b.feet) < kMovedUnits;
}

// For "/srv/game/" end is 8 and start is 4, so substr(5, 4) gives "game". An empty path, or one
// made only of separators, comes back unchanged.
std::string GameName(const std::string &gameDir) {
    size_t end = gameDir.find_last_not_of("/\\");
    if (end == std::string::npos) return gameDir;
    size_t start = gameDir.find_last_of("/\\", end);
    return gameDir.substr(start == std::string::npos ? 0 : start + 1,
                          end - (start == std::string::npos ? 0 : start + 1) + 1);
}

bool EndsWith(const std::string &text, const std::string &end) {
    // The size test must come first, as the unsigned subtraction would wrap for a shorter text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void RoundRecorder::Start(const std::string &path) {
    // A recording still running is discarded without being written.
    record_ = RoundRecord();
    record_.game = GameName(server_.GameDir());
    record_.map = server_.Levels().MapName();
    record_.tickInterval = server_.Clock().Globals().interval_per_tick;
    record_.budgetPerUpdate = TempEntityBudget::kPerUpdate;
    // Step 0 and moment 0 must exist before anything is stamped, because MomentAt reads the last
    // moment.
    record_.steps.push_back({"Before the first step", 0});
    record_.moments.push_back({0, server_.Clock().Globals().tickcount});
    // Only what happens from now on: what the server recorded before is not this recording's.
    const SimObserver &observer = server_.Observer();
    // The values are matched by position, so their order must follow the members of Seen.
    seen_ = Seen{observer.Effects().size(),
                 observer.GameDecals().size(),
                 server_.StaticDecals().All().size(),
                 observer.EntityChanges().size(),
                 server_.Views().Changes().size(),
                 server_.SimGame() ? static_cast<size_t>(server_.SimGame()->TraceAttackCount()) : 0};
    // With no last state known, the Gather below stores a first row for each client in use.
    lastPlayer_.clear();
    lastProp_.clear();
    path_ = path;
    recording_ = true;
    Gather();
}

// Unlike GameImage::Open, this writes to error without a null test, so the caller must pass a
// string.
bool RoundRecorder::Finish(std::string *error) {
    if (!recording_) {
        *error = "nothing is being recorded";
        return false;
    }
    Gather();
    // Cleared before the write, so a failed write ends the recording too, and a second Finish
    // reports that nothing is being recorded.
    recording_ = false;
    if (record_.map.empty()) record_.map = server_.Levels().MapName();
    std::string json = RoundJson(record_);
    // Binary mode keeps Windows from turning line feeds into CR LF.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    if (out) out << (EndsWith(path_, ".html") || EndsWith(path_, ".htm") ? RoundPage(json) : json);
    // Closing flushes the buffer, so the stream is tested afterwards to catch a write that fails
    // only then.
    out.close();
    if (!out) {
        *error = "cannot write " + path_;
        return false;
    }
    return true;
}

void RoundRecorder::OnConsoleLine(const std::string &line) {
    if (!recording_) return;
    // Must run before a new step is pushed: MomentAt stamps with the newest step, and events up to
    // this line belong to the previous one.
    Gather();
    if (line.compare(0, sizeof(kStepMark) - 1, kStepMark) == 0) {
        record_.steps.push_back({line.substr(sizeof(kStepMark) - 1), 0});
        // Set after the push because MomentNow takes the step from steps.size(). If "=== Shoot" is
        // the first mark, it becomes step 1, and a moment {1, tick} is opened for it even within
        // the same tick.
        record_.steps.back().firstMoment = MomentNow();
    }
    record_.console.push_back({MomentNow(), line});
}

void RoundRecorder::OnFrame() {
    if (recording_) Gather();
}

void RoundRecorder::NoteBlast(const std::string &weapon, const Vector &origin, float radius) {
    if (!recording_) return;
    record_.blasts.push_back({MomentNow(), weapon, PointOf(origin), radius});
}

int RoundRecorder::MomentNow() { return MomentAt(server_.Clock().Globals().tickcount); }

// Returns the last moment's index if step and tick both match, else appends one. After {1, 200},
// tick 200 reuses it and 201 adds {1, 201}. Only the last moment is compared, so an event with an
// earlier tick also adds a moment, and ticks need not rise along the list.
int RoundRecorder::MomentAt(int tick) {
    int step = static_cast<int>(record_.steps.size()) - 1;
    const RoundRecord::Moment &last = record_.moments.back();
    if (last.step != step || last.tick != tick) record_.moments.push_back({step, tick});
    return static_cast<int>(record_.moments.size()) - 1;
}

void RoundRecorder::Gather() {
    if (record_.map.empty()) record_.map = server_.Levels().MapName();
    // Asked again at each gathering until there is a name, as the combat interface may not be
    // there at the start.
    if (record_.gameBloodEffect.empty() && server_.Combat())
        record_.gameBloodEffect = server_.Combat()->BloodEffectName();
    GatherHits();  // before the players: a shot starts from the eyes the shooter had

    const SimObserver &observer = server_.Observer();
    const auto &effects = observer.Effects();
    if (seen_.effects > effects.size()) seen_.effects = 0;  // the observer was cleared
    for (; seen_.effects < effects.size(); ++seen_.effects) {
        const SimObserver::Effect &e = effects[seen_.effects];
        record_.effects.push_back({MomentAt(e.tick), e.name, PointOf(e.data.m_vOrigin), PointOf(e.data.m_vNormal),
                                   e.data.m_flScale, e.data.m_fFlags, e.data.m_nColor, e.recipients, e.dropped});
    }

    const auto &decals = observer.GameDecals();
    // A list shorter than its cursor has been emptied: with 5 seen and 2 present, a clear is noted
    // and both present decals are copied from index 0.
    if (seen_.gameDecals > decals.size()) {  // a new round took them from every client
        record_.decalClears.push_back(MomentNow());
        seen_.gameDecals = 0;
    }
    for (; seen_.gameDecals < decals.size(); ++seen_.gameDecals) {
        const auto &d = decals[seen_.gameDecals];
        record_.decals.push_back({MomentAt(d.tick), true, d.decal, PointOf(d.position), d.entityIndex});
    }
    const auto &statics = server_.StaticDecals().All();
    if (seen_.staticDecals > statics.size()) seen_.staticDecals = 0;
    for (; seen_.staticDecals < statics.size(); ++seen_.staticDecals) {
        const auto &d = statics[seen_.staticDecals];
        record_.decals.push_back(
            {MomentAt(d.tick), false, "decal " + std::to_string(d.decalIndex), PointOf(d.origin), d.entityIndex});
    }

    const auto &changes = observer.EntityChanges();
    if (seen_.entities > changes.size()) seen_.entities = 0;
    for (; seen_.entities < changes.size(); ++seen_.entities) {
        const auto &c = changes[seen_.entities];
        record_.entities.push_back({MomentAt(c.tick), c.entityIndex, c.className, c.created});
        // Players have their own samples and the world is not followed as a prop; their coming and
        // going is still recorded above.
        if (c.className == "player" || c.className == "worldspawn") continue;
        if (c.created) {
            // Moment -1 marks a prop not sampled yet, so GatherProps stores its first position
            // whatever the distance. An index used again starts afresh this way.
            lastProp_[c.entityIndex] = RoundRecord::Position{-1, c.entityIndex, {}, false};
        } else {
            lastProp_.erase(c.entityIndex);
        }
    }

    const auto &views = server_.Views().Changes();
    if (seen_.views > views.size()) seen_.views = 0;
    for (; seen_.views < views.size(); ++seen_.views)
        record_.views.push_back(
            {MomentAt(views[seen_.views].tick), views[seen_.views].client, views[seen_.views].viewEntity});

    GatherPlayers();
    GatherProps();
}

void RoundRecorder::GatherHits() {
    ISimGame *game = server_.SimGame();
    ISimCombat *combat = server_.Combat();
    if (!game || !combat) return;
    size_t count = static_cast<size_t>(game->TraceAttackCount());
    if (seen_.hits > count) seen_.hits = 0;
    for (; seen_.hits < count; ++seen_.hits) {
        SimTraceAttack hit{};
        // Skipping a hit still advances the cursor, so it is not tried again.
        if (!game->GetTraceAttack(static_cast<int>(seen_.hits), &hit)) continue;
        // A blast reaches its victims without a bullet; the explosion is drawn instead.
        if ((hit.damageType & kDamageBlast) || hit.attackerIndex < 1 || hit.attackerIndex > server_.MaxClients())
            continue;
        SimPlayerState shooter{};
        if (!combat->GetPlayer(server_.EdictOfSlot(hit.attackerIndex), &shooter)) continue;
        // Effects carry their own tick, but a hit is stamped with the moment of gathering, and its
        // start is where the shooter's eyes are then.
        record_.shots.push_back({MomentNow(), hit.attackerIndex, hit.victimIndex, PointOf(shooter.eyes),
                                 PointOf(hit.hitPosition), hit.hitgroup, hit.damage});
    }
}

void RoundRecorder::GatherPlayers() {
    ISimCombat *combat = server_.Combat();
    for (int slot = 1; slot <= server_.MaxClients(); ++slot) {
        const ClientRecord *client = server_.Clients().InUse(slot);
        auto last = lastPlayer_.find(slot);
        if (!client) {
            if (last != lastPlayer_.end()) {
                // A copy, because erasing the entry below ends the life of the original. The erase
                // also makes the farewell row appear once per departure.
                RoundRecord::Player gone = last->second;
                gone.moment = MomentNow();
                gone.connected = false;
                gone.alive = false;
                record_.players.push_back(gone);
                lastPlayer_.erase(last);
            }
            continue;
        }
        SimPlayerState state{};
        // Without a combat interface or a player state the client is still recorded, as not alive,
        // with team 0 and health 0.
        bool known = combat && combat->GetPlayer(server_.EdictOfSlot(slot), &state);
        RoundRecord::Player now{0,
                                slot,
                                client->name,
                                client->fake,
                                true,
                                known && state.alive,
                                known ? state.team : 0,
                                known ? state.health : 0,
                                PointOf(state.origin),
                                PointOf(state.eyes)};
        if (last != lastPlayer_.end() && SamePlayer(last->second, now)) continue;
        // Stamped only once the row is kept, since MomentNow may append a moment and an unchanged
        // player should not cause one.
        now.moment = MomentNow();
        record_.players.push_back(now);
        lastPlayer_[slot] = now;
    }
}

void RoundRecorder::GatherProps() {
    ISimCombat *combat = server_.Combat();
    if (!combat) return;
    // Holds only entities whose creation was seen during this recording; one that cannot be
    // described now is skipped and stays listed until its removal is reported.
    for (auto &entry : lastProp_) {
        edict_t *edict = server_.Edicts().InUse(entry.first);
        SimEntityState state{};
        if (!edict || !combat->DescribeEntity(edict, &state)) continue;
        RoundRecord::Position now{0, entry.first, PointOf(state.origin), state.physics && state.asleep};
        RoundRecord::Position &last = entry.second;
        // Distance is measured from the last stored sample, not the last look, so slow drift adds
        // up: at 0.2 units a look, the third (0.6) is stored. Coming to rest or waking also adds a
        // row.
        if (last.moment >= 0 && Distance(last.origin, now.origin) < kMovedUnits && last.resting == now.resting)
            continue;
        now.moment = MomentNow();
        record_.positions.push_back(now);
        last = now;
    }
}

}  // namespace simhost
