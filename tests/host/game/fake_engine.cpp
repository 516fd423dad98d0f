/*
 * Keeps a fixed array of edicts, a matching array of client records and a list of precached
 * models, enough for the game image to run on. The game gets hold of it through Factory, which
 * answers for the engine built last. Slot 0 is left to the world, 1 to maxClients_ to players, and
 * the rest is handed out on request. AddClient and DropClient tie a client record to the edict of
 * the same index, so the two must be taken and released together.
 */
#include "fake_engine.h"

#include <cstring>

#include "public/icvar.h"

namespace gametest {
namespace {
// Factory is a plain function pointer to the game and carries no object, so it finds the engine
// here.
FakeEngine *g_current = nullptr;
}

FakeEngine::FakeEngine(int maxClients) : maxClients_(maxClients) {
    std::memset(edicts_, 0, sizeof(edicts_));
    // An all-zero edict would count as in use, so each one has to be marked free.
    for (edict_t &e : edicts_) e.m_fStateFlags = FL_EDICT_FREE;
    globals.maxClients = maxClients;
    globals.interval_per_tick = 1.0f / 66;
    g_current = this;
}

FakeEngine::~FakeEngine() {
    // A newer engine may have taken over the pointer, and it must keep it.
    if (g_current == this) g_current = nullptr;
}

void *FakeEngine::Factory(const char *name, int *code) {
    void *found = nullptr;
    if (g_current && name) {
        if (std::strcmp(name, INTERFACEVERSION_VENGINESERVER) == 0) found = static_cast<IVEngineServer *>(g_current);
        if (std::strcmp(name, SIMOBSERVER_INTERFACE_VERSION) == 0)
            found = static_cast<ISimObserver *>(&g_current->observer);
    }
    if (code) *code = found ? IFACE_OK : IFACE_FAILED;
    return found;
}

edict_t *FakeEngine::AddClient(const std::string &networkId) {
    for (int slot = 1; slot <= maxClients_; ++slot) {
        // A user id of -1 marks a free slot.
        if (clients_[slot].userId != -1) continue;
        clients_[slot].userId = nextUserId_++;
        clients_[slot].networkId = networkId;
        return CreateEdict(slot);
    }
    return nullptr;
}

void FakeEngine::DropClient(edict_t *edict) {
    int index = IndexOfEdict(edict);
    // IndexOfEdict gives 0 for null and foreign pointers as well as for the world, so this turns
    // all three away.
    if (index < 1) return;
    clients_[index] = Client();
    RemoveEdict(edict);
}

int FakeEngine::PrecacheModel(const char *s, bool) {
    if (!s) return 0;
    auto found = models.find(s);
    if (found != models.end()) return found->second;
    // Counting starts at 1, which leaves 0 for no model.
    int index = static_cast<int>(models.size()) + 1;
    models[s] = index;
    return index;
}

int FakeEngine::IndexOfEdict(const edict_t *e) {
    if (!e || e < edicts_ || e >= edicts_ + kEdicts) return 0;
    return static_cast<int>(e - edicts_);
}

edict_t *FakeEngine::PEntityOfEntIndex(int index) {
    return index >= 0 && index < kEdicts ? &edicts_[index] : nullptr;
}

int FakeEngine::GetEntityCount() {
    int count = 0;
    for (const edict_t &e : edicts_) count += e.IsFree() ? 0 : 1;
    return count;
}

edict_t *FakeEngine::CreateEdict(int forceIndex) {
    edict_t *e = nullptr;
    if (forceIndex >= 0) {
        if (forceIndex >= kEdicts) return nullptr;
        e = &edicts_[forceIndex];
    } else {
        // Skips the world and the player slots: with 8 clients the search starts at 9.
        for (int i = maxClients_ + 1; i < kEdicts && !e; ++i)
            if (edicts_[i].IsFree()) e = &edicts_[i];
        if (!e) return nullptr;
    }
    // A forced edict already in use is returned untouched. A free one is wiped but keeps its
    // serial number.
    if (e->IsFree()) {
        int serial = e->m_NetworkSerialNumber;
        std::memset(e, 0, sizeof(*e));
        e->m_NetworkSerialNumber = serial;
    }
    return e;
}

void FakeEngine::RemoveEdict(edict_t *e) {
    if (!e || e->IsFree()) return;
    // Moving the number on at removal makes handles to the old entity stop matching.
    int serial = e->m_NetworkSerialNumber + 1;
    std::memset(e, 0, sizeof(*e));
    e->m_NetworkSerialNumber = serial;
    e->m_fStateFlags = FL_EDICT_FREE;
}

int FakeEngine::GetPlayerUserId(const edict_t *e) {
    int index = IndexOfEdict(e);
    return index >= 1 && index <= maxClients_ ? clients_[index].userId : -1;
}

const char *FakeEngine::GetPlayerNetworkIDString(const edict_t *e) {
    int index = IndexOfEdict(e);
    if (index < 1 || index > maxClients_ || clients_[index].userId == -1) return nullptr;
    return clients_[index].networkId.c_str();
}

}  // namespace gametest
