// The engine's fatal errors: a real server stops at once with the message, and so does the
// simulated one, so a test that reaches one fails loudly instead of running on.
#pragma once

namespace simhost {

[[noreturn]] void FatalError(const char *message);

}  // namespace simhost
