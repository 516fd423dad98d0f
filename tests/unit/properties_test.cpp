// Typed access to entity fields at looked-up offsets: a write marks the edict changed as a
// whole (so the engine sends the new value to clients) exactly when it happens.
#include <gtest/gtest.h>

#include <cstring>

#include "bridge/offsets.h"

namespace {

// Stands for a game entity: only its bytes are touched, at offsets from its start.
struct EntityBytes {
    unsigned char bytes[64] = {};
};

struct SetCase {
    const char *what;
    int offset;
    int flags;         // the edict's state before the write
    bool withEntity;   // whether the edict holds an entity
    bool written;
};

}  // namespace

TEST(Properties, SetPropertyMarksTheEdictChangedOnlyWhenItWrites) {
    const SetCase cases[] = {
        {"a full edict", 12, FL_EDICT_FULL, true, true},
        {"an edict with no flags", 12, 0, true, true},
        {"a free edict", 12, FL_EDICT_FREE, true, false},
        {"a missing offset", 0, FL_EDICT_FULL, true, false},
        {"a negative offset", -4, FL_EDICT_FULL, true, false},
        {"an edict without an entity", 12, FL_EDICT_FULL, false, false},
    };
    for (const SetCase &c : cases) {
        SCOPED_TRACE(c.what);
        EntityBytes entity;
        edict_t edict = {};
        edict.m_fStateFlags = c.flags;
        edict.m_pUnk = c.withEntity ? reinterpret_cast<IServerUnknown *>(&entity) : nullptr;

        EXPECT_EQ(UTIL_SetProperty<int>(c.offset, &edict, 0x1234), c.written);
        const int changed = FL_EDICT_CHANGED | FL_FULL_EDICT_CHANGED;
        EXPECT_EQ(edict.m_fStateFlags & changed, c.written ? changed : 0) << "marked as a full change";
        EXPECT_EQ(edict.m_fStateFlags & ~changed, c.flags) << "other flags are kept";
        int stored = 0;
        std::memcpy(&stored, entity.bytes + 12, sizeof(stored));
        EXPECT_EQ(stored, c.written ? 0x1234 : 0);
        int read = 0;
        EXPECT_EQ(UTIL_GetProperty<int>(c.offset, &edict, &read), c.written);
        if (c.written) {
            EXPECT_EQ(read, 0x1234);
        }
    }
    EXPECT_FALSE(UTIL_SetProperty<int>(12, nullptr, 1));
}
