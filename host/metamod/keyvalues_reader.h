// A small reader for the key-values text that Metamod's loader files use:
//   "Metamod Plugin" { "file" "addons/x/bin/x" "alias" x }
// Keys and values are quoted or bare tokens; braces open and close blocks; `//` starts a
// comment that runs to the end of the line. Quoted tokens have no escape sequences, so
// Windows paths read as written.
#pragma once
#include <string>
#include <vector>

namespace simhost {

struct KeyValuesNode {
    std::string key;
    std::string value;                    // for a key with a value
    std::vector<KeyValuesNode> children;  // for a key with a block
    bool isBlock = false;

    // The first child with this key, compared ignoring case, or null.
    const KeyValuesNode *Find(const std::string &childKey) const;
};

// Reads every top-level entry of text into *out. On malformed text returns false with *error
// naming the line and the fault; *out then holds nothing.
bool ParseKeyValues(const std::string &text, std::vector<KeyValuesNode> *out, std::string *error);

}  // namespace simhost
