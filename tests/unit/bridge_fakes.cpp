/*
 * Defines the plug-in globals that the bridge code reads and the fakes they point to during a
 * test. BridgeFakes::Install aims the globals at its own members, so Reset has to run before that
 * object goes away. SlotTable works apart from them: it replaces an object's virtual table so that
 * a call to an unplanned slot throws the slot's number.
 */
#include "bridge_fakes.h"

#include <cstdarg>
#include <cstdio>

#include "bridge/offsets.h"
#include "plugin/globals.h"

// The plug-in's globals the bridge code reads, as crimzor.cpp defines them in the real library.
ISmmAPI *g_SMAPI = nullptr;
ISmmPlugin *g_PLAPI = nullptr;
IServerGameDLL *m_ServerDll = nullptr;
IVEngineServer *m_Engine = nullptr;
IVModelInfo *m_ModelInfo = nullptr;
IStaticPropMgrServer *staticpropmgr = nullptr;
IServerGameEnts *m_GameEnts = nullptr;
int g_Mod = MOD_NONE;
const char *sPlayerClass = "";

namespace bridgetest {

namespace {
class TrapTarget {
public:
    // One instance per slot gives each its own number to throw. It touches neither the object nor
    // any argument, since the caller believes it is calling something else.
    template <int N>
    void Trap() {
        throw SlotTrapped(N);
    }
};

template <size_t... I>
std::vector<void *> TrapEntries(std::index_sequence<I...>) {
    // Expands to one address per index, in order, so entry 5 throws 5.
    return {CodeOf(&TrapTarget::Trap<(int)I>)...};
}
}  // namespace

SlotTable::SlotTable() : entries_(TrapEntries(std::make_index_sequence<kTableLength>())) {}

void SlotTable::Adopt(void *object, int leadingEntries) {
    void **own = nullptr;
    // The table pointer is the object's first word. The leading entries must be copied before it
    // is overwritten, as the old table is found only through it. The object then points into
    // entries_, so this SlotTable must outlive its use.
    std::memcpy(&own, object, sizeof(own));
    for (int i = 0; i < leadingEntries; ++i) entries_.at(static_cast<size_t>(i)) = own[i];
    void **mine = entries_.data();
    std::memcpy(object, &mine, sizeof(mine));
}

void FakeSmmApi::LogMsg(ISmmPlugin *, const char *fmt, ...) {
    char text[1024];
    va_list args;
    va_start(args, fmt);
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(text, sizeof(text), fmt, args);
    va_end(args);
    logs.emplace_back(text);
}

int FakeEngine::IndexOfEdict(const edict_t *edict) {
    for (const auto &entry : edicts)
        if (entry.second == edict) return entry.first;
    // Not 0, which a test may use as a real index.
    return -1;
}

edict_t *FakeEngine::PEntityOfEntIndex(int index) {
    auto found = edicts.find(index);
    return found == edicts.end() ? nullptr : found->second;
}

edict_t *FakeGameEnts::BaseEntityToEdict(CBaseEntity *entity) {
    auto found = edictOf.find(entity);
    return found == edictOf.end() ? nullptr : found->second;
}

CBaseEntity *FakeGameEnts::EdictToBaseEntity(edict_t *edict) {
    // Searches the map backwards; if several entities share an edict, the first in key order wins.
    for (const auto &entry : edictOf)
        if (entry.second == edict) return const_cast<CBaseEntity *>(entry.first);
    return nullptr;
}

const model_t *FakeModelInfo::GetModel(int index) const {
    if (!typeOf.count(index)) return nullptr;
    // Indexing creates the cell on first use. Map nodes do not move when others are added, so
    // earlier pointers stay valid. The pointer is only an identity and must not be read as a
    // model.
    return reinterpret_cast<const model_t *>(&cells_[index]);
}

int FakeModelInfo::GetModelType(const model_t *model) const {
    for (const auto &cell : cells_)
        if (reinterpret_cast<const model_t *>(&cell.second) == model) return typeOf.at(cell.first);
    // Reached for null and for any pointer GetModel did not hand out.
    return mod_bad;
}

void BridgeFakes::Install(int mod) {
    // Clears what Install does not set itself, such as g_PLAPI, m_ServerDll and the offsets, so
    // nothing carries over from an earlier test. The fakes' own maps are kept, so they may be
    // filled before or after.
    Reset();
    api.logs.clear();
    g_SMAPI = &api;
    m_Engine = &engine;
    m_GameEnts = &gameEnts;
    m_ModelInfo = &modelInfo;
    staticpropmgr = &staticProps;
    g_Mod = mod;
}

void BridgeFakes::Reset() {
    g_SMAPI = nullptr;
    g_PLAPI = nullptr;
    m_ServerDll = nullptr;
    m_Engine = nullptr;
    m_ModelInfo = nullptr;
    staticpropmgr = nullptr;
    m_GameEnts = nullptr;
    g_Mod = MOD_NONE;
    sPlayerClass = "";
    for (int &offset : g_Offsets) offset = 0;
    g_RenderModeOffset = 0;
}

}  // namespace bridgetest
