// A hook manager's prototype, copied out of the declaring plug-in so it outlives the library.
// Managers with equal prototypes (and the same slot) share one container.
#pragma once
#include <string>
#include <vector>

namespace simhost {

class Proto {
public:
    // raw: what a hook manager passes to SetInfo, either the 16-byte prototype record (its first
    // word is zero) or an old-style C string.
    explicit Proto(const char *raw);

    // Record against record: return size, parameter count and sizes; string against string:
    // the text; one of each: equal, as the core of this era treats them.
    bool operator==(const Proto &other) const;
    bool operator!=(const Proto &other) const { return !(*this == other); }

    bool IsRecord() const { return record_; }
    int ReturnSize() const { return retSize_; }
    const std::vector<int> &Params() const { return params_; }  // [0] is 0, or -1 for a formatted hook

private:
    bool record_ = false;
    std::string text_;
    int retSize_ = 0;
    std::vector<int> params_;
};

}  // namespace simhost
