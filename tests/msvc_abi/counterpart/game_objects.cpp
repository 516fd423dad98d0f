// The game's side: an entity of Counter-Strike: Source's Windows build and a player's
// information, with their tables as MSVC builds them from these declarations.
#include "msvc_side.h"

namespace {

using msvc::QAngle;
using msvc::Vector;

}  // namespace

// Declared as the SDK declares it for MSVC, so member pointers to it are one code address.
class __single_inheritance CBaseEntity;

struct inputdata_t;
struct datamap_t;
typedef void (CBaseEntity::*inputfunc_t)(inputdata_t &data);

// The plug-in reads these entries by offset, so order and types matter. The eight bytes of
// fieldOffset and the one-word inputFunc bring the total to 52. A two-word member pointer would
// shift td and everything after it by four.
struct typedescription_t {
    int fieldType;
    const char *fieldName;
    int fieldOffset[2];
    short fieldSize;
    short flags;
    const char *externalName;
    void *pSaveRestoreOps;
    inputfunc_t inputFunc;
    datamap_t *td;
    int fieldSizeInBytes;
    typedescription_t *override_field;
    int override_count;
    float fieldTolerance;
};

// The two bools are followed by two bytes of padding, which puts packed_size at offset 20 and
// makes the struct 24 bytes in a 32-bit build.
struct datamap_t {
    typedescription_t *dataDesc;
    int dataNumFields;
    const char *dataClassName;
    datamap_t *baseMap;
    bool chains_validated;
    bool packed_offsets_computed;
    int packed_size;
};

class ICollideable;
class IServerNetworkable;
class CTakeDamageInfo;

// The root of a single chain of bases down to CBaseEntity, so the entity has one table, and its
// slots are numbered straight through from this destructor.
class IHandleEntity {
public:
    virtual ~IHandleEntity() {}                                          // 0
    virtual void SetRefEHandle(const msvc::CBaseHandle &handle) = 0;    // 1
    virtual const msvc::CBaseHandle &GetRefEHandle() const = 0;         // 2
};

class IServerUnknown : public IHandleEntity {
public:
    virtual ICollideable *GetCollideable() = 0;           // 3
    virtual IServerNetworkable *GetNetworkable() = 0;     // 4
    virtual CBaseEntity *GetBaseEntity() = 0;             // 5
};

class IServerEntity : public IServerUnknown {
public:
    virtual int GetModelIndex() const = 0;                // 6
    virtual msvc::string_t GetModelName() const = 0;      // 7
    virtual void SetModelIndex(int index) = 0;            // 8
};

// The inherited methods take slots 0 to 8 and the virtuals declared here continue to 176. The
// fillers only hold positions: adding or removing a virtual means adjusting the next run so that
// the numbers at the right stay true. Single inheritance also keeps the table pointer at offset 0,
// which Msvc_NewEntity and Msvc_EntityIntact rely on.
class CBaseEntity : public IServerEntity {
public:
    CBaseEntity() {}
    void SetRefEHandle(const msvc::CBaseHandle &handle) override { m_RefEHandle = handle; }
    const msvc::CBaseHandle &GetRefEHandle() const override { return m_RefEHandle; }
    ICollideable *GetCollideable() override { return nullptr; }
    IServerNetworkable *GetNetworkable() override { return nullptr; }
    CBaseEntity *GetBaseEntity() override {
        msvc::Seen(this);
        return this;
    }
    int GetModelIndex() const override { return m_nModelIndex; }
    // MSVC returns a struct from a member function through a hidden pointer, even one as small as
    // this, so the caller must supply a result buffer.
    msvc::string_t GetModelName() const override { return msvc::string_t{"models/player/ct_urban.mdl"}; }
    void SetModelIndex(int index) override { m_nModelIndex = index; }

    UNUSED_2 UNUSED_1                                                      // 9..11
    virtual datamap_t *GetDataDescMap() { return m_pDataMap; }            // 12
    UNUSED_2 UNUSED_1                                                      // 13..15
    virtual bool ShouldCollide(int collisionGroup, int contentsMask) {    // 16
        msvc::Seen(this);
        Msvc_Seen()->i[0] = collisionGroup;
        Msvc_Seen()->i[1] = contentsMask;
        return m_bShouldCollide;
    }
    UNUSED_8 UNUSED_2                                                      // 17..26
    virtual bool KeyValue(const char *key, const char *value) {           // 27
        // The text holds a copy of the key only. The value is kept as a pointer and can be read
        // only while the caller's string lives.
        msvc::Seen(this);
        MsvcSeen *seen = Msvc_Seen();
        seen->p[0] = key;
        seen->p[1] = value;
        msvc::CopyText(seen->text, sizeof(seen->text), key);
        return true;
    }
    UNUSED_16 UNUSED_8 UNUSED_4                                            // 28..55
    virtual void Event_Killed(const CTakeDamageInfo &info) {              // 56
        msvc::Seen(this);
        // A reference travels as an address, so this shows whether the caller's own object
        // arrived, without looking inside it.
        Msvc_Seen()->p[0] = &info;
    }
    UNUSED_32 UNUSED_2 UNUSED_1                                            // 57..91
    virtual void Teleport(const Vector *origin, const QAngle *angles, const Vector *velocity) {  // 92
        msvc::Seen(this);
        MsvcSeen *seen = Msvc_Seen();
        seen->p[0] = origin;
        seen->p[1] = angles;
        seen->p[2] = velocity;
        // A null origin leaves the entity where it is. Angles and velocity are recorded but not
        // applied, so EyeAngles does not change after a teleport.
        if (origin) m_vecOrigin = *origin;
    }
    UNUSED_8 UNUSED_4 UNUSED_2                                             // 93..106
    virtual Vector EyePosition() {                                         // 107
        msvc::Seen(this);
        // The eyes are 64 units above the origin: an entity at (10, 20, 30) answers (10, 20, 94).
        // The three floats go back through the hidden result pointer.
        Vector eyes = {m_vecOrigin.x, m_vecOrigin.y, m_vecOrigin.z + 64.0f};
        return eyes;
    }
    virtual QAngle EyeAngles() {                                           // 108
        msvc::Seen(this);
        return m_angRotation;
    }
    // 32 + 16 + 8 + 4 + 2 + 1 makes 63 fillers, slots 109 to 171.
    UNUSED_32 UNUSED_16 UNUSED_8 UNUSED_4 UNUSED_2 UNUSED_1                // 109..171
    virtual void Ignite(float lifetime, bool npcOnly, float size, bool calledByLevelDesigner) {  // 172
        // Floats and bools alternate in the parameter list and are stored apart in order of
        // arrival, so an argument passed in the wrong place shows up in f or b.
        msvc::Seen(this);
        MsvcSeen *seen = Msvc_Seen();
        seen->f[0] = lifetime;
        seen->b[0] = npcOnly;
        seen->f[1] = size;
        seen->b[1] = calledByLevelDesigner;
    }
    UNUSED_4                                                               // 173..176

    msvc::CBaseHandle m_RefEHandle = {0};
    int m_nModelIndex = 0;
    int m_MoveType = 0;
    int m_takedamage = 0;
    Vector m_vecOrigin = {0, 0, 0};
    QAngle m_angRotation = {0, 0, 0};
    bool m_bShouldCollide = true;
    datamap_t *m_pDataMap = nullptr;
};

namespace {

// Entities come from this fixed pool and are reused in turn; nothing is allocated or freed.
CBaseEntity g_entities[4];
int g_entityCount = 0;
void *g_entityTable = nullptr;

typedescription_t g_fields[3];
datamap_t g_map;

}  // namespace

extern "C" void *Msvc_NewEntity(float x, float y, float z, float pitch, float yaw, float roll) {
    // Calls one to four hand out entries 0 to 3, and the fifth returns entry 0 again, so a test
    // can hold at most four distinct entities. Position, angles and the collide answer are set
    // afresh, while the handle, model index and data map keep their earlier values.
    CBaseEntity *entity = &g_entities[g_entityCount++ % 4];
    entity->m_vecOrigin = Vector{x, y, z};
    entity->m_angRotation = QAngle{pitch, yaw, roll};
    entity->m_bShouldCollide = true;
    // The first word of the object is its table pointer. All pool entries have the same class, so
    // one remembered value serves for all of them.
    g_entityTable = *reinterpret_cast<void **>(entity);
    return entity;
}

// Compares the table pointer only, not the other members. It catches a struct result written over
// the entity instead of into the result buffer, since that would overwrite this first word.
extern "C" int Msvc_EntityIntact(const void *entity) {
    return *static_cast<void *const *>(entity) == g_entityTable;
}

extern "C" void Msvc_SetShouldCollide(void *entity, int answer) {
    static_cast<CBaseEntity *>(entity)->m_bShouldCollide = answer != 0;
}

// The fields and the map are shared by all entities: a second call replaces the offsets for each
// entity that already points at the map. The offsets are taken as given and not compared with the
// members of CBaseEntity.
extern "C" void Msvc_SetDataMap(void *entity, int modelIndexOffset, int moveTypeOffset, int takeDamageOffset) {
    const char *names[3] = {"m_nModelIndex", "m_MoveType", "m_takedamage"};
    int offsets[3] = {modelIndexOffset, moveTypeOffset, takeDamageOffset};
    for (int i = 0; i < 3; ++i) {
        typedescription_t &field = g_fields[i];
        // Clears what an earlier call left, so the members not set below are zero or null.
        field = typedescription_t();
        field.fieldType = 5;  // FIELD_INTEGER
        field.fieldName = names[i];
        // Only the first of the two offsets is used; the second stays zero.
        field.fieldOffset[0] = offsets[i];
        field.fieldSize = 1;
        field.fieldSizeInBytes = 4;
    }
    g_map.dataDesc = g_fields;
    g_map.dataNumFields = 3;
    g_map.dataClassName = "CBaseEntity";
    // A null base ends the chain, so a search that misses these three names has nowhere further to
    // go.
    g_map.baseMap = nullptr;
    static_cast<CBaseEntity *>(entity)->m_pDataMap = &g_map;
}

static_assert(sizeof(typedescription_t) == 52, "a single-inheritance member pointer is one word");

// Gives the size as this compiler lays the struct out, so it can be compared with the size on the
// plug-in's side.
extern "C" int Msvc_TypeDescriptionSize(void) { return sizeof(typedescription_t); }

// ---- IPlayerInfo ----

class IPlayerInfo {
public:
    virtual const char *GetName() = 0;     // 0
    virtual int GetUserID() = 0;           // 1
    UNUSED_8 UNUSED_4 UNUSED_1             // 2..14
    virtual const Vector GetAbsOrigin() = 0;   // 15
    virtual const QAngle GetAbsAngles() = 0;   // 16
    virtual const Vector GetPlayerMins() = 0;  // 17
    virtual const Vector GetPlayerMaxs() = 0;  // 18
    UNUSED_4                                   // 19..22
};

namespace {

// The four struct getters note the object they were called on, which shows whether this and the
// result pointer arrived in their proper places. GetName and GetUserID give fixed answers and
// leave the record alone.
class PlayerInfo final : public IPlayerInfo {
public:
    const char *GetName() override { return "Alice"; }
    int GetUserID() override { return 2; }
    const Vector GetAbsOrigin() override {
        msvc::Seen(this);
        return m_vecOrigin;
    }
    const QAngle GetAbsAngles() override {
        msvc::Seen(this);
        return m_angAngles;
    }
    const Vector GetPlayerMins() override {
        msvc::Seen(this);
        // Together with GetPlayerMaxs this describes a box 32 units wide and 72 high. Both corners
        // are constants and do not move with m_vecOrigin.
        return Vector{-16, -16, 0};
    }
    const Vector GetPlayerMaxs() override {
        msvc::Seen(this);
        return Vector{16, 16, 72};
    }

    Vector m_vecOrigin = {0, 0, 0};
    QAngle m_angAngles = {0, 0, 0};
};

PlayerInfo g_playerInfo;

}  // namespace

// There is a single player object: each call overwrites its position and angles and returns the
// same address, so pointers from earlier calls see the new values.
extern "C" void *Msvc_NewPlayerInfo(float x, float y, float z, float pitch, float yaw, float roll) {
    g_playerInfo.m_vecOrigin = Vector{x, y, z};
    g_playerInfo.m_angAngles = QAngle{pitch, yaw, roll};
    return static_cast<IPlayerInfo *>(&g_playerInfo);
}
