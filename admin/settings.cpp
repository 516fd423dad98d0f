#include "admin/settings.h"

#include <string>

#include "admin/cvars.h"
#include "admin/messages.h"
#include "bridge/engine_access.h"
#include "plugin/globals.h"
#include "tier1/convar.h"
#include "vstdlib/strtools.h"

namespace {

const char *const kSettingsDir = "cfg/crimzor";
const char *const kSettingsFile = "cfg/crimzor/crimzor.cfg";
// Written first, then put in place of the settings file; the old file waits under its own
// name until the new one is there.
const char *const kNewFile = "cfg/crimzor/crimzor.cfg.new";
const char *const kOldFile = "cfg/crimzor/crimzor.cfg.old";
const char *const kPathId = "MOD";
const char kHeader[] = "// WARNING: This file is overwritten if you hit save in the menu.\n\n";
// The engine's command buffer drops a command of 511 characters or more, so a longer line of
// the file would be lost at the next exec.
const size_t kLongestCommand = 510;

struct SettingEntry_t {
    ConVar *pVar;
    CVar_Save_t how;
};

const SettingEntry_t g_SettingEntries[] = {
    {&vrax_bleed_amount, CVAR_SAVE_INT},     {&vrax_bleed_loop, CVAR_SAVE_INT},
    {&vrax_blood_amount, CVAR_SAVE_INT},     {&vrax_blood_loop, CVAR_SAVE_INT},
    {&vrax_health_to_bleed, CVAR_SAVE_INT},  {&vrax_time_between_bleeding, CVAR_SAVE_INT},
    {&vrax_headshot_amount, CVAR_SAVE_INT},  {&vrax_headshot_loop, CVAR_SAVE_INT},
    {&vrax_count_head, CVAR_SAVE_INT},       {&vrax_count_rib, CVAR_SAVE_INT},
    {&vrax_count_scapula, CVAR_SAVE_INT},    {&vrax_count_spine, CVAR_SAVE_INT},
    {&vrax_bleed_effects, CVAR_SAVE_INT},    {&vrax_spray_effects, CVAR_SAVE_INT},
    {&vrax_hs_effects, CVAR_SAVE_INT},       {&vrax_gib_effects, CVAR_SAVE_INT},
    {&vrax_remove_ragdoll, CVAR_SAVE_INT},   {&vrax_enabled, CVAR_SAVE_INT},
    {&vrax_bleed_decals, CVAR_SAVE_INT},     {&vrax_headshot_gibs, CVAR_SAVE_INT},
    {&vrax_headshot_doll, CVAR_SAVE_INT},    {&vrax_gib_lifetime, CVAR_SAVE_INT},
    {&vrax_menu_enabled, CVAR_SAVE_INT},     {&vrax_permanent_decals, CVAR_SAVE_INT},
    {&vrax_gib_weapons, CVAR_SAVE_STRING},   {&vrax_gib_deviation, CVAR_SAVE_INT},
    {&vrax_skull_cam, CVAR_SAVE_INT},        {&vrax_skull_cam_hs, CVAR_SAVE_INT},
};

// The console has no escape inside double quotes: a quote would end the value and a line
// break would end the command, letting the rest run as commands of its own. Both are left out.
std::string QuotableValue(const char *value, bool *stripped) {
    std::string out;
    for (const char *c = value; *c; ++c) {
        if (*c == '"' || *c == '\n' || *c == '\r') {
            *stripped = true;
            continue;
        }
        out += *c;
    }
    return out;
}

// The line that sets the variable again: name, one space, value. *valueLength is the length
// of the value as written, quotes left out.
std::string CommandLine(ConVar *variable, CVar_Save_t how, bool *stripped, size_t *valueLength) {
    char number[64];
    std::string value;
    switch (how) {
    case CVAR_SAVE_INT:
        Q_snprintf(number, sizeof(number), "%d", variable->GetInt());
        value = number;
        break;
    case CVAR_SAVE_FLOAT:
        Q_snprintf(number, sizeof(number), "%f", variable->GetFloat());
        value = number;
        break;
    case CVAR_SAVE_STRING: {
        const char *text = variable->IsBitSet(FCVAR_NEVER_AS_STRING) ? "FCVAR_NEVER_AS_STRING"
                                                                     : variable->GetString();
        value = QuotableValue(text ? text : "", stripped);
        break;
    }
    default: return std::string();
    }
    *valueLength = value.size();
    std::string line = variable->GetName();
    line += ' ';
    if (how == CVAR_SAVE_STRING) return line + '"' + value + '"';
    return line + value;
}

// The first entry whose line the next exec would drop, with the length of its value and the
// most the value may hold; null when every line will be read back.
const SettingEntry_t *FindUnreadableEntry(size_t *valueLength, size_t *longestValue) {
    for (const SettingEntry_t &entry : g_SettingEntries) {
        bool stripped = false;
        std::string line = CommandLine(entry.pVar, entry.how, &stripped, valueLength);
        if (line.size() > kLongestCommand) {
            *longestValue = kLongestCommand - (line.size() - *valueLength);
            return &entry;
        }
    }
    return nullptr;
}

// The settings file is there but cannot be written: the operator made it read-only, and it
// stays as it is rather than having the new file put in its place.
bool SettingsFileIsLocked() {
    if (!m_FileSystem->FileExists(kSettingsFile, kPathId)) return false;
    // Append, so that opening changes nothing in the file.
    FileHandle_t file = m_FileSystem->Open(kSettingsFile, "ab", kPathId);
    if (file == FILESYSTEM_INVALID_HANDLE) return true;
    m_FileSystem->Close(file);
    return false;
}

bool WriteAll(FileHandle_t file, const char *data, int length) {
    return m_FileSystem->Write(data, length, file) == length;
}

void Fail(edict_t *player) {
    m_FileSystem->RemoveFile(kNewFile, kPathId);
    UTIL_DoReply(player, "ERROR: SaveSettings( '%s' ) Unable to save to file.", kSettingsFile);
}

// Puts the new file in place of the old one. A file system that will not rename onto an
// existing name gets the old file moved aside first, and back again if the new one cannot follow.
bool ReplaceSettingsFile() {
    m_FileSystem->RenameFile(kNewFile, kSettingsFile, kPathId);
    if (!m_FileSystem->FileExists(kNewFile, kPathId) && m_FileSystem->FileExists(kSettingsFile, kPathId)) return true;

    m_FileSystem->RemoveFile(kOldFile, kPathId);
    m_FileSystem->RenameFile(kSettingsFile, kOldFile, kPathId);
    if (m_FileSystem->FileExists(kSettingsFile, kPathId)) return false;
    m_FileSystem->RenameFile(kNewFile, kSettingsFile, kPathId);
    if (m_FileSystem->FileExists(kSettingsFile, kPathId) && !m_FileSystem->FileExists(kNewFile, kPathId)) {
        m_FileSystem->RemoveFile(kOldFile, kPathId);
        return true;
    }
    m_FileSystem->RenameFile(kOldFile, kSettingsFile, kPathId);
    return false;
}

}  // namespace

bool UTIL_WriteLine(FileHandle_t file, ConVar *variable, CVar_Save_t how, bool *stripped) {
    size_t valueLength = 0;
    std::string entry = CommandLine(variable, how, stripped, &valueLength);
    if (entry.empty()) return true;
    entry += "\n// ";
    entry += QuotableValue(variable->GetHelpText() ? variable->GetHelpText() : "", stripped);
    entry += "\n\n";
    return WriteAll(file, entry.c_str(), (int)entry.size());
}

void UTIL_SaveSettings(edict_t *player) {
    size_t valueLength = 0, longestValue = 0;
    if (const SettingEntry_t *unreadable = FindUnreadableEntry(&valueLength, &longestValue)) {
        UTIL_DoReply(player,
                     "ERROR: SaveSettings( '%s' ) %s is %d characters long, more than the %d the file can give "
                     "back; the file is unchanged.",
                     kSettingsFile, unreadable->pVar->GetName(), (int)valueLength, (int)longestValue);
        return;
    }
    if (SettingsFileIsLocked()) {
        Fail(player);
        return;
    }
    m_FileSystem->CreateDirHierarchy(kSettingsDir, kPathId);
    FileHandle_t file = m_FileSystem->Open(kNewFile, "wt", kPathId);
    if (file == FILESYSTEM_INVALID_HANDLE) {
        Fail(player);
        return;
    }
    bool written = WriteAll(file, kHeader, (int)sizeof(kHeader) - 1);
    bool stripped = false;
    for (const SettingEntry_t &entry : g_SettingEntries)
        if (written) written = UTIL_WriteLine(file, entry.pVar, entry.how, &stripped);
    m_FileSystem->Close(file);

    if (!written || !ReplaceSettingsFile()) {
        Fail(player);
        return;
    }
    if (stripped) UTIL_DoReply(player, "Double quotes and line breaks cannot be saved; they were left out of the file.");
    UTIL_DoReply(player, "Successfuly saved all settings.");
}
