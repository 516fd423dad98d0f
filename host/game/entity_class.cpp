/*
 * Builds a table that describes each entity class: its size, network class, data map, construct
 * and destroy functions, and live and dead function tables. It is built once, on the first lookup,
 * and is constant from then on. Lookups go by name, except for the world, the player and the
 * player ragdoll, which are reached by position.
 */
#include "entity_class.h"

#include <new>
#include <vector>

#include "entity_classes.h"
#include "game/server_class.h"
#include "key_value_text.h"
#include "server_classes.h"
#include "vtable_builder.h"

namespace simhost {
namespace {

template <class T>
CBaseEntity *Construct(void *storage, const EntityClass *entityClass) {
    // The caller owns the storage, which needs at least EntityClass::size bytes; Destroy therefore
    // runs the destructor and frees nothing.
    return new (storage) T(entityClass);
}

template <class T>
void Destroy(CBaseEntity *entity) {
    static_cast<T *>(entity)->~T();
}

template <class T>
EntityClass Describe(const char *className, NetClass netClass, bool creatableByName, bool ownsEdict) {
    EntityClass described{};
    described.className = className;
    described.serverClass = ServerClassFor(netClass);
    described.dataMap = DataMapFor(netClass);
    described.creatableByName = creatableByName;
    described.ownsEdict = ownsEdict;
    described.size = sizeof(T);
    described.construct = &Construct<T>;
    described.destroy = &Destroy<T>;

    void *const *compilerTable = CompilerTableOf<T>(static_cast<const EntityClass *>(nullptr));
    // Both tables start from the compiler's own one, but T's operations are placed only in the
    // live table.
    VTableBuilder table(compilerTable);
    T::PlaceOperations(table);
    described.liveTable = table.Finish();
    described.deadTable = BuildRemovedTable(compilerTable);
    return described;
}

class EntityClassTable {
public:
    EntityClassTable() {
        // Room for more rows than are added below, so no push moves the earlier ones.
        m_classes.reserve(8);
        // The first three rows must keep this order, because WorldClass, PlayerClass and
        // PlayerRagdollClass read positions 0, 1 and 2.
        m_classes.push_back(Describe<WorldEntity>("worldspawn", NetClass::World, false, true));
        m_classes.push_back(Describe<PlayerEntity>("player", NetClass::Player, false, false));
        m_classes.push_back(Describe<RagdollEntity>(kNames.ragdollClassName, NetClass::PlayerRagdoll, true, true));
        m_classes.push_back(
            Describe<PhysicsPropEntity>("prop_physics_multiplayer", NetClass::PhysicsPropMultiplayer, true, true));
        m_classes.push_back(Describe<RagdollEntity>("prop_ragdoll", NetClass::RagdollProp, true, true));
        // The optional row comes last, so its absence shifts no other.
        if (kHasPlantedC4)
            m_classes.push_back(Describe<PlantedC4Entity>("planted_c4", NetClass::PlantedC4, true, true));
        // Called only after the last Describe has finished its tables.
        SealEntityTables();
    }

    const EntityClass *Find(const char *className) const {
        for (const EntityClass &entityClass : m_classes)
            if (KeyNamesEqual(entityClass.className, className)) return &entityClass;
        return nullptr;
    }

    const EntityClass &At(size_t i) const { return m_classes[i]; }

private:
    std::vector<EntityClass> m_classes;  // never grows after construction: entities point into it
};

const EntityClassTable &Table() {
    static const EntityClassTable table;
    return table;
}

}  // namespace

// A class without a server class answers with its own class name.
const char *EntityClass::ServerClassName() const { return serverClass ? serverClass->GetName() : className; }

const EntityClass *FindEntityClass(const char *className) { return className ? Table().Find(className) : nullptr; }

const EntityClass &WorldClass() { return Table().At(0); }

const EntityClass &PlayerClass() { return Table().At(1); }

const EntityClass &PlayerRagdollClass() { return Table().At(2); }

}  // namespace simhost
