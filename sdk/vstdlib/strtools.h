// String helpers of the engine's standard library. Every copy is bounded and terminated.
#pragma once
#include <cstdarg>
#include <cstddef>

int Q_snprintf(char *pDest, int maxLen, const char *pFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int Q_vsnprintf(char *pDest, int maxLen, const char *pFormat, va_list params);
void Q_strncpy(char *pDest, const char *pSrc, int maxLen);
int Q_strlen(const char *str);
int Q_stricmp(const char *s1, const char *s2);
int Q_strnicmp(const char *s1, const char *s2, int n);
int Q_strcmp(const char *s1, const char *s2);
const char *Q_stristr(const char *haystack, const char *needle);
// The last path component without its extension ("/srv/game/cstrike" gives "cstrike").
void Q_FileBase(const char *in, char *out, int maxlen);
