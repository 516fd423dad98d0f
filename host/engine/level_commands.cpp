/*
 * Carries out the two level commands by passing argument 1 to the LevelManager, which checks the
 * name and prints its own refusals. Argc counts the command word too, so below 2 no map was named.
 */
#include "level_commands.h"

#include "console.h"
#include "console_output.h"
#include "level_manager.h"

namespace simhost {

void MapCommand::Run(const CommandArgs &args) {
    if (args.Argc() < 2) {
        console_.Output().PrintLine("Usage:  map <map>");
        return;
    }
    levels_.StartMap(args.Argv(1));
}

void ChangeLevelCommand::Run(const CommandArgs &args) {
    if (args.Argc() < 2) {
        console_.Output().PrintLine("changelevel <levelname> : continue game on a new level");
        return;
    }
    levels_.ChangeLevel(args.Argv(1));
}

}  // namespace simhost
