/*
 * Keeps one shared list of client commands, each copied into fixed-size text fields so that a
 * record does not depend on the caller's strings.
 */
#include "client_command_log.h"

#include <cstring>

namespace simhost {

ClientCommandLog &ClientCommandLog::Instance() {
    static ClientCommandLog log;
    return log;
}

namespace {
template <size_t N>
void CopyInto(char (&field)[N], const char *text) {
    std::strncpy(field, text ? text : "", N - 1);
    // strncpy writes no terminator when the text has N - 1 characters or more; longer text is cut.
    field[N - 1] = 0;
}
}  // namespace

void ClientCommandLog::Add(int clientIndex, const char *command, const char *args) {
    SimClientCommand record{};
    record.clientIndex = clientIndex;
    CopyInto(record.command, command);
    CopyInto(record.args, args);
    m_records.push_back(record);
}

}  // namespace simhost
