// What the MSVC-built counterparts and the mingw-built test program say to each other outside
// the crossings under test: plain C functions and records of plain fields, which both
// compilers lay out and call alike (cdecl). Included by both sides.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// What the counterpart objects saw at their last calls.
typedef struct MsvcSeen {
    int calls;
    int wrongSlots;          // a table entry the caller should never reach was called
    const void *self;        // this as the callee got it
    const void *p[3];
    int i[2];
    float f[2];
    int b[2];
    char text[256];
} MsvcSeen;

MsvcSeen *Msvc_Seen(void);
void Msvc_ResetSeen(void);

// ---- game objects (game_objects.cpp) ----
// A Counter-Strike: Source entity as the game's Windows build lays out its table. Its eyes sit
// at origin + (0, 0, 64); its eye angles are its rotation.
void *Msvc_NewEntity(float x, float y, float z, float pitch, float yaw, float roll);
// Its model index is 0 and its model name "models/player/ct_urban.mdl" (IServerEntity).
// Whether the entity's first word is still the table the game gave it.
int Msvc_EntityIntact(const void *entity);
// The answer ShouldCollide gives from now on.
void Msvc_SetShouldCollide(void *entity, int answer);
// The entity's data map: "CBaseEntity" with m_nModelIndex, m_MoveType and m_takedamage at the
// given offsets, chained to nothing.
void Msvc_SetDataMap(void *entity, int modelIndexOffset, int moveTypeOffset, int takeDamageOffset);
// The size the game's compiler gives a data-description record.
int Msvc_TypeDescriptionSize(void);

// A player's information (IPlayerInfo) at the given origin and angles.
void *Msvc_NewPlayerInfo(float x, float y, float z, float pitch, float yaw, float roll);

// ---- engine objects (engine_objects.cpp) ----
// The engine's VFileSystem017: IFileSystem with IBaseFileSystem as its second base (this+4).
void *Msvc_FileSystem017(void);

// ---- Metamod:Source (metamod_objects.cpp) ----
// The ISmmAPI Metamod:Source lends a plug-in; LogMsg formats %s and %d into the seen text.
void *Msvc_SmmApi(void);

// ---- the engine and game calling the plug-in's objects (engine_callers.cpp) ----
// ITraceFilter: ShouldHitEntity(handle, mask), then GetTraceType into *traceType.
int Msvc_TraceFilterShouldHit(void *filter, void *handle, int contentsMask, int *traceType);
// IRecipientFilter, read as the engine reads it before sending: reliable and init-message
// flags into flags[0..1], the recipients into indices (at most max); answers the count.
int Msvc_ReadRecipients(const void *filter, int *flags, int *indices, int max);
// ConVar::SetValue(const char *), SetValue(float) and SetValue(int), as the engine's console
// sets a variable.
void Msvc_SetConVarString(void *var, const char *value);
void Msvc_SetConVarFloat(void *var, float value);
void Msvc_SetConVarInt(void *var, int value);
// ConCommand::Dispatch, as the engine's command buffer runs a command; then the command's
// name through ConCommandBase::GetName into the seen text.
void Msvc_DispatchCommand(void *command);
// IGameEventListener2::FireGameEvent with an event of the given name and fields: GetInt,
// GetFloat and GetBool answer a field's number, GetString its text (a field without text
// answers the default). Each query is counted in the seen i[1].
typedef struct MsvcEventField {
    const char *key;
    int number;
    const char *text;
} MsvcEventField;
void Msvc_FireGameEvent(void *listener, const char *name, const MsvcEventField *fields, int count);
// IMetamodListener::OnMetamodQuery and OnEngineQuery, as Metamod:Source asks a listener.
void *Msvc_MetamodQuery(void *listener, const char *iface, int *ret);
void *Msvc_EngineQuery(void *listener, const char *iface, int *ret);
// A Counter-Strike: Source entity's TraceAttack (slot 52), called as the game's bullet code
// calls it; a plug-in's hook on the slot runs first.
void Msvc_TraceAttack(void *entity, const void *damageInfo, const float *direction, void *trace);

#ifdef __cplusplus
}
#endif
