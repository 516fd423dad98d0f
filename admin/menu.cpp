/*
 * Builds the settings menu as text, sends it to a player and turns the key he presses into a
 * change of a console variable or of page. The open page is kept per player in
 * g_Players[index].iMenu, where 0 means closed. UTIL_AdminMenu draws that page; the key comes back
 * through UTIL_MenuSelect, which lets RunKey act on it, stores the resulting page and draws again.
 * A key the page does not have closes the menu. The numbers printed by the page builders and the
 * cases in RunKey must therefore be changed together.
 */
#include "admin/menu.h"

#include <cstdlib>
#include <string>

#include "admin/cvars.h"
#include "admin/messages.h"
#include "admin/settings.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "tier1/convar.h"

namespace {

// The order is relied on: keys 1 to 4 of the main page are turned into the four pages after it by
// arithmetic. The vrax_menu command also stores a plain 1 for the main page, and values of 0 or
// less count as no open menu.
enum { MENU_CLOSED = 0, MENU_MAIN, MENU_BLEEDING, MENU_PERSHOT, MENU_HEADSHOT, MENU_GIBS };

// These lines are added after the page's own text, so they count towards the length limit of the
// last chunk.
const char *const kSaveLine = " \n->8. Save Settings\n";
const char *const kBackLine = "->9. Back\n";
const char *const kExitLine = " \n->0. Exit\n";

// Any nonzero value reads as "Yes", the same split that Toggle uses.
const char *YesNo(const ConVar &var) { return var.GetInt() ? "Yes" : "No"; }

void BuildMain(std::string &text) {
    text += "Crimzor Settings\n==============\n \n";
    text += "->1. Timed Bleeding\n";
    text += "->2. Per-Shot Effects\n";
    text += "->3. HS Effects\n";
    text += "->4. Exploding Gibs\n";
}

void BuildPerShot(std::string &text) {
    text += "Per-Shot Effects\n==============\n \n";
    UTIL_straddf(text, "->1. Enabled: %s\n", YesNo(vrax_spray_effects));
    UTIL_straddf(text, "->2. Blood drops per Spray: %d\n", vrax_blood_amount.GetInt());
    UTIL_straddf(text, "->3. Blood squirts per Spray: %d\n", vrax_blood_loop.GetInt());
}

void BuildHeadShot(std::string &text) {
    text += "HS Effects\n==============\n \n";
    UTIL_straddf(text, "->1. Enabled: %s\n", YesNo(vrax_hs_effects));
    UTIL_straddf(text, "->2. Blood drops per HS: %d\n", vrax_headshot_amount.GetInt());
    UTIL_straddf(text, "->3. Blood squirts per HS: %d\n", vrax_headshot_loop.GetInt());
    UTIL_straddf(text, "->4. Remove RagDoll ?: %s\n", YesNo(vrax_headshot_doll));
    // Another value, set from the console, adds no line for key 5.
    switch (vrax_headshot_gibs.GetInt()) {
    case 0: text += "->5. Gibs: None\n"; break;
    case 1: text += "->5. Gibs: Head\n"; break;
    case 2: text += "->5. Gibs: All\n"; break;
    default: break;
    }
}

void BuildGibs(std::string &text) {
    text += "Exploding Gibs\n==============\n \n";
    UTIL_straddf(text, "->1. Enabled: %s\n", YesNo(vrax_gib_effects));
    UTIL_straddf(text, "->2. Remove Ragdoll: %s\n", YesNo(vrax_remove_ragdoll));
    UTIL_straddf(text, "->3. Gib LifeTime: %d\n", vrax_gib_lifetime.GetInt());
    UTIL_straddf(text, "->4. Gib Deviation: %d\n", vrax_gib_deviation.GetInt());
    UTIL_straddf(text, "->5. Skull Cam: %d seconds.\n", vrax_skull_cam.GetInt());
    UTIL_straddf(text, "->6. Skull Cam HS: %s.\n", YesNo(vrax_skull_cam_hs));
}

// A chunk the user message cannot carry is refused here, so the client never misses a menu
// the plug-in thinks it sent.
bool DrawChunk(edict_t *player, int index, const std::string &text, bool final) {
    // The limit already leaves room for the terminator and the bytes before the text, so the plain
    // text length is compared. The caller gets false and must not send a further chunk.
    if ((int)text.size() > MENU_CHUNK_MAX_TEXT) {
        UTIL_DoReply(player, "ERROR: MenuString longer than 255 !");
        return false;
    }
    // -1 sets no time limit on the client's display. 10 slots enable the keys 1 to 9 and 0.
    UTIL_DrawMenu(index, -1, 10, text.c_str(), final);
    return true;
}

// Any nonzero value goes to 0 first: 5 becomes 0, then 1.
void Toggle(ConVar &var) { var.SetValue(var.GetInt() == 0 ? 1 : 0); }

// A value the console set near the integer limit wraps like any value above the limit.
int Plus(int value, int step) {
    // The sum is made in 64 bits because an int sum could overflow: 0x7fffffff plus 5 is held at
    // 0x7fffffff. Only the upper end is guarded, so steps must not be negative.
    long long next = (long long)value + step;
    return next > 0x7fffffff ? 0x7fffffff : (int)next;
}

void Step(ConVar &var, int step, int limit, int wrapTo) {
    int next = Plus(var.GetInt(), step);
    var.SetValue(next);
    // The limit itself is allowed and only a value above it wraps. With step 5, limit 50 and
    // wrapTo 5, 45 becomes 50 and stays, while 50 becomes 55 and then 5.
    if (var.GetInt() > limit) var.SetValue(wrapTo);
}

// The bounded variables wrap at their own maximum to their own minimum.
void StepBounded(ConVar &var, int step) {
    var.SetValue(Plus(var.GetInt(), step));
    float minimum = 0.0f, maximum = 0.0f;
    // Unlike Step, reaching the maximum already wraps, so the test works even where the variable
    // holds its value at that maximum. A variable without a maximum does not wrap; one without a
    // minimum wraps to 0.
    if (var.GetMax(maximum) && var.GetFloat() >= maximum) {
        var.GetMin(minimum);
        var.SetValue(minimum);
    }
}

// The key's action on the page; false when the page has no such key.
bool RunKey(edict_t *player, int &page, int key) {
    // Save and Back are handled ahead of the pages, so no page may use 8 or 9 for an item of its
    // own.
    if (key == 8) {
        UTIL_SaveSettings(player);
        return true;
    }
    // On the main page 9 falls through to the switch, is refused there and closes the menu.
    if (key == 9 && page != MENU_MAIN) {
        page = MENU_MAIN;
        return true;
    }
    switch (page) {
    case MENU_MAIN:
        if (key < 1 || key > 4) return false;
        // Key 3 gives 2 + 3 - 1 = 4, the headshot page.
        page = MENU_BLEEDING + key - 1;
        return true;
    case MENU_BLEEDING:
        switch (key) {
        case 1: Toggle(vrax_bleed_effects); return true;
        case 2: Step(vrax_health_to_bleed, 5, 50, 5); return true;
        // The time wraps to 5, not to 1: 20 becomes 21, which is above the limit, and then 5.
        case 3: Step(vrax_time_between_bleeding, 1, 20, 5); return true;
        case 4: Step(vrax_bleed_amount, 1, 30, 1); return true;
        case 5: Step(vrax_bleed_loop, 1, 20, 1); return true;
        case 6: Toggle(vrax_bleed_decals); return true;
        case 7: Toggle(vrax_permanent_decals); return true;
        }
        // Key 0, the Exit line, ends up here as on the other pages: it has no case, so false
        // closes the menu.
        return false;
    case MENU_PERSHOT:
        switch (key) {
        case 1: Toggle(vrax_spray_effects); return true;
        case 2: Step(vrax_blood_amount, 1, 30, 1); return true;
        case 3: Step(vrax_blood_loop, 1, 20, 1); return true;
        }
        return false;
    case MENU_HEADSHOT:
        switch (key) {
        case 1: Toggle(vrax_hs_effects); return true;
        case 2: Step(vrax_headshot_amount, 1, 30, 1); return true;
        case 3: Step(vrax_headshot_loop, 1, 20, 1); return true;
        case 4: Toggle(vrax_headshot_doll); return true;
        // 2 is caught before the step, so the cycle runs 0, 1, 2, 0.
        case 5: vrax_headshot_gibs.SetValue(vrax_headshot_gibs.GetInt() == 2 ? 0 : Plus(vrax_headshot_gibs.GetInt(), 1));
            return true;
        }
        return false;
    case MENU_GIBS:
        switch (key) {
        case 1: Toggle(vrax_gib_effects); return true;
        case 2: Toggle(vrax_remove_ragdoll); return true;
        case 3: Step(vrax_gib_lifetime, 20, 200, 0); return true;
        case 4: StepBounded(vrax_gib_deviation, 10); return true;
        case 5: StepBounded(vrax_skull_cam, 1); return true;
        case 6: Toggle(vrax_skull_cam_hs); return true;
        }
        return false;
    }
    return false;
}

// The key as a base-10 number; anything that is not one reads as 0, which closes the menu.
int KeyOf(const char *keyText) {
    if (!keyText) return 0;
    char *end = nullptr;
    // strtol reads leading digits and stops at the first other character: "3x" gives 3 and "x3"
    // gives 0.
    long key = std::strtol(keyText, &end, 10);
    // The range is tested while the value is still a long. Cast first, a huge number could shrink
    // to a valid key; one too big even for a long comes back as the type's limit and is refused as
    // well.
    if (key < -1 || key > 99) return -1;  // far outside the keys: no page lists it
    return (int)key;
}

}  // namespace

void UTIL_AdminMenu(edict_t *player) {
    if (!player || player->IsFree()) return;
    int index = m_Engine->IndexOfEdict(player);
    if (index < 1 || index > MAX_PLAYER_SLOTS) return;
    // Tested at each draw, so switching the menu off also stops menus already open. With the page
    // cleared, the player's next "menuselect" goes to the game.
    if (vrax_menu_enabled.GetInt() == 0) {
        g_Players[index].iMenu = MENU_CLOSED;
        UTIL_DoReply(player,
                     "Sorry, the Crimzor menu has been disabled.\n[VRAX] If you are seeing this message in error, "
                     "please notify an admin !");
        return;
    }
    int page = g_Players[index].iMenu;
    if (page < MENU_MAIN || page > MENU_GIBS) return;
    std::string text;
    switch (page) {
    case MENU_MAIN: BuildMain(text); break;
    case MENU_BLEEDING:
        text += "Timed Bleeding\n==============\n \n";
        UTIL_straddf(text, "->1. Enabled: %s\n", YesNo(vrax_bleed_effects));
        UTIL_straddf(text, "->2. Health to start Bleeding: %d\n", vrax_health_to_bleed.GetInt());
        UTIL_straddf(text, "->3. Time between bleeding: %d\n", vrax_time_between_bleeding.GetInt());
        UTIL_straddf(text, "->4. Blood drops per Bleed: %d\n", vrax_bleed_amount.GetInt());
        // The whole page does not fit one message: the first part goes ahead as "more to come".
        if (!DrawChunk(player, index, text, false)) return;
        // The second chunk carries on with item 5 and takes the closing lines. Emptying the text
        // keeps the first four items from being sent twice.
        text.clear();
        UTIL_straddf(text, "->5. Blood squirts per Bleed: %d\n", vrax_bleed_loop.GetInt());
        UTIL_straddf(text, "->6. Decals: %s\n", YesNo(vrax_bleed_decals));
        UTIL_straddf(text, "->7. Perm. Decals: %s\n", YesNo(vrax_permanent_decals));
        break;
    case MENU_PERSHOT: BuildPerShot(text); break;
    case MENU_HEADSHOT: BuildHeadShot(text); break;
    case MENU_GIBS: BuildGibs(text); break;
    default: break;
    }
    text += kSaveLine;
    // The main page has no Back line because RunKey does not accept 9 there.
    if (page != MENU_MAIN) text += kBackLine;
    text += kExitLine;
    DrawChunk(player, index, text, true);
}

void UTIL_MenuSelect(edict_t *player, int index, const char *keyText) {
    if (index < 1 || index > MAX_PLAYER_SLOTS) return;
    int page = g_Players[index].iMenu;
    // RunKey changes the local page only; it is stored once the key has been accepted.
    if (!RunKey(player, page, KeyOf(keyText))) {
        g_Players[index].iMenu = MENU_CLOSED;
        return;
    }
    g_Players[index].iMenu = page;
    UTIL_AdminMenu(player);
}

void UTIL_CloseMenu(edict_t *player, int index) {
    if (index < 1 || index > MAX_PLAYER_SLOTS) return;
    if (g_Players[index].iMenu > 0 && player && !player->IsFree()) {
        // A menu with no valid key is the client's signal to hide it.
        UTIL_DrawMenu(index, -1, 0, "", true);
    }
    // The page is forgotten even when the edict is null or free, so it cannot stay behind for the
    // slot's next player.
    g_Players[index].iMenu = MENU_CLOSED;
}
