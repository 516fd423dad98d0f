/*
 * Plays the engine's part with a fixed edict table, a model list and a record of effect names.
 * Factory hands out the engine constructed last, through g_current, and gives null before there is
 * one.
 */
#include "fake_engine.h"

#include <cstring>

namespace simhost {
namespace {
FakeEngine *g_current = nullptr;
}

FakeEngine::FakeEngine() {
    std::memset(edicts_, 0, sizeof(edicts_));
    for (edict_t &edict : edicts_) edict.m_fStateFlags = FL_EDICT_FREE;
    g_current = this;
}

void *FakeEngine::Factory(const char *name, int *code) {
    void *found = nullptr;
    if (g_current && name) {
        if (std::strcmp(name, INTERFACEVERSION_VENGINESERVER) == 0) found = static_cast<IVEngineServer *>(g_current);
        if (std::strcmp(name, SIMOBSERVER_INTERFACE_VERSION) == 0) found = static_cast<ISimObserver *>(g_current);
    }
    if (code) *code = found ? IFACE_OK : IFACE_FAILED;
    return found;
}

int FakeEngine::PrecacheModel(const char *s, bool) {
    const std::string name = s ? s : "";
    // Indexes start at 1: the first name gets 1, a repeated name gets its earlier index, and null
    // counts as the empty name.
    for (size_t i = 0; i < models_.size(); ++i)
        if (models_[i] == name) return static_cast<int>(i) + 1;
    models_.push_back(name);
    return static_cast<int>(models_.size());
}

void FakeEngine::GetGameDir(char *dir, int maxlength) {
    if (dir && maxlength > 0) dir[0] = '\0';
}

int FakeEngine::IndexOfEdict(const edict_t *edict) {
    // Null and pointers outside the table give -1, which is how RemoveEdict comes to ignore them.
    if (edict < edicts_ || edict >= edicts_ + kEdicts) return -1;
    return static_cast<int>(edict - edicts_);
}

edict_t *FakeEngine::PEntityOfEntIndex(int index) {
    return index >= 0 && index < kEdicts ? &edicts_[index] : nullptr;
}

edict_t *FakeEngine::CreateEdict(int forceIndex) {
    int index = forceIndex;
    if (index < 0) {
        // Index 0 is the world's, as in the engine.
        for (index = 1; index < kEdicts && !edicts_[index].IsFree(); ++index) {
        }
    }
    // A search that found no free edict ends at kEdicts and fails here, like a forced index that
    // is too high or taken.
    if (index >= kEdicts || !edicts_[index].IsFree()) return nullptr;
    edict_t &edict = edicts_[index];
    edict.ClearFree();
    // Moves on with each use of the slot, so a reused edict differs from its earlier self.
    edict.m_NetworkSerialNumber++;
    return &edict;
}

void FakeEngine::RemoveEdict(edict_t *edict) {
    if (IndexOfEdict(edict) >= 0) edict->SetFree();
}

void FakeEngine::OnDispatchEffect(IRecipientFilter &, float, const Vector &, const char *name, const CEffectData &) {
    effects.emplace_back(name ? name : "");
}

}  // namespace simhost
