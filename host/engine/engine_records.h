// What the engine records of calls that change what clients see, for tests and the timeline:
// view changes (SetView), static decals (StaticDecal) and console text sent to one client
// (ClientPrintf).
#pragma once
#include <string>
#include <vector>

#include "mathlib/vector.h"

namespace simhost {

class ViewTable {
public:
    struct Change {
        int client;      // entity index of the client
        int viewEntity;  // entity index it now sees through
        int tick;
    };
    void Set(int client, int viewEntity, int tick) { changes_.push_back({client, viewEntity, tick}); }
    // The entity the client sees through: itself unless changed.
    int ViewOf(int client) const {
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
            if (it->client == client) return it->viewEntity;
        return client;
    }
    const std::vector<Change> &Changes() const { return changes_; }

private:
    std::vector<Change> changes_;
};

class StaticDecalList {
public:
    struct Decal {
        Vector origin;
        int decalIndex;
        int entityIndex;
        int modelIndex;
        bool lowPriority;
        int tick;
    };
    void Add(const Decal &d) { decals_.push_back(d); }
    const std::vector<Decal> &All() const { return decals_; }
    void Clear() { decals_.clear(); }

private:
    std::vector<Decal> decals_;
};

class ClientPrintLog {
public:
    struct Print {
        int client;
        std::string text;
    };
    void Add(int client, const std::string &text) { prints_.push_back({client, text}); }
    const std::vector<Print> &All() const { return prints_; }

private:
    std::vector<Print> prints_;
};

}  // namespace simhost
