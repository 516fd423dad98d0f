#include "user_messages.h"

#include <map>
#include <string>

#include "game_identity.h"

namespace simhost {
namespace {

// Half-Life 2: Deathmatch builds differ: the earliest lacked SayText2 (ShowMenu 9, VGUIMenu 12),
// later ones register it at 4 as Counter-Strike: Source does (ShowMenu 10, VGUIMenu 13). The
// image follows the later builds; this is the one place that says so.
constexpr bool kHl2mpHasSayText2 = true;

const UserMessageInfo kCstrikeMessages[] = {
    {"Geiger", 1},        {"Train", 1},          {"HudText", -1},      {"SayText", -1},       {"SayText2", -1},
    {"TextMsg", -1},      {"HudMsg", -1},        {"ResetHUD", 1},      {"GameTitle", 0},      {"ItemPickup", -1},
    {"ShowMenu", -1},     {"Shake", 13},         {"Fade", 10},         {"VGUIMenu", -1},      {"Rumble", 3},
    {"CloseCaption", -1}, {"SendAudio", -1},     {"RawAudio", -1},     {"VoiceMask", 17},     {"RequestState", 0},
    {"BarTime", -1},      {"Damage", -1},        {"RadioText", -1},    {"HintText", -1},      {"KeyHintText", -1},
    {"ReloadEffect", 2},  {"PlayerAnimEvent", -1}, {"AmmoDenied", 2},  {"UpdateRadar", -1},   {"KillCam", -1},
    {"MarkAchievement", -1}, {"CallVoteFailed", -1}, {"VoteStart", -1}, {"VotePass", -1},
};

const UserMessageInfo kDodMessages[] = {
    {"Geiger", 1},       {"Train", 1},           {"HudText", -1},      {"SayText", -1},     {"TextMsg", -1},
    {"ResetHUD", 1},     {"GameTitle", 0},       {"ItemPickup", -1},   {"ShowMenu", -1},    {"Shake", 13},
    {"Fade", 10},        {"VGUIMenu", -1},       {"Rumble", 3},        {"CloseCaption", -1}, {"SendAudio", -1},
    {"RawAudio", -1},    {"VoiceMask", 17},      {"RequestState", 0},  {"BarTime", -1},     {"Damage", -1},
    {"HintText", -1},    {"KeyHintText", -1},    {"ReloadEffect", 2},  {"PlayerAnimEvent", -1}, {"AmmoDenied", 2},
    {"UpdateRadar", -1}, {"KillCam", -1},        {"HudNotice", -1},    {"PlayerStats", -1},
};

const UserMessageInfo kHl2mpMessagesWithSayText2[] = {
    {"Geiger", 1},        {"Train", 1},          {"HudText", -1},       {"SayText", -1},     {"SayText2", -1},
    {"TextMsg", -1},      {"HudMsg", -1},        {"ResetHUD", 1},       {"GameTitle", 0},    {"ItemPickup", -1},
    {"ShowMenu", -1},     {"Shake", 13},         {"Fade", 10},          {"VGUIMenu", -1},    {"Rumble", 3},
    {"Battery", 2},       {"Damage", 18},        {"VoiceMask", 17},     {"RequestState", 0}, {"CloseCaption", -1},
    {"HintText", -1},     {"KeyHintText", -1},   {"SquadMemberDied", 0}, {"AmmoDenied", 2},  {"CreditsMsg", 1},
    {"LogoTimeMsg", 4},   {"AchievementEvent", -1},
};

const UserMessageInfo kHl2mpMessagesWithoutSayText2[] = {
    {"Geiger", 1},        {"Train", 1},          {"HudText", -1},       {"SayText", -1},     {"TextMsg", -1},
    {"HudMsg", -1},       {"ResetHUD", 1},       {"GameTitle", 0},      {"ItemPickup", -1},  {"ShowMenu", -1},
    {"Shake", 13},        {"Fade", 10},          {"VGUIMenu", -1},      {"Rumble", 3},       {"Battery", 2},
    {"Damage", 18},       {"VoiceMask", 17},     {"RequestState", 0},   {"CloseCaption", -1}, {"HintText", -1},
    {"KeyHintText", -1},  {"SquadMemberDied", 0}, {"AmmoDenied", 2},    {"CreditsMsg", 1},   {"LogoTimeMsg", 4},
};

struct MessageTable {
    const UserMessageInfo *entries;
    int count;
};

template <int N>
constexpr MessageTable TableOf(const UserMessageInfo (&entries)[N]) {
    return {entries, N};
}

MessageTable ThisGamesMessages() {
    switch (kThisGame) {
    case kGameCstrike: return TableOf(kCstrikeMessages);
    case kGameDod: return TableOf(kDodMessages);
    case kGameHl2mp:
        return kHl2mpHasSayText2 ? TableOf(kHl2mpMessagesWithSayText2) : TableOf(kHl2mpMessagesWithoutSayText2);
    }
    return {nullptr, 0};
}

struct RenamedMessage {
    std::string name;
    UserMessageInfo info;
};

std::map<int, RenamedMessage> &Renamed() {
    static std::map<int, RenamedMessage> renamed;
    return renamed;
}

}  // namespace

int UserMessageCount() { return ThisGamesMessages().count; }

const UserMessageInfo *UserMessageAt(int index) {
    MessageTable table = ThisGamesMessages();
    if (index < 0 || index >= table.count) return nullptr;
    auto renamed = Renamed().find(index);
    if (renamed != Renamed().end()) return &renamed->second.info;
    return &table.entries[index];
}

void RenameUserMessage(int index, const char *name) {
    MessageTable table = ThisGamesMessages();
    if (index < 0 || index >= table.count) return;
    if (!name) {
        Renamed().erase(index);
        return;
    }
    RenamedMessage &entry = Renamed()[index];
    entry.name = name;
    entry.info = {entry.name.c_str(), table.entries[index].size};
}

}  // namespace simhost
