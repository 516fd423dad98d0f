#include "proto.h"

#include <cstring>

namespace simhost {

namespace {

// The record's layout: {int zero; int retTypeSize; int numOfParams; const int *params}.
struct RawRecord {
    int beginningNull;
    int retTypeSize;
    int numOfParams;
    const int *params;
};

// A parameter list longer than this is no prototype a hook manager makes.
constexpr int kMaxParams = 64;

}  // namespace

Proto::Proto(const char *raw) {
    if (!raw) return;
    if (raw[0] != '\0') {
        text_ = raw;
        return;
    }
    RawRecord r;
    std::memcpy(&r, raw, sizeof r);
    record_ = true;
    retSize_ = r.retTypeSize;
    const int n = r.numOfParams < 0 ? 0 : (r.numOfParams > kMaxParams ? kMaxParams : r.numOfParams);
    if (r.params) params_.assign(r.params, r.params + n + 1);
    else params_.assign(static_cast<size_t>(n) + 1, 0);
}

bool Proto::operator==(const Proto &other) const {
    if (record_ != other.record_) return true;
    if (!record_) return text_ == other.text_;
    return retSize_ == other.retSize_ && params_ == other.params_;
}

}  // namespace simhost
