// The version-check page: where it lives and how a version becomes its query.
#pragma once

// Build settings (see docs/architecture.md): the version-check web server and the name the
// info panel's title gives it.
#ifndef CRIMZOR_VERCHECK_HOST
#define CRIMZOR_VERCHECK_HOST "www.crimzor.org"
#endif
#ifndef CRIMZOR_SITE_NAME
#define CRIMZOR_SITE_NAME "Crimzor.org"
#endif

// "http://<host>/Crimzor/motd.php?major=..&minor=..&revision=..", with "&beta=b" after a third
// piece whose second character is 'b' (then only its first character is the revision).
void UTIL_VersionCheckAddress(const char *version, char *address, int addressLength);
