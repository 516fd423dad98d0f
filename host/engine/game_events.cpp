/*
 * Keeps typed event fields and delivers events to listeners by name, ignoring case. The manager
 * owns its events in live_: CreateEvent and DuplicateEvent add one and hand out a bare pointer,
 * which stays good until the event is fired, freed or swept away by Reset. Firing collects the
 * matching server-side registrations, calls them, records the outcome in fired_ and then frees the
 * event. Listeners are held as plain pointers that the manager does not delete, so they must be
 * removed before they die.
 */
#include "game_events.h"

#include <algorithm>
#include <cstdlib>

#include "sim_clock.h"
#include "vstdlib/strtools.h"

namespace simhost {

// ---- SimGameEvent ----

const SimGameEvent::Field *SimGameEvent::Find(const char *key) const {
    if (!key) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &it->second;
}

// With a null key the question is about the whole event, otherwise about that one field.
bool SimGameEvent::IsEmpty(const char *keyName) {
    if (!keyName) return fields_.empty();
    return Find(keyName) == nullptr;
}

bool SimGameEvent::GetBool(const char *keyName, bool defaultValue) { return GetInt(keyName, defaultValue ? 1 : 0) != 0; }

// Converts from whatever type was stored: a float 2.9 gives 2, the string "12abc" gives 12 and
// "abc" gives 0. The default is for a missing key, not for text that is no number.
int SimGameEvent::GetInt(const char *keyName, int defaultValue) {
    const Field *f = Find(keyName);
    if (!f) return defaultValue;
    switch (f->kind) {
        case Field::kInt: return f->i;
        case Field::kFloat: return (int)f->f;
        case Field::kString: return std::atoi(f->s.c_str());
    }
    return defaultValue;
}

float SimGameEvent::GetFloat(const char *keyName, float defaultValue) {
    const Field *f = Find(keyName);
    if (!f) return defaultValue;
    switch (f->kind) {
        case Field::kInt: return (float)f->i;
        case Field::kFloat: return f->f;
        case Field::kString: return (float)std::atof(f->s.c_str());
    }
    return defaultValue;
}

// A float 1.5 reads as "1.500000". The kind stays numeric, so later GetInt and GetFloat calls
// still use the number. The pointer lasts until this key is set or read as text again, or the
// event is freed; a missing key returns the caller's own default pointer.
const char *SimGameEvent::GetString(const char *keyName, const char *defaultValue) {
    const Field *f = Find(keyName);
    if (!f) return defaultValue;
    // Numbers read as text keep their text in the field, so the pointer stays valid.
    Field &field = fields_[keyName];
    if (field.kind == Field::kInt) field.s = std::to_string(field.i);
    else if (field.kind == Field::kFloat) field.s = std::to_string(field.f);
    return field.s.c_str();
}

void SimGameEvent::SetBool(const char *keyName, bool value) { SetInt(keyName, value ? 1 : 0); }

// Stores a fresh Field, so setting a key again replaces its type along with its value.
void SimGameEvent::SetInt(const char *keyName, int value) {
    if (!keyName) return;
    Field f;
    f.kind = Field::kInt;
    f.i = value;
    fields_[keyName] = f;
}

void SimGameEvent::SetFloat(const char *keyName, float value) {
    if (!keyName) return;
    Field f;
    f.kind = Field::kFloat;
    f.f = value;
    fields_[keyName] = f;
}

void SimGameEvent::SetString(const char *keyName, const char *value) {
    if (!keyName) return;
    Field f;
    f.kind = Field::kString;
    // A null value is stored as empty text, since a std::string cannot be built from null; the key
    // then exists and IsEmpty says false for it.
    f.s = value ? value : "";
    fields_[keyName] = f;
}

std::map<std::string, std::string> SimGameEvent::FieldTexts() const {
    std::map<std::string, std::string> out;
    for (const auto &kv : fields_) {
        const Field &f = kv.second;
        out[kv.first] = f.kind == Field::kInt ? std::to_string(f.i) : f.kind == Field::kFloat ? std::to_string(f.f) : f.s;
    }
    return out;
}

// ---- GameEventManager ----

GameEventManager::~GameEventManager() = default;

// Frees the events not yet fired, so pointers to them become invalid. The record in fired_ and the
// clock stay.
void GameEventManager::Reset() {
    registrations_.clear();
    live_.clear();
}

bool GameEventManager::AddListener(IGameEventListener2 *listener, const char *name, bool bServerSide) {
    if (!listener || !name || !*name) return false;
    // A repeated registration succeeds without a second entry, so one event does not reach the
    // listener twice; the server-side flag of the first call stays.
    if (FindListener(listener, name)) return true;
    registrations_.push_back({listener, name, bServerSide});
    return true;
}

bool GameEventManager::FindListener(IGameEventListener2 *listener, const char *name) {
    if (!listener || !name) return false;
    for (const auto &r : registrations_)
        if (r.listener == listener && Q_stricmp(r.event.c_str(), name) == 0) return true;
    return false;
}

void GameEventManager::RemoveListener(IGameEventListener2 *listener) {
    registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                        [listener](const Registration &r) { return r.listener == listener; }),
                         registrations_.end());
}

IGameEvent *GameEventManager::CreateEvent(const char *name, bool bForce) {
    if (!name || !*name) return nullptr;
    // Listeners that are not server-side count here too, although FireEvent does not call them.
    bool heard = std::any_of(registrations_.begin(), registrations_.end(),
                             [name](const Registration &r) { return Q_stricmp(r.event.c_str(), name) == 0; });
    if (!heard && !bForce) return nullptr;
    live_.push_back(std::make_unique<SimGameEvent>(name));
    return live_.back().get();
}

bool GameEventManager::Owns(IGameEvent *event) const {
    // Compares addresses without following the pointer, so one that was already freed can be asked
    // about.
    return std::any_of(live_.begin(), live_.end(), [event](const std::unique_ptr<SimGameEvent> &e) { return e.get() == event; });
}

// Ownership passes back to the manager on true; on false nothing was delivered or freed.
bool GameEventManager::FireEvent(IGameEvent *event, bool) {
    if (!event || !Owns(event)) return false;
    // A listener may add or remove listeners while it runs: deliver to those registered now,
    // skipping any that were removed meanwhile.
    std::vector<Registration> targets;
    for (const auto &r : registrations_)
        if (r.serverSide && Q_stricmp(r.event.c_str(), event->GetName()) == 0) targets.push_back(r);
    int reached = 0;
    for (const auto &t : targets) {
        // Looks at the live list again before the call, because a listener removed by an earlier
        // one may already be destroyed.
        if (!FindListener(t.listener, t.event.c_str())) continue;
        t.listener->FireGameEvent(event);
        ++reached;
    }
    // Recorded after delivery and before the free: the field texts come from the event itself and
    // include changes the listeners made. Without a clock the time is 0.
    fired_.push_back({event->GetName(), static_cast<SimGameEvent *>(event)->FieldTexts(), reached,
                      clock_ ? clock_->RealTime() : 0.0});
    FreeEvent(event);
    return true;
}

// Calls no listener and leaves no record; the event is just used up, as FireEvent would do.
bool GameEventManager::FireEventClientSide(IGameEvent *event) {
    if (!event || !Owns(event)) return false;
    FreeEvent(event);
    return true;
}

// Copies name and fields into a separate event, which must be fired or freed on its own.
IGameEvent *GameEventManager::DuplicateEvent(IGameEvent *event) {
    if (!event || !Owns(event)) return nullptr;
    live_.push_back(std::make_unique<SimGameEvent>(*static_cast<SimGameEvent *>(event)));
    return live_.back().get();
}

// A null or unknown pointer matches nothing and changes nothing.
void GameEventManager::FreeEvent(IGameEvent *event) {
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [event](const std::unique_ptr<SimGameEvent> &e) { return e.get() == event; }),
                live_.end());
}

std::vector<std::string> GameEventManager::EventsOf(IGameEventListener2 *listener) const {
    std::vector<std::string> names;
    for (const auto &r : registrations_)
        if (r.listener == listener) names.push_back(r.event);
    return names;
}

}  // namespace simhost
