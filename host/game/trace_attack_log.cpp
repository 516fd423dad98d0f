#include "trace_attack_log.h"

namespace simhost {

TraceAttackLog &TraceAttackLog::Instance() {
    static TraceAttackLog log;
    return log;
}

}  // namespace simhost
