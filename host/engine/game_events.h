// The game-event manager (IGameEventManager2): who listens to which event, and events with
// typed fields. As in the engine, CreateEvent gives null for an event nobody listens to
// unless forced, and FireEvent hands the event to every listener of its name and frees it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "traps/game_event_traps.h"

namespace simhost {

class SimClock;

class SimGameEvent final : public GameEventTraps {
public:
    explicit SimGameEvent(std::string name) : name_(std::move(name)) {}

    const char *GetName() const override { return name_.c_str(); }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return false; }
    bool IsEmpty(const char *keyName) override;
    bool GetBool(const char *keyName, bool defaultValue) override;
    int GetInt(const char *keyName, int defaultValue) override;
    float GetFloat(const char *keyName, float defaultValue) override;
    const char *GetString(const char *keyName, const char *defaultValue) override;
    void SetBool(const char *keyName, bool value) override;
    void SetInt(const char *keyName, int value) override;
    void SetFloat(const char *keyName, float value) override;
    void SetString(const char *keyName, const char *value) override;

    // Fields as text, for the record of fired events.
    std::map<std::string, std::string> FieldTexts() const;

private:
    struct Field {
        enum Kind { kInt, kFloat, kString } kind = kInt;
        int i = 0;
        float f = 0;
        std::string s;
    };
    const Field *Find(const char *key) const;

    std::string name_;
    std::map<std::string, Field> fields_;
};

// The rest of the table traps (GameEventManagerTraps).
class GameEventManager final : public GameEventManagerTraps {
public:
    struct Registration {
        IGameEventListener2 *listener;
        std::string event;
        bool serverSide;
    };
    struct FiredEvent {
        std::string name;
        std::map<std::string, std::string> fields;
        int listenersReached;
        double time;  // the simulated real time it was fired at
    };

    GameEventManager() = default;
    ~GameEventManager();

    int LoadEventsFromFile(const char *filename) override { return 0; }
    void Reset() override;
    bool AddListener(IGameEventListener2 *listener, const char *name, bool bServerSide) override;
    bool FindListener(IGameEventListener2 *listener, const char *name) override;
    void RemoveListener(IGameEventListener2 *listener) override;
    IGameEvent *CreateEvent(const char *name, bool bForce) override;
    bool FireEvent(IGameEvent *event, bool bDontBroadcast) override;
    bool FireEventClientSide(IGameEvent *event) override;
    IGameEvent *DuplicateEvent(IGameEvent *event) override;
    void FreeEvent(IGameEvent *event) override;

    const std::vector<Registration> &Registrations() const { return registrations_; }
    // The events a listener is registered for, in the order it asked.
    std::vector<std::string> EventsOf(IGameEventListener2 *listener) const;
    const std::vector<FiredEvent> &Fired() const { return fired_; }
    // Stamps the record of fired events with this clock's time.
    void SetClock(const SimClock *clock) { clock_ = clock; }

private:
    bool Owns(IGameEvent *event) const;

    std::vector<Registration> registrations_;
    std::vector<std::unique_ptr<SimGameEvent>> live_;
    std::vector<FiredEvent> fired_;
    const SimClock *clock_ = nullptr;
};

}  // namespace simhost
