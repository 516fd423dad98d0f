/*
 * Builds and fires game events from per-game tables of event and field declarations. An Announce
 * function creates a temporary Notice, which looks the event up for the game this image is
 * compiled for and asks the event manager for an event object. The chained setters check each
 * field against the same tables and pass over undeclared ones, so one chain serves all three
 * games. The event is fired when the temporary is destroyed at the end of the statement.
 */
#include "game_event_notices.h"

#include <cstring>

#include "base_entity.h"
#include "engine_links.h"
#include "entity_classes.h"
#include "game_identity.h"
#include "public/eiface.h"
#include "public/igameevents.h"

namespace simhost {
namespace {

using T = EventFieldType;

struct EventDecl {
    const char *name;
    const EventFieldDecl *fields;
    int fieldCount;
};

// N is deduced from the array, so the count cannot drift from the list: Decl("player_spawn",
// kSpawn) gets fieldCount 1.
template <int N>
constexpr EventDecl Decl(const char *name, const EventFieldDecl (&fields)[N]) {
    return {name, fields, N};
}

// Field lists as each game's resource files declare them.
constexpr EventFieldDecl kCstrikeHurt[] = {{"userid", T::kShort},    {"attacker", T::kShort},  {"health", T::kByte},
                                           {"armor", T::kByte},      {"weapon", T::kString},   {"dmg_health", T::kByte},
                                           {"dmg_armor", T::kByte},  {"hitgroup", T::kByte}};
constexpr EventFieldDecl kDodHurt[] = {{"userid", T::kShort}, {"attacker", T::kShort}, {"health", T::kByte},
                                       {"damage", T::kByte},  {"hitgroup", T::kByte},  {"weapon", T::kString}};
constexpr EventFieldDecl kHl2mpHurt[] = {{"userid", T::kShort}, {"attacker", T::kShort}, {"health", T::kByte}};
constexpr EventFieldDecl kCstrikeDeath[] = {
    {"userid", T::kShort}, {"attacker", T::kShort}, {"weapon", T::kString}, {"headshot", T::kBool}};
constexpr EventFieldDecl kPlainDeath[] = {{"userid", T::kShort}, {"attacker", T::kShort}, {"weapon", T::kString}};
constexpr EventFieldDecl kSpawn[] = {{"userid", T::kShort}};
constexpr EventFieldDecl kRoundStart[] = {
    {"timelimit", T::kLong}, {"fraglimit", T::kLong}, {"objective", T::kString}};
constexpr EventFieldDecl kRoundEnd[] = {{"winner", T::kByte}, {"reason", T::kByte}, {"message", T::kString}};
constexpr EventFieldDecl kBombExploded[] = {{"userid", T::kShort}, {"site", T::kShort}};

constexpr EventDecl kCstrikeEvents[] = {Decl("player_hurt", kCstrikeHurt),   Decl("player_death", kCstrikeDeath),
                                        Decl("player_spawn", kSpawn),        Decl("round_start", kRoundStart),
                                        Decl("round_end", kRoundEnd),        Decl("bomb_exploded", kBombExploded)};
constexpr EventDecl kDodEvents[] = {Decl("player_hurt", kDodHurt), Decl("player_death", kPlainDeath),
                                    Decl("player_spawn", kSpawn), Decl("round_start", kRoundStart),
                                    Decl("round_end", kRoundEnd)};
constexpr EventDecl kHl2mpEvents[] = {Decl("player_hurt", kHl2mpHurt), Decl("player_death", kPlainDeath),
                                      Decl("player_spawn", kSpawn), Decl("round_start", kRoundStart),
                                      Decl("round_end", kRoundEnd)};

// An exact, case-sensitive search. The result points into a constant table, so callers may keep it
// for as long as they like.
template <int N>
const EventDecl *FindIn(const EventDecl (&events)[N], const char *name) {
    for (const EventDecl &e : events)
        if (std::strcmp(e.name, name) == 0) return &e;
    return nullptr;
}

// Null for a null name and for an event this game lacks: "bomb_exploded" is found only in the
// Counter-Strike table.
const EventDecl *FindEvent(const char *name) {
    if (!name) return nullptr;
    switch (kThisGame) {
        case kGameCstrike: return FindIn(kCstrikeEvents, name);
        case kGameDod: return FindIn(kDodEvents, name);
        case kGameHl2mp: return FindIn(kHl2mpEvents, name);
    }
    return nullptr;
}

// One event being filled: fields the game does not declare for it are left out.
class Notice {
public:
    // event_ stays null when the game does not declare the event, when there is no manager, or
    // when the manager creates none. The setters and the destructor then do nothing, so callers
    // need no check of their own.
    explicit Notice(const char *name) : decl_(FindEvent(name)) {
        IGameEventManager2 *manager = Links().gameEvents;
        if (decl_ && manager) event_ = manager->CreateEvent(name, false);
    }
    // A copy would hold the same event_ and fire it a second time.
    Notice(const Notice &) = delete;
    Notice &operator=(const Notice &) = delete;
    // Runs after the last setter of the chain, so the event goes out with its fields filled.
    // FireEvent takes the event over, which is why it is not freed here. The manager is read anew
    // from Links() and not kept from the constructor.
    ~Notice() {
        if (event_ && Links().gameEvents) Links().gameEvents->FireEvent(event_, false);
    }

    Notice &Int(const char *field, int value) {
        EventFieldType type;
        // event_ is tested first: it is set only when decl_ was found, so decl_ can be
        // dereferenced after it.
        if (!event_ || !DeclaredField(decl_->name, field, &type)) return *this;
        // The declared type picks the setter, not the caller: a value of 1 for "headshot" becomes
        // SetBool true in Counter-Strike, and is dropped in the other two games, whose
        // "player_death" has no such field. Byte, short and long all go through SetInt.
        if (type == T::kBool) event_->SetBool(field, value != 0);
        else if (type == T::kFloat) event_->SetFloat(field, static_cast<float>(value));
        else if (type == T::kString) event_->SetString(field, std::to_string(value).c_str());
        else event_->SetInt(field, value);
        return *this;
    }
    Notice &Bool(const char *field, bool value) { return Int(field, value ? 1 : 0); }
    Notice &Text(const char *field, const char *value) {
        EventFieldType type;
        // Text is never converted: a field declared with a type other than string is left out.
        if (!event_ || !DeclaredField(decl_->name, field, &type) || type != T::kString) return *this;
        event_->SetString(field, value ? value : "");
        return *this;
    }

private:
    const EventDecl *decl_;
    IGameEvent *event_ = nullptr;
};

}  // namespace

bool DeclaresEvent(const char *event) { return FindEvent(event) != nullptr; }

// *type is written only when the field is found, and type may be null when the caller wants just
// the yes or no.
bool DeclaredField(const char *event, const char *field, EventFieldType *type) {
    const EventDecl *decl = FindEvent(event);
    if (!decl || !field) return false;
    for (int i = 0; i < decl->fieldCount; ++i) {
        if (std::strcmp(decl->fields[i].name, field) != 0) continue;
        if (type) *type = decl->fields[i].type;
        return true;
    }
    return false;
}

int EventUserId(CBaseEntity *entity) {
    PlayerEntity *player = AsPlayer(entity);
    IVEngineServer *engine = Links().engine;
    if (!player || !engine || !player->Edict()) return 0;
    int id = engine->GetPlayerUserId(player->Edict());
    // Engine ids of 0 or below, such as -1 for no user, all become 0, the value events use for no
    // player.
    return id > 0 ? id : 0;
}

// Call it once the damage is already off m_iHealth, since that is read as the remaining health.
// The chain names the fields of all three games. For a hit of 30 that leaves 70, Counter-Strike
// sends health 70 and dmg_health 30, Day of Defeat sends health 70 and damage 30, and Deathmatch
// sends only the two ids and health 70.
void AnnouncePlayerHurt(PlayerEntity *victim, CBaseEntity *attacker, int damage, int hitgroup, const char *weapon) {
    if (!victim) return;
    // An overkill leaves a negative count: -15 is announced as 0.
    int health = victim->m_iHealth > 0 ? victim->m_iHealth : 0;
    Notice("player_hurt")
        .Int("userid", EventUserId(victim))
        .Int("attacker", EventUserId(attacker))
        .Int("health", health)
        .Int("armor", victim->m_ArmorValue)
        .Text("weapon", weapon)
        .Int("dmg_health", damage)
        .Int("dmg_armor", 0)
        .Int("damage", damage)
        .Int("hitgroup", hitgroup);
}

void AnnouncePlayerDeath(PlayerEntity *victim, CBaseEntity *attacker, const char *weapon, bool headshot) {
    if (!victim) return;
    Notice("player_death")
        .Int("userid", EventUserId(victim))
        .Int("attacker", EventUserId(attacker))
        .Text("weapon", weapon)
        .Bool("headshot", headshot);
}

void AnnouncePlayerSpawn(PlayerEntity *player) {
    if (!player) return;
    Notice("player_spawn").Int("userid", EventUserId(player));
}

// All three games share one field list for this event, so no field is dropped here; the same holds
// for "round_end".
void AnnounceRoundStart(int timelimit, int fraglimit, const char *objective) {
    Notice("round_start").Int("timelimit", timelimit).Int("fraglimit", fraglimit).Text("objective", objective);
}

void AnnounceRoundEnd(int winner, int reason, const char *message) {
    Notice("round_end").Int("winner", winner).Int("reason", reason).Text("message", message);
}

// In the other games the Notice holds no event, so both setters return at once and nothing is
// fired.
void AnnounceBombExploded(CBaseEntity *planter, int site) {
    Notice("bomb_exploded").Int("userid", EventUserId(planter)).Int("site", site);
}

}  // namespace simhost
