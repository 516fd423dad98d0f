// Interface names end in a version number ("VEngineServer021"). A plug-in that does not find
// the version it asked for steps to the next one with this.
#pragma once

namespace simhost {

// Rewrites the digits at the end of iface to the next number, zero-padded to at least the same
// width, in place, never writing more than maxlength bytes including the terminator. Returns
// the new number; 0 when the name has no trailing digits or the result would not fit.
int FormatNextIfaceVersion(char *iface, unsigned int maxlength);

}  // namespace simhost
