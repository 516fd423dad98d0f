/*
 * Puts bare IServerUnknown objects on engine edicts and takes them off again. Create asks the
 * engine for an edict, keeps a new object in m_objects and points the edict's m_pUnk at it;
 * RemoveAll undoes both sides. The edict holds only a raw pointer, so an object has to outlive its
 * edict's use of it.
 */
#include "entityless_objects.h"

#include "engine_links.h"
#include "public/eiface.h"

namespace simhost {

class EntitylessObject final : public IServerUnknown {
public:
    explicit EntitylessObject(edict_t *edict) : m_pEdict(edict) {}
    EntitylessObject(const EntitylessObject &) = delete;
    EntitylessObject &operator=(const EntitylessObject &) = delete;
    ~EntitylessObject() = default;

    void SetRefEHandle(const CBaseHandle &handle) override { m_RefEHandle = handle; }
    const CBaseHandle &GetRefEHandle() const override { return m_RefEHandle; }
    ICollideable *GetCollideable() override { return nullptr; }
    IServerNetworkable *GetNetworkable() override { return nullptr; }
    CBaseEntity *GetBaseEntity() override { return nullptr; }

    edict_t *Edict() const { return m_pEdict; }

private:
    edict_t *m_pEdict;
    CBaseHandle m_RefEHandle;
};

EntitylessObjects &EntitylessObjects::Instance() {
    static EntitylessObjects objects;
    return objects;
}

// Defined here, where EntitylessObject is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete.
EntitylessObjects::~EntitylessObjects() = default;

int EntitylessObjects::Create(int forceEdictIndex) {
    IVEngineServer *engine = Links().engine;
    edict_t *edict = engine ? engine->CreateEdict(forceEdictIndex) : nullptr;
    if (!edict || edict->IsFree() || edict->m_pUnk) return -1;
    int index = engine->IndexOfEdict(edict);
    // The object lives on the heap, so the pointer stored in m_pUnk stays good when the vector
    // grows and moves its elements.
    m_objects.push_back(std::make_unique<EntitylessObject>(edict));
    m_objects.back()->SetRefEHandle(CBaseHandle(index, edict->m_NetworkSerialNumber));
    // Not a full edict: there is no game entity behind it.
    edict->m_pUnk = m_objects.back().get();
    return index;
}

void EntitylessObjects::RemoveAll() {
    IVEngineServer *engine = Links().engine;
    for (const auto &object : m_objects) {
        edict_t *edict = object->Edict();
        if (edict->m_pUnk != object.get()) continue;  // the engine took the edict back already
        // Cleared before the engine gets the edict back, so that it no longer points at an object
        // about to be destroyed by the clear below.
        edict->m_pUnk = nullptr;
        if (engine) engine->RemoveEdict(edict);
    }
    m_objects.clear();
}

}  // namespace simhost
