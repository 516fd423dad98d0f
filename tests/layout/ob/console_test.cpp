// The console classes of this generation (ConCommandBase, ConVar with its IConVar table at +24,
// ConCommand, the callbacks and the accessor), as sdk/ob/tier1/convar.h compiles them, against
// sdk/abi/orange-box/console.tsv. ConVar's SetValue overloads are the case the Itanium and MSVC
// rules part on: Linux rows put them in the primary table too (11-13), Windows rows only in the
// IConVar one.
#include <gtest/gtest.h>

#include "ob/tier1/convar.h"
#include "ob_layout_probe.h"
#include "ob_probes.h"

namespace ob {

// The list is built in a member of ObLayoutProbe instead of a free function, so names used here
// are access-checked as that class, and any access the console classes grant it applies. The test
// calls it without an object.
std::vector<layout::MethodProbe> ObLayoutProbe::ConsoleMethods() {
    // Inherited methods are listed again under ConVar and ConCommand because CheckMethods compares
    // the class name exactly and does not look through bases. The quoted parameters are matched as
    // text with the table's parameter_types, so a change of spelling there must be made here too.
    // SetValue is overloaded, so its entries also give the function type that picks one overload.
    // The ConVar entries that go through IConVar are for the rows of the second table. Destructors
    // are listed on Windows only; their rows need no probe where the slot cell is not one number.
    return {
        // clang-format off
        // IConCommandBaseAccessor
        PROBE(IConCommandBaseAccessor, RegisterConCommandBase, "ConCommandBase *"),
        // ICommandCallback
        PROBE(ICommandCallback, CommandCallback, "const CCommand &"),
        // ICommandCompletionCallback
        PROBE(ICommandCompletionCallback, CommandCompletionCallback, "const char *, CUtlVector<CUtlString> &"),
        // IConVar
        PROBE_SIG(IConVar, SetValue, "const char *", "void", void(const char *)),
        PROBE_SIG(IConVar, SetValue, "float", "void", void(float)),
        PROBE_SIG(IConVar, SetValue, "int", "void", void(int)),
        PROBE(IConVar, GetName, ""),
        PROBE(IConVar, IsFlagSet, "int"),
        // ConCommandBase
#if defined(_WIN32)
        DESTRUCTOR_PROBE(ConCommandBase),
#endif
        PROBE(ConCommandBase, IsCommand, ""),
        PROBE(ConCommandBase, IsFlagSet, "int"),
        PROBE(ConCommandBase, AddFlags, "int"),
        PROBE(ConCommandBase, GetName, ""),
        PROBE(ConCommandBase, GetHelpText, ""),
        PROBE(ConCommandBase, IsRegistered, ""),
        PROBE(ConCommandBase, GetDLLIdentifier, ""),
        PROBE(ConCommandBase, CreateBase, "const char *, const char *, int"),
        PROBE(ConCommandBase, Init, ""),
        // ConVar
#if defined(_WIN32)
        DESTRUCTOR_PROBE(ConVar),
#endif
        PROBE(ConVar, IsCommand, ""),
        PROBE_SIG(ConVar, IsFlagSet, "int", "bool", bool(int) const),
        PROBE(ConVar, AddFlags, "int"),
        PROBE_SIG(ConVar, GetName, "", "const char *", const char *() const),
        PROBE(ConVar, GetHelpText, ""),
        PROBE(ConVar, IsRegistered, ""),
        PROBE(ConVar, GetDLLIdentifier, ""),
        PROBE(ConVar, CreateBase, "const char *, const char *, int"),
        PROBE(ConVar, Init, ""),
        PROBE_SIG(ConVar, SetValue, "const char *", "void", void(const char *)),
        PROBE_SIG(ConVar, SetValue, "float", "void", void(float)),
        PROBE_SIG(ConVar, SetValue, "int", "void", void(int)),
        PROBE(ConVar, InternalSetValue, "const char *"),
        PROBE(ConVar, InternalSetFloatValue, "float"),
        PROBE(ConVar, InternalSetIntValue, "int"),
        PROBE(ConVar, ClampValue, "float &"),
        PROBE(ConVar, ChangeStringValue, "const char *, float"),
        PROBE(ConVar, Create_Vtbl, "const char *, const char *, int, const char *, bool, float, bool, float, FnChangeCallback_t"),
        PROBE(ConVar, InternalSetFloatValue2, "float, bool"),
        PROBE_VIA(ConVar, IConVar, SetValue, "const char *", "void", void(const char *)),
        PROBE_VIA(ConVar, IConVar, SetValue, "float", "void", void(float)),
        PROBE_VIA(ConVar, IConVar, SetValue, "int", "void", void(int)),
        PROBE_VIA(ConVar, IConVar, GetName, "", "const char *", const char *() const),
        PROBE_VIA(ConVar, IConVar, IsFlagSet, "int", "bool", bool(int) const),
        // ConCommand
#if defined(_WIN32)
        DESTRUCTOR_PROBE(ConCommand),
#endif
        PROBE(ConCommand, IsCommand, ""),
        PROBE(ConCommand, IsFlagSet, "int"),
        PROBE(ConCommand, AddFlags, "int"),
        PROBE(ConCommand, GetName, ""),
        PROBE(ConCommand, GetHelpText, ""),
        PROBE(ConCommand, IsRegistered, ""),
        PROBE(ConCommand, GetDLLIdentifier, ""),
        PROBE(ConCommand, CreateBase, "const char *, const char *, int"),
        PROBE(ConCommand, Init, ""),
        PROBE(ConCommand, AutoCompleteSuggest, "const char *, CUtlVector<CUtlString> &"),
        PROBE(ConCommand, CanAutoComplete, ""),
        PROBE(ConCommand, Dispatch, "const CCommand &"),
        // clang-format on
    };
}

}  // namespace ob

namespace {

// Covers the slot and also the table it belongs to, which matters for ConVar: the same SetValue
// overload can have a row at offset 0 and another at +24. If a platform has no slot for the first
// row, CheckMethods skips it but still uses up one of the two probes, so the other is left for the
// +24 row and neither is reported as unmatched.
TEST(ObConsoleLayout, EveryMethodSitsAtTheRealSlotOfItsTable) {
    // The name is relative to the folder fixed at compile time. A missing or empty file does not
    // stop the test here; it arrives as the first entry of the fault list and fails the
    // expectation below.
    layout::Table table = layout::Table::Load("console.tsv");
    // Both directions are checked, so adding a console method means adding its row and its probe
    // together. A row alone gives "no probe in the test" if it has a slot on this platform, and a
    // probe alone gives "no row for the probe".
    std::vector<std::string> faults = layout::CheckMethods(table, ob::ObLayoutProbe::ConsoleMethods());
    // One expectation covers the whole table, and the streamed text is built only when it fails.
    // The list names the table line of each row at fault.
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

}  // namespace
