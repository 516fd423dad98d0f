// map NAME and changelevel NAME.
#pragma once
#include "engine_command.h"

namespace simhost {

class LevelManager;

// Starts a level whether or not one is running. The manager is held by reference and has to
// outlive the command.
class MapCommand : public EngineCommand {
public:
    MapCommand(Console &console, LevelManager &levels)
        : EngineCommand(console, "map", "Start playing on specified map."), levels_(levels) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    LevelManager &levels_;
};

// Differs from MapCommand in one rule: LevelManager refuses the change while no level runs.
class ChangeLevelCommand : public EngineCommand {
public:
    ChangeLevelCommand(Console &console, LevelManager &levels)
        : EngineCommand(console, "changelevel", "Change server to the specified map"), levels_(levels) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    LevelManager &levels_;
};

}  // namespace simhost
