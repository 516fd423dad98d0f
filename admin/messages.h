// Talking to players: chat lines (SayText), radio menus (ShowMenu) and viewport panels
// (VGUIMenu), replies that go to a player's chat or to the server log, and a growable text.
#pragma once
#include <string>

#include "tier0/platform.h"

struct edict_t;
class KeyValues;

#if defined(__GNUC__)
#define UTIL_PRINTF_LIKE(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define UTIL_PRINTF_LIKE(fmt, first)
#endif

// A ShowMenu payload is the slot bits (2 bytes), the display time, the more-to-come byte and the
// text with its terminator; this is the longest text one chunk can carry.
#define MENU_CHUNK_MAX_TEXT (MAX_USER_MSG_DATA - 4 - 1)

// The index of the game's user message of that exact name (1 to 21 are asked), or -1.
int UTIL_UserMessageIndex(const char *name);
// A chat line to the player, or to every player when the edict is not a valid player.
void UTIL_HudPrint(edict_t *player, const char *format, ...) UTIL_PRINTF_LIKE(2, 3);
// "[VRAX] " and the text in the player's chat; the text alone in the server log when the
// player is null or free.
void UTIL_DoReply(edict_t *player, const char *format, ...) UTIL_PRINTF_LIKE(2, 3);
// One ShowMenu chunk; a chunk that is not final tells the client more text follows.
void UTIL_DrawMenu(int playerIndex, int displayTime, int slotCount, const char *text, bool final);
void UTIL_ShowViewPortPanel(edict_t *player, const char *panelName, bool show, KeyValues *data);
// The info panel: type 1 and 2 as given, 3 and 4 both as "4", others without a type.
void UTIL_ShowMOTD(edict_t *player, const char *message, const char *title, int type, const char *command);
void UTIL_straddf(std::string &text, const char *format, ...) UTIL_PRINTF_LIKE(2, 3);

extern int iVGUIMenu;
