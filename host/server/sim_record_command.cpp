/*
 * Starts, stops or reports the server's round recording, depending on the one argument.
 */
#include "sim_record_command.h"

#include "engine/console.h"
#include "engine/console_output.h"
#include "sim_server.h"

namespace simhost {

void SimRecordCommand::Run(const CommandArgs &args) {
    ConsoleOutput &out = console_.Output();
    RoundRecorder &recorder = server_.Recorder();
    if (args.Argc() < 2) {
        out.PrintLine(recorder.Recording() ? "sim_record: recording into " + recorder.Path()
                                           : "sim_record: not recording. Usage: sim_record FILE|stop");
        return;
    }
    std::string what = args.Argv(1);
    // The word is reserved, so a recording cannot be given this file name.
    if (what == "stop") {
        server_.FinishRecording();
        return;
    }
    // A recording still running is dropped unwritten here; stop it first to keep it.
    recorder.Start(what);
    out.PrintLine("sim_record: recording into " + what);
}

}  // namespace simhost
