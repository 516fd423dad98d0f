#include "entity_registry.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <random>

#include "base_entity.h"
#include "creation_refusals.h"
#include "engine_links.h"
#include "entity_class.h"
#include "public/eiface.h"
#include "sim_interfaces.h"

namespace simhost {

namespace {

constexpr int kSerialMask = (1 << NUM_SERIAL_NUM_BITS) - 1;

// Random starting serial numbers, always above the edict's bits: a comparison of an edict's
// serial with a handle's that forgets the mask then fails every time, not once in a thousand.
std::vector<int> StartingSerials() {
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> serial(NETWORKED_EHANDLE_SERIAL_MASK + 1, kSerialMask / 2);
    std::vector<int> serials(MAX_EDICTS);
    for (int &s : serials) s = serial(random);
    return serials;
}

}  // namespace

EntityRegistry &EntityRegistry::Instance() {
    static EntityRegistry registry;
    return registry;
}

CBaseEntity *EntityRegistry::CreateOn(const EntityClass &entityClass, edict_t *edict, const char *className) {
    IVEngineServer *engine = Links().engine;
    if (!edict || !engine) return nullptr;
    int index = engine->IndexOfEdict(edict);
    if (index < 0) return nullptr;

    void *storage = ::operator new(entityClass.size);
    CBaseEntity *entity = entityClass.construct(storage, &entityClass);
    // From here on the entity's table is the hand-built one of its class.
    void **table = entityClass.liveTable;
    std::memcpy(static_cast<void *>(entity), &table, sizeof(table));
    entity->SetClassname(className ? className : entityClass.className);

    entity->SetEdict(edict);
    int serial = NextSerialOf(index);
    entity->m_RefEHandle.Init(index, serial);
    edict->m_NetworkSerialNumber = serial & NETWORKED_EHANDLE_SERIAL_MASK;
    edict->m_pUnk = entity;
    edict->m_pNetworkable = &entity->m_Network;
    edict->m_fStateFlags |= FL_EDICT_FULL | FL_EDICT_CHANGED;

    m_live.push_back(entity);
    m_liveSet.insert(entity);
    if (ISimObserver *observer = Links().observer) observer->OnEntityCreated(index, entity->GetClassname());
    return entity;
}

CBaseEntity *EntityRegistry::CreateByName(const char *className, int forceEdictIndex) {
    IVEngineServer *engine = Links().engine;
    const EntityClass *entityClass = className ? FindEntityClass(className) : nullptr;
    if (!engine || !entityClass || !entityClass->creatableByName) return nullptr;
    if (CreationRefusals::Instance().TakeRefusal(entityClass->className)) return nullptr;
    edict_t *edict = engine->CreateEdict(forceEdictIndex);
    if (!edict) return nullptr;
    if (FromEdict(edict)) return nullptr;  // a forced index that already holds an entity
    return CreateOn(*entityClass, edict, entityClass->className);
}

void EntityRegistry::Remove(CBaseEntity *entity) {
    if (!IsLive(entity)) return;
    const EntityClass &entityClass = entity->EntityClassOf();
    edict_t *edict = entity->Edict();
    IVEngineServer *engine = Links().engine;
    int index = engine && edict ? engine->IndexOfEdict(edict) : -1;
    if (ISimObserver *observer = Links().observer) observer->OnEntityRemoved(index, entity->GetClassname());

    m_live.erase(std::find(m_live.begin(), m_live.end(), entity));
    m_liveSet.erase(entity);
    ReleaseEdict(entity);

    entityClass.destroy(entity);
    // What stays behind: the trapping table and the class, nothing else.
    void *storage = entity;
    std::memset(storage, 0xDD, entityClass.size);
    void **dead = entityClass.deadTable;
    const EntityClass *cls = &entityClass;
    std::memcpy(storage, &dead, sizeof(dead));
    std::memcpy(static_cast<char *>(storage) + sizeof(void *), &cls, sizeof(cls));
    m_removed.push_back(storage);
}

void EntityRegistry::ReleaseEdict(CBaseEntity *entity) {
    edict_t *edict = entity->Edict();
    if (!edict || edict->m_pUnk != entity) return;
    edict->m_pUnk = nullptr;
    edict->m_pNetworkable = nullptr;
    edict->m_fStateFlags &= ~FL_EDICT_FULL;
    // The slot's next entity gets another serial number, so handles to this one go stale.
    int index = entity->m_RefEHandle.GetEntryIndex();
    if (index >= 0 && index < MAX_EDICTS && !m_serials.empty()) m_serials[index] = (m_serials[index] + 1) & kSerialMask;
    IVEngineServer *engine = Links().engine;
    if (entity->EntityClassOf().ownsEdict && engine) engine->RemoveEdict(edict);
}

void EntityRegistry::RemoveAtFrameEnd(CBaseEntity *entity) {
    if (!IsLive(entity)) return;
    ReleaseEdict(entity);
    m_deferred.push_back(entity);
}

void EntityRegistry::RemoveDeferred() {
    std::vector<CBaseEntity *> due;
    due.swap(m_deferred);
    for (CBaseEntity *entity : due) Remove(entity);
}

void EntityRegistry::RemoveAll() {
    // Newest first, so the world (the first made) goes last.
    while (!m_live.empty()) Remove(m_live.back());
    m_deferred.clear();
}

void EntityRegistry::ReleaseRemoved() {
    for (void *storage : m_removed) ::operator delete(storage);
    m_removed.clear();
}

int EntityRegistry::NextSerialOf(int index) {
    if (m_serials.empty()) m_serials = StartingSerials();
    return index >= 0 && index < MAX_EDICTS ? m_serials[index] : 0;
}

bool EntityRegistry::IsLive(const CBaseEntity *entity) const {
    return entity && m_liveSet.count(static_cast<const void *>(entity)) != 0;
}

CBaseEntity *EntityRegistry::FromEdict(const edict_t *edict) const {
    if (!edict || edict->IsFree() || !edict->m_pUnk) return nullptr;
    // An edict's unknown need not be an entity of ours (ISimGame::CreateEntitylessObject): it
    // is looked up by address before it is taken for one. An entity's unknown is its start.
    if (!m_liveSet.count(static_cast<const void *>(edict->m_pUnk))) return nullptr;
    return static_cast<CBaseEntity *>(edict->m_pUnk);
}

CBaseEntity *EntityRegistry::FromHandle(const CBaseHandle &handle) const {
    IVEngineServer *engine = Links().engine;
    if (!handle.IsValid() || !engine) return nullptr;
    edict_t *edict = engine->PEntityOfEntIndex(handle.GetEntryIndex());
    if (!edict || !edict->HoldsSerialOf(handle)) return nullptr;
    CBaseEntity *entity = FromEdict(edict);
    return entity && entity->m_RefEHandle == handle ? entity : nullptr;
}

}  // namespace simhost
