/*
 * Fills the recipient list once, in the constructor; it is not refreshed later, and stays empty
 * without an engine.
 */
#include "game_filters.h"

#include "engine_links.h"
#include "public/eiface.h"
#include "tier1/bitvec.h"

namespace simhost {

GamePASFilter::GamePASFilter(const Vector &origin) {
    IVEngineServer *engine = Links().engine;
    if (!engine) return;
    CBitVec<ABSOLUTE_PLAYER_LIMIT> bits;
    engine->Message_DetermineMulticastRecipients(true, origin, bits);
    // Bits count from 0 but player indexes from 1, so bit 0 becomes recipient 1.
    for (int bit = 0; bit < ABSOLUTE_PLAYER_LIMIT; ++bit)
        if (bits.IsBitSet(bit)) m_recipients.push_back(bit + 1);
}

}  // namespace simhost
