// Objects the game puts on an edict that are no game entity: the edict is in use and has an
// IServerUnknown, but that unknown answers no base entity (and no collideable, no networkable).
// Nothing of the game's own makes one; a test does (ISimGame::CreateEntitylessObject) to see
// what a reader of the edict does with such an unknown. They go with the level.
#pragma once
#include <memory>
#include <vector>

struct edict_t;

namespace simhost {

class EntitylessObject;

class EntitylessObjects {
public:
    static EntitylessObjects &Instance();
    ~EntitylessObjects();

    // The object on a fresh edict from the engine (or the forced index); that edict's index, or
    // -1 when the engine gives none or the forced edict holds something already.
    int Create(int forceEdictIndex);
    // Every object goes and the engine frees its edict (level shutdown, image shutdown).
    void RemoveAll();

private:
    std::vector<std::unique_ptr<EntitylessObject>> m_objects;
};

}  // namespace simhost
