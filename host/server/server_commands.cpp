/*
 * Turns the quit command into a shutdown request to the server.
 */
#include "server_commands.h"

#include "sim_server.h"

namespace simhost {

void QuitCommand::Run(const CommandArgs &) { server_.RequestQuit(); }

}  // namespace simhost
