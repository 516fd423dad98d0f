// A game image loaded from disk, started with a fake engine and a level running.
#pragma once
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fake_engine.h"
#include "game/datamap.h"
#include "game/server_class.h"
#include "image_library.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "sim_interfaces.h"
#include "slot_calls.h"

namespace gametest {

struct GameCase {
    const char *dir;
    int id;
    const char *playerClass;
    const char *ragdollClassName;
    int showMenu;
    int vguiMenu;
};

extern const GameCase kGames[3];

inline std::ostream &operator<<(std::ostream &out, const GameCase &game) { return out << game.dir; }

class GameImageTest : public ::testing::TestWithParam<GameCase> {
protected:
    void SetUp() override;
    void TearDown() override;

    int GameId() const { return GetParam().id; }
    int SlotOf(SlotNumbers numbers) const { return SlotFor(numbers, GameId()); }

    // A client connected and put in server through the game's interfaces.
    edict_t *PutPlayer(const char *name, const char *networkId = "STEAM_0:1:1234");
    void Disconnect(edict_t *edict);
    CBaseEntity *EntityOf(edict_t *edict) { return ents->EdictToBaseEntity(edict); }

    // Offset of a top-level send-table property of the server class; -1 when it has none.
    int SendOffset(const char *serverClass, const char *prop);
    // Offset of a field in the named map of the entity's data-map chain; -1 when absent.
    int MapOffset(CBaseEntity *entity, const char *mapClass, const char *field);

    template <class T>
    T Field(CBaseEntity *entity, int offset) {
        T value;
        std::memcpy(&value, reinterpret_cast<const char *>(entity) + offset, sizeof(T));
        return value;
    }
    template <class T>
    void SetField(CBaseEntity *entity, int offset, T value) {
        std::memcpy(reinterpret_cast<char *>(entity) + offset, &value, sizeof(T));
    }

    FakeEngine engine{16};
    std::unique_ptr<ImageLibrary> image;
    IServerGameDLL *dll = nullptr;
    IServerGameClients *clients = nullptr;
    IServerGameEnts *ents = nullptr;
    IPlayerInfoManager *playerInfo = nullptr;
    ISimGame *sim = nullptr;
};

}  // namespace gametest
