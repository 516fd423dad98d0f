// The game server's interfaces and the console-variable classes, as the headers under sdk/
// compile them, against the real slots in sdk/abi/game_interfaces.tsv.
#include <gtest/gtest.h>

#include "game/ieffects.h"
#include "game/itempents.h"
#include "layout_check.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/iplayerinfo.h"
#include "tier1/convar.h"

// The macro expands inside LayoutProbe::GameMethods, and that is where the compiler checks access
// to &C::M. Naming a protected or private method is therefore allowed there if the class has made
// LayoutProbe a friend, and the helper that receives the finished member pointer needs no access
// of its own. The class is also passed explicitly, because when C merely inherits M, the type of
// &C::M names the base class rather than C. The parameter text is a string literal, so its commas
// do not split the macro's arguments.
#define PROBE(C, M, P) \
    layout::MethodProbe { #C, #M, P, layout::slot_in<C>(&C::M) }
// SIG picks the overload by exact type, with no conversions: SetValue with void(float) can never
// settle on the int or the const char * version. The text beside it must be kept in step by hand.
// Writing "int" next to void(float) would still compile, and would then report the float
// overload's slot under the int overload's name. The commas in a signature of several parameters
// are harmless, because they stand inside its parentheses.
#define PROBE_OVERLOAD(C, M, P, SIG) \
    layout::MethodProbe { #C, #M, P, layout::overload_in<C, SIG>(&C::M) }
// A base-class method that a method of the same name in C hides.
#define PROBE_BASE(C, B, M, P, SIG) \
    layout::MethodProbe { #C, #M, P, layout::overload_in<C, SIG>(&B::M) }
// A method returning a class by value: on Windows declared with MSVC's result pointer.
#if defined(_WIN32)
#define PROBE_BY_VALUE(C, M, T) \
    layout::MethodProbe { #C, #M, "", layout::overload_in<C, T *(T *)>(&C::M) }
// Puts the const after the parameter list, where it becomes part of the function type; without it
// the signature would not match a const method. PROBE_BY_VALUE_CONST(IServerEntity, GetModelName,
// string_t) asks for string_t *(string_t *) const. MSVC returns a class from a method through a
// hidden pointer that the caller supplies, and hands that pointer back, which explains the T * in
// both places. The parameter text stays empty because the hidden pointer is not a parameter of the
// method as written in source.
#define PROBE_BY_VALUE_CONST(C, M, T) \
    layout::MethodProbe { #C, #M, "", layout::overload_in<C, T *(T *) const>(&C::M) }
#else
// Here the headers declare the method with its ordinary by-value return, so T is not needed and
// the probe is a plain one. PROBE_BY_VALUE(IPlayerInfo, GetAbsOrigin, Vector) becomes
// PROBE(IPlayerInfo, GetAbsOrigin, ""), which carries the same class, method and empty parameter
// text as the Windows form. The list below can then be written once for both platforms, and just
// the way the slot is looked up differs.
#define PROBE_BY_VALUE(C, M, T) PROBE(C, M, "")
// Same expansion as the non-const form, since slot_in is handed &C::M with whatever type it has,
// const included. The separate name exists for the Windows branch, where the signature is spelled
// out. Choosing the wrong one of the two for a method would pass unnoticed in a Linux build and
// stop the Windows one.
#define PROBE_BY_VALUE_CONST(C, M, T) PROBE(C, M, "")
#endif
// MSVC's single destructor slot: a placeholder method on Windows, nothing on Linux (where the
// destructor's two slots show as the next method's slot number).
#if defined(_WIN32)
#define PROBE_DESTRUCTOR_SLOT(C) \
    layout::MethodProbe { #C, "MsvcDeletingDestructor", "unsigned int", layout::slot_in<C>(&C::MsvcDeletingDestructor) }
#else
// Keeps an entry under the same name in both builds, with -1 standing for no slot, a value that
// can't be a real table position. GCC's ABI gives a virtual destructor two entries, one that
// destroys and one that also frees, where MSVC has one. In a class that declares its destructor
// first, the next method is therefore at slot 2 on Linux and at slot 1 on Windows, and a
// destructor missing from the header shows up there. On Linux C is merely turned into text, so a
// misspelt class name here still compiles.
#define PROBE_DESTRUCTOR_SLOT(C) \
    layout::MethodProbe { #C, "MsvcDeletingDestructor", "unsigned int", layout::SlotRef{-1, 0} }
#endif

// A friend of the console-variable classes, so their protected and private virtuals (which the
// engine reaches through the table all the same) can be probed.
struct LayoutProbe {
    // The struct stands outside the unnamed namespace because friendship goes to one particular
    // class: a LayoutProbe declared inside that namespace would be a different type and would lose
    // access to the protected virtuals. The probes have to be written in this member's body for
    // the same reason. The list is built anew on each call and returned by value, so the caller
    // owns it and nothing is shared between runs.
    static std::vector<layout::MethodProbe> GameMethods() {
        // Inherited methods are listed again under each derived class, since a derived class has a
        // table of its own. SetRefEHandle, for example, is probed in IHandleEntity, IServerUnknown
        // and IServerEntity, so a class that stops inheriting as expected is caught where it
        // happens. ConVar and ConCommand each have two methods named Create: the class's own hides
        // the base's three-parameter one, so plain PROBE finds the former and PROBE_BASE reaches
        // the latter through ConCommandBase while still asking for the derived class's slot. The
        // three SetValue overloads need separate probes because MSVC lays out neighbouring
        // overloads in reverse order of declaration.
        return {
        // IServerGameDLL
        PROBE(IServerGameDLL, DLLInit, "CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, CGlobalVars *"),
        PROBE(IServerGameDLL, GameInit, ""),
        PROBE(IServerGameDLL, LevelInit, "const char *, const char *, const char *, const char *, bool, bool"),
        PROBE(IServerGameDLL, ServerActivate, "edict_t *, int, int"),
        PROBE(IServerGameDLL, GameFrame, "bool"),
        PROBE(IServerGameDLL, PreClientUpdate, "bool"),
        PROBE(IServerGameDLL, LevelShutdown, ""),
        PROBE(IServerGameDLL, GameShutdown, ""),
        PROBE(IServerGameDLL, DLLShutdown, ""),
        PROBE(IServerGameDLL, GetTickInterval, ""),
        PROBE(IServerGameDLL, GetAllServerClasses, ""),
        PROBE(IServerGameDLL, GetGameDescription, ""),
        PROBE(IServerGameDLL, CreateNetworkStringTables, ""),
        PROBE(IServerGameDLL, SaveInit, "int"),
        PROBE(IServerGameDLL, SaveWriteFields, "CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int"),
        PROBE(IServerGameDLL, SaveReadFields, "CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int"),
        PROBE(IServerGameDLL, SaveGlobalState, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, RestoreGlobalState, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, PreSave, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, Save, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, GetSaveComment, "char *, int"),
        PROBE(IServerGameDLL, WriteSaveHeaders, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, ReadRestoreHeaders, "CSaveRestoreData *"),
        PROBE(IServerGameDLL, Restore, "CSaveRestoreData *, bool"),
        PROBE(IServerGameDLL, IsRestoring, ""),
        PROBE(IServerGameDLL, CreateEntityTransitionList, "CSaveRestoreData *, int"),
        PROBE(IServerGameDLL, BuildAdjacentMapList, ""),
        PROBE(IServerGameDLL, GetUserMessageInfo, "int, char *, int, int &"),
        PROBE(IServerGameDLL, GetStandardSendProxies, ""),
        PROBE(IServerGameDLL, PostInit, ""),
        PROBE(IServerGameDLL, Think, "bool"),
        PROBE(IServerGameDLL, GetSaveCommentEx, "char *, int, float, float"),
        PROBE(IServerGameDLL, OnQueryCvarValueFinished, "QueryCvarCookie_t, edict_t *, EQueryCvarValueStatus, const char *, const char *"),
        // IServerGameClients
        PROBE(IServerGameClients, GetPlayerLimits, "int &, int &, int &"),
        PROBE(IServerGameClients, ClientConnect, "edict_t *, const char *, const char *, char *, int"),
        PROBE(IServerGameClients, ClientActive, "edict_t *, bool"),
        PROBE(IServerGameClients, ClientDisconnect, "edict_t *"),
        PROBE(IServerGameClients, ClientPutInServer, "edict_t *, const char *"),
        PROBE(IServerGameClients, ClientCommand, "edict_t *"),
        PROBE(IServerGameClients, SetCommandClient, "int"),
        PROBE(IServerGameClients, ClientSettingsChanged, "edict_t *"),
        PROBE(IServerGameClients, ClientSetupVisibility, "edict_t *, edict_t *, unsigned char *, int"),
        PROBE(IServerGameClients, ProcessUsercmds, "edict_t *, bf_read *, int, int, int, bool, bool"),
        PROBE(IServerGameClients, PostClientMessagesSent, ""),
        PROBE(IServerGameClients, GetPlayerState, "edict_t *"),
        PROBE(IServerGameClients, ClientEarPosition, "edict_t *, Vector *"),
        PROBE(IServerGameClients, GetReplayDelay, "edict_t *, int &"),
        PROBE(IServerGameClients, GetBugReportInfo, "char *, int"),
        // IServerGameEnts
        PROBE_DESTRUCTOR_SLOT(IServerGameEnts),
        PROBE(IServerGameEnts, SetDebugEdictBase, "edict_t *"),
        PROBE(IServerGameEnts, MarkEntitiesAsTouching, "edict_t *, edict_t *"),
        PROBE(IServerGameEnts, FreeContainingEntity, "edict_t *"),
        PROBE(IServerGameEnts, BaseEntityToEdict, "CBaseEntity *"),
        PROBE(IServerGameEnts, EdictToBaseEntity, "edict_t *"),
        PROBE(IServerGameEnts, CheckTransmit, "CCheckTransmitInfo *, const unsigned short *, int"),
        // IPredictionSystem
        PROBE_DESTRUCTOR_SLOT(IPredictionSystem),
        // IEffects
        PROBE_DESTRUCTOR_SLOT(IEffects),
        PROBE(IEffects, Beam, "const Vector &, const Vector &, int, int, unsigned char, unsigned char, float, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char, unsigned char"),
        PROBE(IEffects, Smoke, "const Vector &, int, float, float"),
        PROBE(IEffects, Sparks, "const Vector &, int, int, const Vector *"),
        PROBE(IEffects, Dust, "const Vector &, const Vector &, float, float"),
        PROBE(IEffects, MuzzleFlash, "const Vector &, const QAngle &, float, int"),
        PROBE(IEffects, MetalSparks, "const Vector &, const Vector &"),
        PROBE(IEffects, EnergySplash, "const Vector &, const Vector &, bool"),
        PROBE(IEffects, Ricochet, "const Vector &, const Vector &"),
        PROBE(IEffects, Time, ""),
        PROBE(IEffects, IsServer, ""),
        PROBE(IEffects, SuppressEffectsSounds, "bool"),
        // IPlayerInfoManager
        PROBE(IPlayerInfoManager, GetPlayerInfo, "edict_t *"),
        PROBE(IPlayerInfoManager, GetGlobalVars, ""),
        // IPlayerInfo
        PROBE(IPlayerInfo, GetName, ""),
        PROBE(IPlayerInfo, GetUserID, ""),
        PROBE(IPlayerInfo, GetNetworkIDString, ""),
        PROBE(IPlayerInfo, GetTeamIndex, ""),
        PROBE(IPlayerInfo, ChangeTeam, "int"),
        PROBE(IPlayerInfo, GetFragCount, ""),
        PROBE(IPlayerInfo, GetDeathCount, ""),
        PROBE(IPlayerInfo, IsConnected, ""),
        PROBE(IPlayerInfo, GetArmorValue, ""),
        PROBE(IPlayerInfo, IsHLTV, ""),
        PROBE(IPlayerInfo, IsPlayer, ""),
        PROBE(IPlayerInfo, IsFakeClient, ""),
        PROBE(IPlayerInfo, IsDead, ""),
        PROBE(IPlayerInfo, IsInAVehicle, ""),
        PROBE(IPlayerInfo, IsObserver, ""),
        PROBE_BY_VALUE(IPlayerInfo, GetAbsOrigin, Vector),
        PROBE_BY_VALUE(IPlayerInfo, GetAbsAngles, QAngle),
        PROBE_BY_VALUE(IPlayerInfo, GetPlayerMins, Vector),
        PROBE_BY_VALUE(IPlayerInfo, GetPlayerMaxs, Vector),
        PROBE(IPlayerInfo, GetWeaponName, ""),
        PROBE(IPlayerInfo, GetModelName, ""),
        PROBE(IPlayerInfo, GetHealth, ""),
        PROBE(IPlayerInfo, GetMaxHealth, ""),
        PROBE_BY_VALUE(IPlayerInfo, GetLastUserCommand, CBotCmd),
        // ITempEntsSystem
        PROBE_DESTRUCTOR_SLOT(ITempEntsSystem),
        PROBE(ITempEntsSystem, ArmorRicochet, "IRecipientFilter &, float, const Vector *, const Vector *"),
        PROBE(ITempEntsSystem, BeamEntPoint, "IRecipientFilter &, float, int, const Vector *, int, const Vector *, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamEnts, "IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamFollow, "IRecipientFilter &, float, int, int, int, float, float, float, float, float, float, float, float"),
        PROBE(ITempEntsSystem, BeamPoints, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamLaser, "IRecipientFilter &, float, int, int, int, int, int, int, float, float, float, int, float, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamRing, "IRecipientFilter &, float, int, int, int, int, int, int, float, float, int, float, int, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamRingPoint, "IRecipientFilter &, float, const Vector &, float, float, int, int, int, int, float, float, int, float, int, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BeamSpline, "IRecipientFilter &, float, int, Vector *"),
        PROBE(ITempEntsSystem, BloodStream, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BloodSprite, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int, int, int"),
        PROBE(ITempEntsSystem, BreakModel, "IRecipientFilter &, float, const Vector &, const QAngle &, const Vector &, const Vector &, int, int, int, float, int"),
        PROBE(ITempEntsSystem, BSPDecal, "IRecipientFilter &, float, const Vector *, int, int"),
        PROBE(ITempEntsSystem, ProjectDecal, "IRecipientFilter &, float, const Vector *, const QAngle *, float, int"),
        PROBE(ITempEntsSystem, Bubbles, "IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float"),
        PROBE(ITempEntsSystem, BubbleTrail, "IRecipientFilter &, float, const Vector *, const Vector *, float, int, int, float"),
        PROBE(ITempEntsSystem, Decal, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, int"),
        PROBE(ITempEntsSystem, DynamicLight, "IRecipientFilter &, float, const Vector *, int, int, int, int, float, float, float"),
        PROBE(ITempEntsSystem, Explosion, "IRecipientFilter &, float, const Vector *, int, float, int, int, int, int, const Vector *, unsigned char"),
        PROBE(ITempEntsSystem, ShatterSurface, "IRecipientFilter &, float, const Vector *, const QAngle *, const Vector *, const Vector *, float, float, float, ShatterSurface_t, int, int, int, int, int, int"),
        PROBE(ITempEntsSystem, GlowSprite, "IRecipientFilter &, float, const Vector *, int, float, float, int"),
        PROBE(ITempEntsSystem, FootprintDecal, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, unsigned char"),
        PROBE(ITempEntsSystem, Fizz, "IRecipientFilter &, float, const CBaseEntity *, int, int, int"),
        PROBE(ITempEntsSystem, KillPlayerAttachments, "IRecipientFilter &, float, int"),
        PROBE(ITempEntsSystem, LargeFunnel, "IRecipientFilter &, float, const Vector *, int, int"),
        PROBE(ITempEntsSystem, MetalSparks, "IRecipientFilter &, float, const Vector *, const Vector *"),
        PROBE(ITempEntsSystem, EnergySplash, "IRecipientFilter &, float, const Vector *, const Vector *, bool"),
        PROBE(ITempEntsSystem, PlayerDecal, "IRecipientFilter &, float, const Vector *, int, int"),
        PROBE(ITempEntsSystem, ShowLine, "IRecipientFilter &, float, const Vector *, const Vector *"),
        PROBE(ITempEntsSystem, Smoke, "IRecipientFilter &, float, const Vector *, int, float, int"),
        PROBE(ITempEntsSystem, Sparks, "IRecipientFilter &, float, const Vector *, int, int, const Vector *"),
        PROBE(ITempEntsSystem, Sprite, "IRecipientFilter &, float, const Vector *, int, float, int"),
        PROBE(ITempEntsSystem, SpriteSpray, "IRecipientFilter &, float, const Vector *, const Vector *, int, int, float, int"),
        PROBE(ITempEntsSystem, WorldDecal, "IRecipientFilter &, float, const Vector *, int"),
        PROBE(ITempEntsSystem, MuzzleFlash, "IRecipientFilter &, float, const Vector &, const QAngle &, float, int"),
        PROBE(ITempEntsSystem, Dust, "IRecipientFilter &, float, const Vector &, const Vector &, float, float"),
        PROBE(ITempEntsSystem, GaussExplosion, "IRecipientFilter &, float, const Vector &, const Vector &, int"),
        PROBE(ITempEntsSystem, DispatchEffect, "IRecipientFilter &, float, const Vector &, const char *, const CEffectData &"),
        PROBE(ITempEntsSystem, PhysicsProp, "IRecipientFilter &, float, int, int, const Vector &, const QAngle &, const Vector &, int, int"),
        PROBE(ITempEntsSystem, TriggerTempEntity, "KeyValues *"),
        // IHandleEntity
        PROBE_DESTRUCTOR_SLOT(IHandleEntity),
        PROBE(IHandleEntity, SetRefEHandle, "const CBaseHandle &"),
        PROBE(IHandleEntity, GetRefEHandle, ""),
        // IServerUnknown
        PROBE_DESTRUCTOR_SLOT(IServerUnknown),
        PROBE(IServerUnknown, SetRefEHandle, "const CBaseHandle &"),
        PROBE(IServerUnknown, GetRefEHandle, ""),
        PROBE(IServerUnknown, GetCollideable, ""),
        PROBE(IServerUnknown, GetNetworkable, ""),
        PROBE(IServerUnknown, GetBaseEntity, ""),
        // IServerNetworkable
        PROBE_DESTRUCTOR_SLOT(IServerNetworkable),
        PROBE(IServerNetworkable, GetEntityHandle, ""),
        PROBE(IServerNetworkable, GetServerClass, ""),
        PROBE(IServerNetworkable, GetEFlags, ""),
        PROBE(IServerNetworkable, AddEFlags, "int"),
        PROBE(IServerNetworkable, GetEdict, ""),
        PROBE(IServerNetworkable, GetClassName, ""),
        PROBE(IServerNetworkable, Release, ""),
        PROBE(IServerNetworkable, AreaNum, ""),
        PROBE(IServerNetworkable, GetBaseNetworkable, ""),
        PROBE(IServerNetworkable, GetBaseEntity, ""),
        PROBE(IServerNetworkable, GetPVSInfo, ""),
        // ICollideable
        PROBE(ICollideable, GetEntityHandle, ""),
        PROBE(ICollideable, OBBMins, ""),
        PROBE(ICollideable, OBBMaxs, ""),
        PROBE(ICollideable, WorldSpaceTriggerBounds, "Vector *, Vector *"),
        PROBE(ICollideable, TestCollision, "const Ray_t &, unsigned int, trace_t &"),
        PROBE(ICollideable, TestHitboxes, "const Ray_t &, unsigned int, trace_t &"),
        PROBE(ICollideable, GetCollisionModelIndex, ""),
        PROBE(ICollideable, GetCollisionModel, ""),
        PROBE(ICollideable, GetCollisionOrigin, ""),
        PROBE(ICollideable, GetCollisionAngles, ""),
        PROBE(ICollideable, CollisionToWorldTransform, ""),
        PROBE(ICollideable, GetSolid, ""),
        PROBE(ICollideable, GetSolidFlags, ""),
        PROBE(ICollideable, GetIClientUnknown, ""),
        PROBE(ICollideable, GetCollisionGroup, ""),
        PROBE(ICollideable, WorldSpaceSurroundingBounds, "Vector *, Vector *"),
        PROBE(ICollideable, ShouldTouchTriggers, ""),
        PROBE(ICollideable, GetRootParentToWorldTransform, ""),
        // IServerEntity
        PROBE_DESTRUCTOR_SLOT(IServerEntity),
        PROBE(IServerEntity, SetRefEHandle, "const CBaseHandle &"),
        PROBE(IServerEntity, GetRefEHandle, ""),
        PROBE(IServerEntity, GetCollideable, ""),
        PROBE(IServerEntity, GetNetworkable, ""),
        PROBE(IServerEntity, GetBaseEntity, ""),
        PROBE(IServerEntity, GetModelIndex, ""),
        PROBE_BY_VALUE_CONST(IServerEntity, GetModelName, string_t),
        PROBE(IServerEntity, SetModelIndex, "int"),
        // IConCommandBaseAccessor
        PROBE(IConCommandBaseAccessor, RegisterConCommandBase, "ConCommandBase *"),
        // ConCommandBase
        PROBE_DESTRUCTOR_SLOT(ConCommandBase),
        PROBE(ConCommandBase, IsCommand, ""),
        PROBE(ConCommandBase, IsBitSet, "int"),
        PROBE(ConCommandBase, AddFlags, "int"),
        PROBE(ConCommandBase, GetName, ""),
        PROBE(ConCommandBase, GetHelpText, ""),
        PROBE(ConCommandBase, IsRegistered, ""),
        PROBE(ConCommandBase, Create, "const char *, const char *, int"),
        PROBE(ConCommandBase, Init, ""),
        // ConVar
        PROBE_DESTRUCTOR_SLOT(ConVar),
        PROBE(ConVar, IsCommand, ""),
        PROBE(ConVar, IsBitSet, "int"),
        PROBE(ConVar, AddFlags, "int"),
        PROBE(ConVar, GetName, ""),
        PROBE(ConVar, GetHelpText, ""),
        PROBE(ConVar, IsRegistered, ""),
        PROBE_BASE(ConVar, ConCommandBase, Create, "const char *, const char *, int", void(const char *, const char *, int)),
        PROBE(ConVar, Init, ""),
        PROBE_OVERLOAD(ConVar, SetValue, "const char *", void(const char *)),
        PROBE_OVERLOAD(ConVar, SetValue, "float", void(float)),
        PROBE_OVERLOAD(ConVar, SetValue, "int", void(int)),
        PROBE(ConVar, InternalSetValue, "const char *"),
        PROBE(ConVar, InternalSetFloatValue, "float"),
        PROBE(ConVar, InternalSetIntValue, "int"),
        PROBE(ConVar, ClampValue, "float &"),
        PROBE(ConVar, ChangeStringValue, "const char *"),
        PROBE(ConVar, Create, "const char *, const char *, int, const char *, bool, float, bool, float, FnChangeCallback"),
        // ConCommand
        PROBE_DESTRUCTOR_SLOT(ConCommand),
        PROBE(ConCommand, IsCommand, ""),
        PROBE(ConCommand, IsBitSet, "int"),
        PROBE(ConCommand, AddFlags, "int"),
        PROBE(ConCommand, GetName, ""),
        PROBE(ConCommand, GetHelpText, ""),
        PROBE(ConCommand, IsRegistered, ""),
        PROBE_BASE(ConCommand, ConCommandBase, Create, "const char *, const char *, int", void(const char *, const char *, int)),
        PROBE(ConCommand, Init, ""),
        PROBE(ConCommand, AutoCompleteSuggest, "const char *, char (*)[64]"),
        PROBE(ConCommand, CanAutoComplete, ""),
        PROBE(ConCommand, Dispatch, ""),
        PROBE(ConCommand, Create, "const char *, FnCommandCallback, const char *, int, FnCommandCompletionCallback"),
        };
    }
};

namespace {

// Covers both directions of call: interfaces the game server implements, and the console-variable
// classes, whose virtuals the engine calls on objects built from these headers. In the second case
// a wrong slot means the engine enters the wrong method of our own object, so the protected ones,
// such as ConVar's internal setters, matter as much as the public ones. When a virtual is added,
// removed or moved in one of these headers, the first method after it is the place to look,
// because the later faults in that class usually follow from the same shift.
TEST(GameInterfaceLayout, EveryMethodSitsAtTheRealSlot) {
    // The expected slots come from a data file read when the test runs, not from constants
    // compiled into it. This file is separate from the one engine_interfaces_test.cpp loads, so a
    // new probe has to go in the test whose table holds its class.
    layout::Table table = layout::Table::Load("game_interfaces.tsv");
    // Compares the whole list in one call instead of asserting per method, so one wrong slot does
    // not hide the rest. The temporary list ends with this statement, while the returned strings
    // hold their own text.
    std::vector<std::string> faults = layout::CheckMethods(table, LayoutProbe::GameMethods());
    // An expectation on the list being empty, not on a count, lets the failure message carry the
    // faults themselves. Read them class by class: a run of neighbouring methods all off by the
    // same amount points to one missing or extra virtual before the first of them, while a lone
    // fault suggests an exchanged pair or a probe with the wrong signature.
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

}  // namespace
