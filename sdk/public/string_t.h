// The game's interned string handle: one pointer wrapped in a struct.
#pragma once

struct string_t {
    const char *pszValue;
    const char *ToCStr() const { return pszValue ? pszValue : ""; }
};

inline string_t MAKE_STRING(const char *text) { return string_t{text}; }
#define NULL_STRING (string_t{nullptr})
#define STRING(s) ((s).ToCStr())
