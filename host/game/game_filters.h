// The game's own recipient filter for what it sends to the players who can hear a point.
#pragma once
#include <vector>

#include "mathlib/vector.h"
#include "public/irecipientfilter.h"

namespace simhost {

class GamePASFilter final : public IRecipientFilter {
public:
    // Asks the engine for the audible set of the point (PAS), as the game's CPASFilter does.
    explicit GamePASFilter(const Vector &origin);

    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return static_cast<int>(m_recipients.size()); }
    int GetRecipientIndex(int slot) const override {
        return slot >= 0 && slot < GetRecipientCount() ? m_recipients[slot] : -1;
    }

private:
    std::vector<int> m_recipients;
};

}  // namespace simhost
