// The plug-in's calls into engine and game objects built by an MSVC-ABI compiler (the
// counterparts): the bridge's entity wrappers through the entity's table (thiscall, floats,
// references, a by-value return), its walk of the entity's data map, a player's information
// returning by value through the interface, the file system's second table and variadic
// FPrintf, and Metamod:Source's variadic LogMsg. The plug-in's side is its own code
// (bridge/*.cpp, the sdk headers' inline calls).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge/engine_access.h"
#include "bridge/offsets.h"
#include "bridge/vfuncs.h"
#include "bridge_fakes.h"
#include "crossing.h"
#include "game/datamap.h"
#include "game/takedamageinfo.h"
#include "plugin/globals.h"
#include "public/edict.h"
#include "public/iplayerinfo.h"

namespace {

class MsvcCrossing : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.Install(MOD_CSTRIKE);
        Msvc_ResetSeen();
    }
    void TearDown() override {
        EXPECT_EQ(Msvc_Seen()->wrongSlots, 0) << "a call reached a table entry it was not meant for";
        bridgetest::BridgeFakes::Reset();
    }
    static MsvcSeen &Seen() { return *Msvc_Seen(); }

    bridgetest::BridgeFakes fakes;
};

CBaseEntity *NewEntity(const Vector &origin, const QAngle &angles) {
    return static_cast<CBaseEntity *>(Msvc_NewEntity(origin.x, origin.y, origin.z, angles.x, angles.y, angles.z));
}

// The eyes of a head shot's victim: a by-value return through the entity's slot, which MSVC
// receives as this in ECX and the result's place on the stack.
TEST_F(MsvcCrossing, EyePositionAndAnglesComeBackByValueAndLeaveTheEntityWhole) {
    CBaseEntity *entity = NewEntity(Vector(100, -50, 8), QAngle(10, 275, 0.5f));

    EXPECT_EQ(UTIL_EyePosition(entity), Vector(100, -50, 72));
    EXPECT_EQ(Seen().self, entity);
    EXPECT_TRUE(Msvc_EntityIntact(entity)) << "the game wrote its answer over the entity";

    Msvc_ResetSeen();
    EXPECT_EQ(UTIL_EyeAngles(entity), QAngle(10, 275, 0.5f));
    EXPECT_EQ(Seen().self, entity);
    EXPECT_TRUE(Msvc_EntityIntact(entity));
    // The entity still answers through its table afterwards.
    EXPECT_EQ(UTIL_EyePosition(entity), Vector(100, -50, 72));
}

TEST_F(MsvcCrossing, EntityOperationsGetThisArgumentsFloatsAndReferences) {
    CBaseEntity *entity = NewEntity(Vector(0, 0, 0), QAngle(0, 0, 0));

    static const char kKey[] = "targetname";
    static const char kValue[] = "vrax_gib";
    EXPECT_TRUE(CBaseEntity_KeyValue(entity, kKey, kValue));
    EXPECT_EQ(Seen().self, entity);
    EXPECT_EQ(Seen().p[0], kKey);
    EXPECT_EQ(Seen().p[1], kValue);

    Msvc_ResetSeen();
    CBaseEntity_Ignite(entity, 2.5f, true, 0.75f, false);
    EXPECT_EQ(Seen().calls, 1);
    EXPECT_EQ(Seen().self, entity);
    EXPECT_EQ(Seen().f[0], 2.5f);
    EXPECT_EQ(Seen().b[0], 1);
    EXPECT_EQ(Seen().f[1], 0.75f);
    EXPECT_EQ(Seen().b[1], 0);

    Msvc_ResetSeen();
    CTakeDamageInfo info;
    CBaseEntity_Event_Killed(entity, info);
    EXPECT_EQ(Seen().self, entity);
    EXPECT_EQ(Seen().p[0], &info) << "a reference arrives as the caller's object";

    Msvc_ResetSeen();
    Vector origin(1, 2, 3);
    QAngle angles(4, 5, 6);
    CBaseAnimating_Teleport(reinterpret_cast<CBaseAnimating *>(entity), &origin, &angles, nullptr);
    EXPECT_EQ(Seen().self, entity);
    EXPECT_EQ(Seen().p[0], &origin);
    EXPECT_EQ(Seen().p[1], &angles);
    EXPECT_EQ(Seen().p[2], nullptr);
    EXPECT_EQ(UTIL_EyePosition(entity), Vector(1, 2, 67));
}

// The data map as the game's compiler lays it out: a wrong record size makes every field past
// the first unreachable ("No Offset" at each level start).
TEST_F(MsvcCrossing, DataMapFieldsAreFoundAtTheGamesRecordSize) {
    EXPECT_EQ(Msvc_TypeDescriptionSize(), static_cast<int>(sizeof(typedescription_t)));
    CBaseEntity *entity = NewEntity(Vector(0, 0, 0), QAngle(0, 0, 0));
    Msvc_SetDataMap(entity, 0x70, 0x11c, 0x1a8);

    EXPECT_EQ(UTIL_FindOffsetMap(entity, "CBaseEntity", "m_nModelIndex"), 0x70);
    EXPECT_EQ(UTIL_FindOffsetMap(entity, "CBaseEntity", "m_MoveType"), 0x11c);
    EXPECT_EQ(UTIL_FindOffsetMap(entity, "CBaseEntity", "m_takedamage"), 0x1a8);
    EXPECT_TRUE(fakes.api.logs.empty()) << fakes.api.logs.front();
}

// IServerEntity's model entries, as the sdk header calls them: the name is a class returned by
// value, which MSVC hands back through a result pointer however small the class.
TEST_F(MsvcCrossing, TheEntityAnswersAsAServerEntity) {
    auto *entity = reinterpret_cast<IServerEntity *>(NewEntity(Vector(0, 0, 0), QAngle(0, 0, 0)));
    entity->SetModelIndex(41);
    EXPECT_EQ(entity->GetModelIndex(), 41);
    EXPECT_STREQ(STRING(entity->GetModelName()), "models/player/ct_urban.mdl");
    EXPECT_TRUE(Msvc_EntityIntact(entity));
    EXPECT_EQ(entity->GetModelIndex(), 41);
}

// What the plug-in logs goes through Metamod:Source's LogMsg: variadic, so this, the plug-in
// and the format all on the stack.
TEST_F(MsvcCrossing, TheLogGoesThroughMetamodsVariadicLogMsg) {
    CBaseEntity *entity = NewEntity(Vector(0, 0, 0), QAngle(0, 0, 0));
    Msvc_SetDataMap(entity, 0x70, 0x11c, 0x1a8);
    g_SMAPI = static_cast<ISmmAPI *>(Msvc_SmmApi());
    g_PLAPI = reinterpret_cast<ISmmPlugin *>(0x7150);

    EXPECT_EQ(UTIL_FindOffsetMap(entity, "CBaseEntity", "m_iHealth"), 0);
    EXPECT_EQ(Seen().self, g_SMAPI);
    EXPECT_EQ(Seen().p[0], g_PLAPI);
    EXPECT_STREQ(Seen().text, "ERROR: No Offset for CBaseEntity::m_iHealth");
}

// The interface's by-value returns, called as the plug-in's code calls them (info->Name()).
TEST_F(MsvcCrossing, PlayerInfoAnswersByValueThroughItsInterface) {
    IPlayerInfo *info = static_cast<IPlayerInfo *>(Msvc_NewPlayerInfo(-300, 20, 5, 1, 90, 0));
    EXPECT_STREQ(info->GetName(), "Alice");
    EXPECT_EQ(info->GetUserID(), 2);
    EXPECT_EQ(info->GetAbsOrigin(), Vector(-300, 20, 5));
    EXPECT_EQ(Seen().self, info);
    EXPECT_EQ(info->GetAbsAngles(), QAngle(1, 90, 0));
    EXPECT_EQ(info->GetPlayerMins(), Vector(-16, -16, 0));
    EXPECT_EQ(info->GetPlayerMaxs(), Vector(16, 16, 72));
}

// VFileSystem017: Open, Write and Close live in IBaseFileSystem, the second base (its table at
// this+4); FPrintf is variadic, so cdecl with this as the first stack argument.
TEST_F(MsvcCrossing, TheLaterFileSystemIsReachedThroughBothTablesAndItsVariadicPrintf) {
    void *fs = Msvc_FileSystem017();
    CFileSystemAccess *access = UTIL_FileSystemAccess(fs, "VFileSystem017");
    ASSERT_NE(access, nullptr);

    FileHandle_t file = access->Open("cfg/crimzor/crimzor.cfg", "w", "MOD");
    EXPECT_EQ(file, reinterpret_cast<FileHandle_t>(0x4321));
    EXPECT_EQ(Seen().self, fs);
    EXPECT_STREQ(Seen().text, "cfg/crimzor/crimzor.cfg");
    EXPECT_STREQ(static_cast<const char *>(Seen().p[1]), "w");
    EXPECT_STREQ(static_cast<const char *>(Seen().p[2]), "MOD");

    Msvc_ResetSeen();
    EXPECT_EQ(access->FPrintf(file, "%s \"%d\"\n", "vrax_blood_amount", 5), 22);
    EXPECT_EQ(Seen().self, fs);
    EXPECT_EQ(Seen().p[0], file);
    EXPECT_STREQ(Seen().text, "vrax_blood_amount \"5\"\n");

    Msvc_ResetSeen();
    EXPECT_EQ(access->Write("abc", 3, file), 3);
    EXPECT_EQ(Seen().self, fs);
    EXPECT_EQ(Seen().p[0], file);
    EXPECT_STREQ(Seen().text, "abc");

    Msvc_ResetSeen();
    EXPECT_TRUE(access->FileExists("cfg/crimzor", "MOD"));
    EXPECT_STREQ(Seen().text, "cfg/crimzor");
    access->CreateDirHierarchy("cfg/crimzor/new", "MOD");
    EXPECT_STREQ(Seen().text, "cfg/crimzor/new");
    access->RenameFile("a.tmp", "crimzor.cfg", "MOD");
    EXPECT_STREQ(Seen().text, "crimzor.cfg");
    access->RemoveFile("old.cfg", "MOD");
    EXPECT_STREQ(Seen().text, "old.cfg");

    Msvc_ResetSeen();
    access->Close(file);
    EXPECT_EQ(Seen().calls, 1);
    EXPECT_EQ(Seen().self, fs);
    EXPECT_EQ(Seen().p[0], file);
}

}  // namespace
