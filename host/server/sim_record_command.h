// sim_record: pictures the round from now on.
//   sim_record FILE   starts recording; FILE ending in .html gets the page, any other the JSON
//   sim_record stop   writes the file now (the server's shutdown writes a running one too)
//   sim_record        says what is being recorded
#pragma once
#include "engine/engine_command.h"

namespace simhost {

class SimServer;

class SimRecordCommand : public EngineCommand {
public:
    SimRecordCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_record", "sim_record FILE|stop: records the round for a picture of it"),
          server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

}  // namespace simhost
