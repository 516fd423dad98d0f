// The structures that cross between the Orange Box engine, its games and the plug-in, as the
// headers under sdk/ob/ (and the shared ones this generation keeps: vectors, handles, interned
// strings, the bit writer, the prediction system) compile them, against
// sdk/abi/orange-box/structs.tsv: every offset, size, alignment, table pointer and bit-field.
#include <gtest/gtest.h>

#include <cstring>

#include "ob/game/datamap.h"
#include "ob/game/effect_dispatch_data.h"
#include "ob/game/ieffects.h"
#include "ob/game/server_class.h"
#include "ob/game/takedamageinfo.h"
#include "ob/public/edict.h"
#include "ob/public/engine/IEngineTrace.h"
#include "ob/public/filesystem.h"
#include "ob/public/iplayerinfo.h"
#include "ob/tier1/convar.h"
#include "ob_layout_probe.h"
#include "tier1/bitbuf.h"
#include "tier1/bitvec.h"

namespace ob {

// Lists the layout of the console classes, whose protected fields can be named here because this
// is a member of their friend ObLayoutProbe. StructProbes joins the result to the public
// structures and the shared classes, and the first test compares the whole with structs.tsv.
// Bit-fields take a second path as well: their byte goes into this list as an offset, while their
// bit range is compared by the second test.
std::vector<layout::FieldProbe> ObLayoutProbe::ConsoleFields() {
    // The fields from m_pNext to m_nFlags are listed again under ConVar and ConCommand, so their
    // offsets are checked in those classes too and not just in ConCommandBase. ConVar also has a
    // second table pointer, for IConVar; its probe is named __vptr(IConVar), lies where a cast
    // from ConVar to IConVar lands, and has the size of a pointer, 4 bytes in a 32-bit build and 8
    // in a 64-bit one. The list goes into a local vector because the bit-fields still have to be
    // appended.
    std::vector<layout::FieldProbe> probes = {
        SIZE_OF(ConCommandBase),
        ALIGN_OF(ConCommandBase),
        TABLE_POINTER(ConCommandBase),
        FIELD(ConCommandBase, m_pNext),
        FIELD(ConCommandBase, m_bRegistered),
        FIELD(ConCommandBase, m_pszName),
        FIELD(ConCommandBase, m_pszHelpString),
        FIELD(ConCommandBase, m_nFlags),
        SIZE_OF(ConVar),
        ALIGN_OF(ConVar),
        TABLE_POINTER(ConVar),
        FIELD(ConVar, m_pNext),
        FIELD(ConVar, m_bRegistered),
        FIELD(ConVar, m_pszName),
        FIELD(ConVar, m_pszHelpString),
        FIELD(ConVar, m_nFlags),
        SECONDARY_TABLE_POINTER(ConVar, IConVar),
        FIELD(ConVar, m_pParent),
        FIELD(ConVar, m_pszDefaultValue),
        FIELD(ConVar, m_pszString),
        FIELD(ConVar, m_StringLength),
        FIELD(ConVar, m_fValue),
        FIELD(ConVar, m_nValue),
        FIELD(ConVar, m_bHasMin),
        FIELD(ConVar, m_fMinVal),
        FIELD(ConVar, m_bHasMax),
        FIELD(ConVar, m_fMaxVal),
        FIELD(ConVar, m_fnChangeCallback),
        FIELD(ConVar, m_bHasCompMin),
        FIELD(ConVar, m_fCompMinVal),
        FIELD(ConVar, m_bHasCompMax),
        FIELD(ConVar, m_fCompMaxVal),
        FIELD(ConVar, m_bCompetitiveRestrictions),
        SIZE_OF(ConCommand),
        ALIGN_OF(ConCommand),
        TABLE_POINTER(ConCommand),
        FIELD(ConCommand, m_pNext),
        FIELD(ConCommand, m_bRegistered),
        FIELD(ConCommand, m_pszName),
        FIELD(ConCommand, m_pszHelpString),
        FIELD(ConCommand, m_nFlags),
        FIELD(ConCommand, m_fnCommandCallbackV1),
        FIELD(ConCommand, m_fnCommandCallback),
        FIELD(ConCommand, m_pCommandCallback),
        FIELD(ConCommand, m_fnCompletionCallback),
        FIELD(ConCommand, m_pCommandCompletionCallback),
    };
    // C++ allows neither sizeof nor the address of a bit-field, so its place comes from
    // MeasureBits and -1 stands where the size would be. The bits text is dropped here, since a
    // FieldProbe is built from just the names, offset and size; EveryBitFieldHoldsTheRealBit
    // compares it.
    for (const layout::BitProbe &bit : ConsoleBits()) probes.push_back({bit.structure, bit.field, bit.offset, -1});
    return probes;
}

// Called from two places: ConsoleFields takes the byte offsets, and the bit-field test takes the
// bit ranges. A console bit-field added here therefore joins both checks, and needs a row in
// structs.tsv with its bits column filled in.
std::vector<layout::BitProbe> ObLayoutProbe::ConsoleBits() {
    // Each BITFIELD expands to a lambda that is called on the spot and sets one field in its own
    // zeroed storage, so the neighbouring flags cannot blur the result. If setting a flag lit bit
    // 2 of byte 24, MeasureBits would find object bit 24 * 8 + 2 = 194, report offset 24, and
    // write the range as 194 - 192 = 2, giving 2-2.
    return {
        BITFIELD(ConCommand, m_bHasCompletionCallback),
        BITFIELD(ConCommand, m_bUsingNewCommandCallback),
        BITFIELD(ConCommand, m_bUsingCommandCallbackInterface),
    };
}

}  // namespace ob

// The shared classes this generation keeps (the bit set and the bit writer) name this probe a
// friend, as they do for the Episode One layout test.
struct LayoutFieldProbe {
    // This struct stands at global scope, outside ob, because friendship goes to one particular
    // class: a struct of the same name inside ob would be a different type without access to these
    // fields. The list is kept apart from ConsoleFields for the same reason, as the two groups of
    // classes befriend different probes.
    static std::vector<layout::FieldProbe> SharedFields() {
        // CBitVec<255> can be passed to the macros as it is because it contains no comma. A
        // template with two arguments would be split by the preprocessor and would need an alias
        // first.
        return {
            SIZE_OF(CBitVec<255>),
            ALIGN_OF(CBitVec<255>),
            FIELD(CBitVec<255>, m_Ints),
            SIZE_OF(bf_write),
            ALIGN_OF(bf_write),
            FIELD(bf_write, m_pData),
            FIELD(bf_write, m_nDataBytes),
            FIELD(bf_write, m_nDataBits),
            FIELD(bf_write, m_iCurBit),
            FIELD(bf_write, m_bOverflow),
            FIELD(bf_write, m_bAssertOnOverflow),
            FIELD(bf_write, m_pDebugName),
        };
    }
};

// Inside ob, so its names hide the Episode One classes of the same names the shared headers
// forward-declare.
namespace ob {
namespace {

// SendTable's flags can be named from a free function, so they need no friend and stay out of
// ObLayoutProbe. As with ConsoleBits, the result feeds both tests.
std::vector<layout::BitProbe> OtherBits() {
    // BITFIELD stores the value 1, which suits these one-bit flags: the first and last set bits
    // are the same, so the range reads like 0-0 or 1-1. A wider field would show just the bit that
    // the value 1 sets, not its full width, and needs another setter.
    return {
        BITFIELD(SendTable, m_bInitialized),
        BITFIELD(SendTable, m_bHasBeenWritten),
        BITFIELD(SendTable, m_bHasPropsEncodedAgainstCurrentTickCount),
    };
}

// Gathers everything the field test compares into one list: the structures below, then SendTable's
// bit-fields, the console classes with their own bit-fields, and last the shared classes. The
// parts come from separate functions because they need different access rights.
std::vector<layout::FieldProbe> StructProbes() {
    // Where a structure extends another, the common fields are listed under both: edict_t repeats
    // those of CBaseEdict and adds freetime, CGlobalVars repeats CGlobalVarsBase and goes on from
    // mapname, and CGameTrace repeats CBaseTrace and goes on from fractionleftsolid. A field added
    // to a base should thus be added to both groups. IFileSystem has no data fields here, but two
    // table pointers, its own and the one at its IBaseFileSystem base.
    std::vector<layout::FieldProbe> probes = {
        SIZE_OF(Vector),
        ALIGN_OF(Vector),
        FIELD(Vector, x),
        FIELD(Vector, y),
        FIELD(Vector, z),
        SIZE_OF(QAngle),
        ALIGN_OF(QAngle),
        FIELD(QAngle, x),
        FIELD(QAngle, y),
        FIELD(QAngle, z),
        SIZE_OF(VectorAligned),
        ALIGN_OF(VectorAligned),
        FIELD(VectorAligned, x),
        FIELD(VectorAligned, y),
        FIELD(VectorAligned, z),
        SIZE_OF(CBaseHandle),
        ALIGN_OF(CBaseHandle),
        FIELD(CBaseHandle, m_Index),
        SIZE_OF(CBaseEdict),
        ALIGN_OF(CBaseEdict),
        FIELD(CBaseEdict, m_fStateFlags),
        FIELD(CBaseEdict, m_NetworkSerialNumber),
        FIELD(CBaseEdict, m_EdictIndex),
        FIELD(CBaseEdict, m_pNetworkable),
        FIELD(CBaseEdict, m_pUnk),
        SIZE_OF(edict_t),
        ALIGN_OF(edict_t),
        FIELD(edict_t, m_fStateFlags),
        FIELD(edict_t, m_NetworkSerialNumber),
        FIELD(edict_t, m_EdictIndex),
        FIELD(edict_t, m_pNetworkable),
        FIELD(edict_t, m_pUnk),
        FIELD(edict_t, freetime),
        SIZE_OF(PVSInfo_t),
        ALIGN_OF(PVSInfo_t),
        FIELD(PVSInfo_t, m_nHeadNode),
        FIELD(PVSInfo_t, m_nClusterCount),
        FIELD(PVSInfo_t, m_pClusters),
        FIELD(PVSInfo_t, m_nAreaNum),
        FIELD(PVSInfo_t, m_nAreaNum2),
        FIELD(PVSInfo_t, m_vCenter),
        FIELD(PVSInfo_t, m_pClustersInline),
        SIZE_OF(CGlobalVarsBase),
        ALIGN_OF(CGlobalVarsBase),
        FIELD(CGlobalVarsBase, realtime),
        FIELD(CGlobalVarsBase, framecount),
        FIELD(CGlobalVarsBase, absoluteframetime),
        FIELD(CGlobalVarsBase, curtime),
        FIELD(CGlobalVarsBase, frametime),
        FIELD(CGlobalVarsBase, maxClients),
        FIELD(CGlobalVarsBase, tickcount),
        FIELD(CGlobalVarsBase, interval_per_tick),
        FIELD(CGlobalVarsBase, interpolation_amount),
        FIELD(CGlobalVarsBase, simTicksThisFrame),
        FIELD(CGlobalVarsBase, network_protocol),
        FIELD(CGlobalVarsBase, pSaveData),
        FIELD(CGlobalVarsBase, m_bClient),
        FIELD(CGlobalVarsBase, nTimestampNetworkingBase),
        FIELD(CGlobalVarsBase, nTimestampRandomizeWindow),
        SIZE_OF(CGlobalVars),
        ALIGN_OF(CGlobalVars),
        FIELD(CGlobalVars, realtime),
        FIELD(CGlobalVars, framecount),
        FIELD(CGlobalVars, absoluteframetime),
        FIELD(CGlobalVars, curtime),
        FIELD(CGlobalVars, frametime),
        FIELD(CGlobalVars, maxClients),
        FIELD(CGlobalVars, tickcount),
        FIELD(CGlobalVars, interval_per_tick),
        FIELD(CGlobalVars, interpolation_amount),
        FIELD(CGlobalVars, simTicksThisFrame),
        FIELD(CGlobalVars, network_protocol),
        FIELD(CGlobalVars, pSaveData),
        FIELD(CGlobalVars, m_bClient),
        FIELD(CGlobalVars, nTimestampNetworkingBase),
        FIELD(CGlobalVars, nTimestampRandomizeWindow),
        FIELD(CGlobalVars, mapname),
        FIELD(CGlobalVars, mapversion),
        FIELD(CGlobalVars, startspot),
        FIELD(CGlobalVars, eLoadType),
        FIELD(CGlobalVars, bMapLoadFailed),
        FIELD(CGlobalVars, deathmatch),
        FIELD(CGlobalVars, coop),
        FIELD(CGlobalVars, teamplay),
        FIELD(CGlobalVars, maxEntities),
        FIELD(CGlobalVars, serverCount),
        SIZE_OF(CTakeDamageInfo),
        ALIGN_OF(CTakeDamageInfo),
        FIELD(CTakeDamageInfo, m_vecDamageForce),
        FIELD(CTakeDamageInfo, m_vecDamagePosition),
        FIELD(CTakeDamageInfo, m_vecReportedPosition),
        FIELD(CTakeDamageInfo, m_hInflictor),
        FIELD(CTakeDamageInfo, m_hAttacker),
        FIELD(CTakeDamageInfo, m_hWeapon),
        FIELD(CTakeDamageInfo, m_flDamage),
        FIELD(CTakeDamageInfo, m_flMaxDamage),
        FIELD(CTakeDamageInfo, m_flBaseDamage),
        FIELD(CTakeDamageInfo, m_bitsDamageType),
        FIELD(CTakeDamageInfo, m_iDamageCustom),
        FIELD(CTakeDamageInfo, m_iDamageStats),
        FIELD(CTakeDamageInfo, m_iAmmoType),
        FIELD(CTakeDamageInfo, m_iDamagedOtherPlayers),
        FIELD(CTakeDamageInfo, m_iPlayerPenetrationCount),
        FIELD(CTakeDamageInfo, m_flDamageBonus),
        FIELD(CTakeDamageInfo, m_hDamageBonusProvider),
        FIELD(CTakeDamageInfo, m_bForceFriendlyFire),
        FIELD(CTakeDamageInfo, m_flDamageForForce),
        FIELD(CTakeDamageInfo, m_eCritType),
        SIZE_OF(cplane_t),
        ALIGN_OF(cplane_t),
        FIELD(cplane_t, normal),
        FIELD(cplane_t, dist),
        FIELD(cplane_t, type),
        FIELD(cplane_t, signbits),
        FIELD(cplane_t, pad),
        SIZE_OF(csurface_t),
        ALIGN_OF(csurface_t),
        FIELD(csurface_t, name),
        FIELD(csurface_t, surfaceProps),
        FIELD(csurface_t, flags),
        SIZE_OF(CBaseTrace),
        ALIGN_OF(CBaseTrace),
        FIELD(CBaseTrace, startpos),
        FIELD(CBaseTrace, endpos),
        FIELD(CBaseTrace, plane),
        FIELD(CBaseTrace, fraction),
        FIELD(CBaseTrace, contents),
        FIELD(CBaseTrace, dispFlags),
        FIELD(CBaseTrace, allsolid),
        FIELD(CBaseTrace, startsolid),
        SIZE_OF(CGameTrace),
        ALIGN_OF(CGameTrace),
        FIELD(CGameTrace, startpos),
        FIELD(CGameTrace, endpos),
        FIELD(CGameTrace, plane),
        FIELD(CGameTrace, fraction),
        FIELD(CGameTrace, contents),
        FIELD(CGameTrace, dispFlags),
        FIELD(CGameTrace, allsolid),
        FIELD(CGameTrace, startsolid),
        FIELD(CGameTrace, fractionleftsolid),
        FIELD(CGameTrace, surface),
        FIELD(CGameTrace, hitgroup),
        FIELD(CGameTrace, physicsbone),
        FIELD(CGameTrace, m_pEnt),
        FIELD(CGameTrace, hitbox),
        SIZE_OF(Ray_t),
        ALIGN_OF(Ray_t),
        FIELD(Ray_t, m_Start),
        FIELD(Ray_t, m_Delta),
        FIELD(Ray_t, m_StartOffset),
        FIELD(Ray_t, m_Extents),
        FIELD(Ray_t, m_IsRay),
        FIELD(Ray_t, m_IsSwept),
        SIZE_OF(CEffectData),
        ALIGN_OF(CEffectData),
        FIELD(CEffectData, m_vOrigin),
        FIELD(CEffectData, m_vStart),
        FIELD(CEffectData, m_vNormal),
        FIELD(CEffectData, m_vAngles),
        FIELD(CEffectData, m_fFlags),
        FIELD(CEffectData, m_nEntIndex),
        FIELD(CEffectData, m_flScale),
        FIELD(CEffectData, m_flMagnitude),
        FIELD(CEffectData, m_flRadius),
        FIELD(CEffectData, m_nAttachmentIndex),
        FIELD(CEffectData, m_nSurfaceProp),
        FIELD(CEffectData, m_nMaterial),
        FIELD(CEffectData, m_nDamageType),
        FIELD(CEffectData, m_nHitBox),
        FIELD(CEffectData, m_nColor),
        FIELD(CEffectData, m_bCustomColors),
        FIELD(CEffectData, m_CustomColors),
        FIELD(CEffectData, m_bControlPoint1),
        FIELD(CEffectData, m_ControlPoint1),
        FIELD(CEffectData, m_iEffectName),
        SIZE_OF(CCommand),
        ALIGN_OF(CCommand),
        FIELD(CCommand, m_nArgc),
        FIELD(CCommand, m_nArgv0Size),
        FIELD(CCommand, m_pArgSBuffer),
        FIELD(CCommand, m_pArgvBuffer),
        FIELD(CCommand, m_ppArgv),
        SIZE_OF(ServerClass),
        ALIGN_OF(ServerClass),
        FIELD(ServerClass, m_pNetworkName),
        FIELD(ServerClass, m_pTable),
        FIELD(ServerClass, m_pNext),
        FIELD(ServerClass, m_ClassID),
        FIELD(ServerClass, m_InstanceBaselineIndex),
        SIZE_OF(SendTable),
        ALIGN_OF(SendTable),
        FIELD(SendTable, m_pProps),
        FIELD(SendTable, m_nProps),
        FIELD(SendTable, m_pNetTableName),
        FIELD(SendTable, m_pPrecalc),
        SIZE_OF(SendProp),
        ALIGN_OF(SendProp),
        TABLE_POINTER(SendProp),
        FIELD(SendProp, m_pMatchingRecvProp),
        FIELD(SendProp, m_Type),
        FIELD(SendProp, m_nBits),
        FIELD(SendProp, m_fLowValue),
        FIELD(SendProp, m_fHighValue),
        FIELD(SendProp, m_pArrayProp),
        FIELD(SendProp, m_ArrayLengthProxy),
        FIELD(SendProp, m_nElements),
        FIELD(SendProp, m_ElementStride),
        FIELD(SendProp, m_pExcludeDTName),
        FIELD(SendProp, m_pParentArrayPropName),
        FIELD(SendProp, m_pVarName),
        FIELD(SendProp, m_fHighLowMul),
        FIELD(SendProp, m_Flags),
        FIELD(SendProp, m_ProxyFn),
        FIELD(SendProp, m_DataTableProxyFn),
        FIELD(SendProp, m_pDataTable),
        FIELD(SendProp, m_Offset),
        FIELD(SendProp, m_pExtraData),
        SIZE_OF(datamap_t),
        ALIGN_OF(datamap_t),
        FIELD(datamap_t, dataDesc),
        FIELD(datamap_t, dataNumFields),
        FIELD(datamap_t, dataClassName),
        FIELD(datamap_t, baseMap),
        FIELD(datamap_t, chains_validated),
        FIELD(datamap_t, packed_offsets_computed),
        FIELD(datamap_t, packed_size),
        SIZE_OF(typedescription_t),
        ALIGN_OF(typedescription_t),
        FIELD(typedescription_t, fieldType),
        FIELD(typedescription_t, fieldName),
        FIELD(typedescription_t, fieldOffset),
        FIELD(typedescription_t, fieldSize),
        FIELD(typedescription_t, flags),
        FIELD(typedescription_t, externalName),
        FIELD(typedescription_t, pSaveRestoreOps),
        FIELD(typedescription_t, inputFunc),
        FIELD(typedescription_t, td),
        FIELD(typedescription_t, fieldSizeInBytes),
        FIELD(typedescription_t, override_field),
        FIELD(typedescription_t, override_count),
        FIELD(typedescription_t, fieldTolerance),
        SIZE_OF(string_t),
        ALIGN_OF(string_t),
        FIELD(string_t, pszValue),
        SIZE_OF(CBotCmd),
        ALIGN_OF(CBotCmd),
        TABLE_POINTER(CBotCmd),
        FIELD(CBotCmd, command_number),
        FIELD(CBotCmd, tick_count),
        FIELD(CBotCmd, viewangles),
        FIELD(CBotCmd, forwardmove),
        FIELD(CBotCmd, sidemove),
        FIELD(CBotCmd, upmove),
        FIELD(CBotCmd, buttons),
        FIELD(CBotCmd, impulse),
        FIELD(CBotCmd, weaponselect),
        FIELD(CBotCmd, weaponsubtype),
        FIELD(CBotCmd, random_seed),
        FIELD(CBotCmd, mousedx),
        FIELD(CBotCmd, mousedy),
        FIELD(CBotCmd, hasbeenpredicted),
        SIZE_OF(IPredictionSystem),
        ALIGN_OF(IPredictionSystem),
        TABLE_POINTER(IPredictionSystem),
        FIELD(IPredictionSystem, m_pNextSystem),
        FIELD(IPredictionSystem, m_bSuppressEvent),
        FIELD(IPredictionSystem, m_pSuppressHost),
        FIELD(IPredictionSystem, m_nStatusPushed),
        SIZE_OF(IFileSystem),
        ALIGN_OF(IFileSystem),
        TABLE_POINTER(IFileSystem),
        SECONDARY_TABLE_POINTER(IFileSystem, IBaseFileSystem),
    };
    // Same conversion as in ConsoleFields: the byte becomes the offset, -1 takes the place of the
    // size, and the bit range is left to the other test.
    for (const layout::BitProbe &bit : OtherBits()) probes.push_back({bit.structure, bit.field, bit.offset, -1});
    // The result is held in a variable because begin and end must come from the same vector; two
    // separate calls would return two unrelated vectors.
    std::vector<layout::FieldProbe> console = ObLayoutProbe::ConsoleFields();
    probes.insert(probes.end(), console.begin(), console.end());
    // The leading :: names the global struct outright, whatever ob may declare under the same
    // name.
    std::vector<layout::FieldProbe> shared = ::LayoutFieldProbe::SharedFields();
    probes.insert(probes.end(), shared.begin(), shared.end());
    return probes;
}

}  // namespace
}  // namespace ob

namespace {

TEST(ObStructLayout, EveryFieldSitsAtTheRealOffset) {
    layout::Table table = layout::Table::Load("structs.tsv");
    // The probes are measured anew by this call, from the headers as this build compiles them, so
    // the comparison holds for the platform and compiler settings of the test itself.
    std::vector<std::string> faults = layout::CheckFields(table, ob::StructProbes());
    // As in the plug-in API test, the faults are collected first and printed together, so one run
    // can show several shifted fields.
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

// A bit-field row gives its byte as the offset (checked above) and its bits in the bits column.
TEST(ObStructLayout, EveryBitFieldHoldsTheRealBit) {
    // The table is loaded again rather than shared with the test above, so either test can be run
    // alone or in any order.
    layout::Table table = layout::Table::Load("structs.tsv");
    // The same two functions supply the byte offsets to the first test, so the offset and the bit
    // range of a field come from the same measurement.
    std::vector<layout::BitProbe> bits = ob::OtherBits();
    std::vector<layout::BitProbe> console = ob::ObLayoutProbe::ConsoleBits();
    bits.insert(bits.end(), console.begin(), console.end());
    // Counts the bit-field rows of the table, for the comparison with the number of probes at the
    // end.
    int rows = 0;
    for (const layout::Row &row : table.Rows()) {
        // An empty bits column marks a row that is not a bit-field, such as a size or an ordinary
        // field. It is skipped before the count, or the totals at the end could not agree.
        if (row.Get("bits").empty()) continue;
        ++rows;
        // Points into bits, which is not changed after the insert above, so the address stays
        // valid for the whole loop.
        const layout::BitProbe *probe = nullptr;
        // Both the structure and the field name have to match, since two structures may use the
        // same field name. The search does not stop at a match, so of two probes with equal names
        // the later one would be used.
        for (const layout::BitProbe &bit : bits)
            if (bit.structure == row.Get("struct") && bit.field == row.Get("field")) probe = &bit;
        // A row without a probe is reported and the loop moves on to the next row, so the
        // remaining bit-fields are still compared. Going on with this row would dereference a null
        // pointer below.
        if (!probe) {
            ADD_FAILURE() << "structs.tsv:" << row.Line() << " " << row.Get("field") << ": no probe in the test";
            continue;
        }
        // The ranges are compared as text, so the table must spell a single bit as 3-3 and not as
        // 3. Bits are counted from the byte given as the offset: object bit 9 is written as offset
        // 1 and bits 1-1, not as 9-9.
        EXPECT_EQ(row.Get("bits"), probe->bits)
            << "structs.tsv:" << row.Line() << " " << row.Get("struct") << "::" << row.Get("field");
    }
    // The loop finds rows that lack a probe; this finds the reverse. The two lists hold three
    // probes each, six in all, so if five rows each matched a different probe, the loop would pass
    // and the comparison of 6 with 5 would fail. The cast keeps the comparison between two signed
    // values.
    EXPECT_EQ(static_cast<int>(bits.size()), rows) << "a bit-field probe has no row";
}

}  // namespace
