// Small stand-ins for the globals the plug-in's bridge code reaches (plugin/globals.h), so that
// code runs here without a game image or a server: a Metamod:Source API that keeps the log
// lines, an engine with an edict table of the test's own, the entity-to-edict map, model types
// and static props. Each test sets up what it needs; BridgeFakes::Reset() puts all back.
#pragma once
#include "null_interfaces.h"
#include "../../host/engine/traps/model_info_traps.h"
#include "../../host/engine/traps/static_prop_traps.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "metamod/ISmmAPI.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/engine/IStaticPropMgr.h"
#include "public/engine/ivmodelinfo.h"

namespace bridgetest {

// The Linux builds of the games carry two more virtual-table entries ahead of the operations.
#if defined(_WIN32)
constexpr int kPlatformExtra = 0;
#else
constexpr int kPlatformExtra = 2;
#endif

// Long enough for every slot of every game (the last is 308 + 2).
constexpr int kTableLength = 352;

// The code address of a non-virtual member function: the first word of its member-function
// pointer in the ABI both builds use ({code, adjustment}).
template <class Method>
void *CodeOf(Method method) {
    struct Raw {
        void *code;
        std::ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(Method) == sizeof(Raw), "a member-function pointer is a code address and an adjustment");
    std::memcpy(&raw, &method, sizeof(raw));
    return raw.code;
}

// Thrown by a trapping table entry: the bridge called a slot the test did not expect. It
// leaves the call at once, so the wrong argument count of the entry never matters, and the
// test fails with the slot's number.
struct SlotTrapped : std::runtime_error {
    explicit SlotTrapped(int slot)
        : std::runtime_error("virtual slot " + std::to_string(slot) + " was called"), slot(slot) {}
    int slot;
};

// A virtual table of the test's own: every entry traps with its index until Put places code.
class SlotTable {
public:
    SlotTable();
    void Put(int slot, void *code) { entries_.at(static_cast<size_t>(slot)) = code; }
    // Copies the leading entries of an object's own table (its interface's virtuals) and
    // makes the object use this table.
    void Adopt(void *object, int leadingEntries);
    void **Entries() { return entries_.data(); }

private:
    std::vector<void *> entries_;
};

class FakeSmmApi : public simtest::NullSmmApi {
public:
    std::vector<std::string> logs;

    void LogMsg(ISmmPlugin *, const char *fmt, ...) override;
};

// Edicts by index; everything the bridge does not call answers nothing.
class FakeEngine : public simtest::NullEngineServer {
public:
    std::map<int, edict_t *> edicts;

    int IndexOfEdict(const edict_t *edict) override;
    edict_t *PEntityOfEntIndex(int index) override;
    int GetEntityCount() override { return (int)edicts.size(); }
};

class FakeGameEnts : public IServerGameEnts {
public:
    std::map<const CBaseEntity *, edict_t *> edictOf;
    edict_t *BaseEntityToEdict(CBaseEntity *entity) override;
    CBaseEntity *EdictToBaseEntity(edict_t *edict) override;
    void SetDebugEdictBase(edict_t *) override {}
    void MarkEntitiesAsTouching(edict_t *, edict_t *) override {}
    void FreeContainingEntity(edict_t *) override {}
    void CheckTransmit(CCheckTransmitInfo *, const unsigned short *, int) override {}
};

// Model index -> model type (modtype_t); an unknown index has no model.
class FakeModelInfo : public simhost::ModelInfoTraps {
public:
    std::map<int, int> typeOf;
    const model_t *GetModel(int index) const override;
    int GetModelIndex(const char *) const override { return -1; }
    const char *GetModelName(const model_t *) const override { return ""; }
    int GetModelType(const model_t *model) const override;

private:
    mutable std::map<int, int> cells_;  // a stable address per index stands for its model
};

class FakeStaticProps : public simhost::StaticPropMgrTraps {
public:
    std::set<const IHandleEntity *> props;
    bool IsStaticProp(IHandleEntity *handle) const override { return props.count(handle) != 0; }
};

struct BridgeFakes {
    FakeSmmApi api;
    FakeEngine engine;
    FakeGameEnts gameEnts;
    FakeModelInfo modelInfo;
    FakeStaticProps staticProps;

    // Points the plug-in's globals at these fakes, with the game given; offsets all 0.
    void Install(int mod);
    // Leaves the plug-in's globals as a fresh library has them.
    static void Reset();
};

}  // namespace bridgetest
