/*
 * Sends text, menus and panels to clients as the game's user messages, and offers formatted
 * replies and text building on top. Each sender fills a recipient filter, makes sure the message
 * index is known through HaveMessage, then writes the fields between UserMessageBegin and
 * MessageEnd. The fields have no names on the wire, so their order and sizes must match what the
 * client reads. Indices are looked up by name at first use and kept in file-level variables.
 */
#include "admin/messages.h"

#include <cstdarg>

#include "bridge/entities.h"
#include "effects/filters.h"
#include "plugin/globals.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "tier1/KeyValues.h"
#include "tier1/bitbuf.h"
#include "vstdlib/strtools.h"

// 0 means not looked up yet. Unlike the two indices below, this one is visible to other files.
int iVGUIMenu = 0;

namespace {
int iSayText = 0;
int iShowMenu = 0;

bool IsFreeOrNull(const edict_t *edict) { return !edict || edict->IsFree(); }

// The index of a message, looked up again until the game has it. The engine cannot send a
// message it has no index for, so without one nothing is sent and the log says why.
bool HaveMessage(int &cached, const char *name) {
    // A failed search stores -1, which is also not above 0, so the next call searches again.
    if (cached <= 0) cached = UTIL_UserMessageIndex(name);
    if (cached > 0) return true;
    g_SMAPI->LogMsg(g_PLAPI, "ERROR: The game has no user message \"%s\"; nothing was sent.", name);
    return false;
}
}  // namespace

int UTIL_UserMessageIndex(const char *name) {
    char found[128] = "";
    for (int index = 1; index <= 21; ++index) {
        int size = 0;
        m_ServerDll->GetUserMessageInfo(index, found, sizeof(found), size);
        // The game may leave the buffer as it was; it holds the last name written.
        found[sizeof(found) - 1] = 0;
        // The comparison is case-sensitive. If no index matches, the result is -1, which
        // HaveMessage treats as missing.
        if (name && Q_strcmp(name, found) == 0) return index;
    }
    return -1;
}

void UTIL_HudPrint(edict_t *player, const char *format, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, format);
    Q_vsnprintf(text, 1023, format, ap);
    va_end(ap);
    // Leaves room for the newline: the text is at most 1022 characters, so the newline lands at
    // 1022 at the latest and the terminator at 1023, the last element.
    text[1022] = 0;
    int length = Q_strlen(text);
    text[length] = '\n';
    text[length + 1] = 0;

    MRecipientFilter filter;
    // The cast picks the overload that takes an edict; the null says the index is not wanted.
    if (IsValidPlayer(player, (int *)nullptr))
        filter.AddPlayer(m_Engine->IndexOfEdict(player));
    else
        filter.AddAllPlayers(UTIL_MaxClients());

    if (!HaveMessage(iSayText, "SayText")) return;
    bf_write *buffer = m_Engine->UserMessageBegin(&filter, iSayText);
    // Speaker index 0 stands for the server and not a player; the closing 1 marks the line as
    // chat.
    buffer->WriteByte(0);
    buffer->WriteString(text);
    buffer->WriteByte(1);
    m_Engine->MessageEnd();
}

void UTIL_DoReply(edict_t *player, const char *format, ...) {
    char text[1024];
    va_list ap;
    va_start(ap, format);
    Q_vsnprintf(text, sizeof(text), format, ap);
    va_end(ap);
    if (IsFreeOrNull(player)) {
        g_SMAPI->LogMsg(g_PLAPI, "%s", text);
        return;
    }
    // The finished text is passed as an argument to "%s", so a percent sign in it is not taken as
    // a format a second time.
    UTIL_HudPrint(player, "[VRAX] %s", text);
}

void UTIL_DrawMenu(int playerIndex, int displayTime, int slotCount, const char *text, bool final) {
    int slots = 0;
    // Sets one bit per key: 10 slots give 0x3ff and 0 slots give 0. The cap of 16 matches the
    // 16-bit field the bits are written to.
    for (int k = 0; k < slotCount && k < 16; ++k) slots |= 1 << k;

    MRecipientFilter filter;
    filter.AddPlayer(playerIndex);

    if (!HaveMessage(iShowMenu, "ShowMenu")) return;
    char chunk[512];
    Q_snprintf(chunk, sizeof(chunk), "%s", text ? text : "");

    bf_write *buffer = m_Engine->UserMessageBegin(&filter, iShowMenu);
    // A chunk that is not final sends 0x200, bit 9 alone, whatever slotCount says; the real key
    // bits go with the last chunk.
    buffer->WriteShort(final ? slots : 0x200);
    buffer->WriteChar(displayTime);
    buffer->WriteByte(final ? 0 : 1);
    buffer->WriteString(chunk);
    m_Engine->MessageEnd();
}

void UTIL_ShowViewPortPanel(edict_t *player, const char *panelName, bool show, KeyValues *data) {
    MRecipientFilter filter;
    filter.AddPlayer(m_Engine->IndexOfEdict(player));

    int count = 0;
    // The number of pairs is written ahead of the pairs, so the keys are counted in a pass of
    // their own. Null data counts as 0.
    for (KeyValues *key = data ? data->GetFirstSubKey() : nullptr; key; key = key->GetNextKey()) ++count;

    // An index above 22 is dropped, which makes HaveMessage look the name up again.
    if (iVGUIMenu > 22) iVGUIMenu = 0;
    if (!HaveMessage(iVGUIMenu, "VGUIMenu")) return;

    bf_write *buffer = m_Engine->UserMessageBegin(&filter, iVGUIMenu);
    buffer->WriteString(panelName);
    buffer->WriteByte(show ? 1 : 0);
    buffer->WriteByte(count);
    for (KeyValues *key = data ? data->GetFirstSubKey() : nullptr; key; key = key->GetNextKey()) {
        buffer->WriteString(key->GetName());
        // A null key name reads the value of the subkey itself.
        buffer->WriteString(key->GetString(nullptr, ""));
    }
    m_Engine->MessageEnd();
}

void UTIL_ShowMOTD(edict_t *player, const char *message, const char *title, int type, const char *command) {
    KeyValues *data = new KeyValues("data");
    data->SetString("title", title);
    switch (type) {
    case 1: data->SetString("type", "1"); break;
    case 2: data->SetString("type", "2"); break;
    case 3:
    case 4: data->SetString("type", "4"); break;
    default: break;
    }
    data->SetString("msg", message);
    // An empty command adds no key, so a panel with a title, type and message goes out with a
    // count of 3 instead of 4.
    if (command && command[0]) data->SetString("cmd", command);
    UTIL_ShowViewPortPanel(player, "info", true, data);
    // KeyValues objects are freed through deleteThis, not delete. The panel call has written the
    // strings into the message by then.
    data->deleteThis();
}

void UTIL_straddf(std::string &text, const char *format, ...) {
    char piece[1024];
    va_list ap;
    va_start(ap, format);
    // Each call adds at most 1023 characters; a longer piece is cut, while the string itself can
    // keep growing.
    Q_vsnprintf(piece, sizeof(piece), format, ap);
    va_end(ap);
    text += piece;
}
