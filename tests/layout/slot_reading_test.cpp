// The reading of pointers to member functions that every layout test relies on, on classes
// whose tables are known by construction.
#include <gtest/gtest.h>

#include "layout_check.h"

namespace {

// Tests how layout::slot_in and layout::overload_in turn a member pointer into a slot and a table
// offset, and then how layout::CheckMethods treats wrong slots. The first test compares the
// methods of three small classes with slots worked out by hand. The second claims slot 0 of the
// first table for every row of an engine table, counts the rows where that is false, and expects
// that many faults plus one.
struct First {
    virtual void A() {}
    virtual void B() {}
};
struct Second {
    virtual void C() {}
    virtual int D(int) { return 0; }
    virtual int D(const char *) const { return 0; }
};
struct Both : First, Second {
    virtual void E() {}
    void NotVirtual() {}
};

TEST(SlotReading, SlotAndTableOfEachMethod) {
    struct Case {
        const char *name;
        layout::SlotRef got;
        int slot;
        int tableOffset;
    };
    const Case cases[] = {
        {"first base, first slot", layout::slot_in<Both>(&Both::A), 0, 0},
        {"first base, second slot", layout::slot_in<Both>(&Both::B), 1, 0},
        {"new method after the primary base", layout::slot_in<Both>(&Both::E), 2, 0},
        {"second base, its own table", layout::slot_in<Both>(&Both::C), 0, static_cast<int>(sizeof(void *))},
        {"overload by type", layout::overload_in<Both, int(int)>(&Both::D), 1, static_cast<int>(sizeof(void *))},
        {"const overload by type", layout::overload_in<Both, int(const char *) const>(&Both::D), 2,
         static_cast<int>(sizeof(void *))},
        {"seen from its own class", layout::slot_in<Second>(&Second::C), 0, 0},
        {"not virtual", layout::slot_in<Both>(&Both::NotVirtual), -1, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.got.slot, c.slot) << c.name;
        EXPECT_EQ(c.got.tableOffset, c.tableOffset) << c.name;
    }
}

TEST(SlotReading, ARowThatDisagreesWithTheHeaderIsAFault) {
    layout::Table table = layout::Table::Load("engine_interfaces.tsv");
    // A table left without rows would otherwise pass: wrong stays 0, and the unmatched probe alone
    // supplies the one expected fault.
    ASSERT_TRUE(table.Error().empty()) << table.Error();
    std::vector<layout::MethodProbe> probes;
    for (const layout::Row &row : table.Rows())
        probes.push_back({row.Get("class"), row.Get("method"), row.Get("parameter_types"), {0, 0}, row.Get("return_type")});
    probes.push_back({"Nobody", "Nothing", "", {0, 0}});
    std::vector<std::string> faults = layout::CheckMethods(table, probes);
    // Every row not really at slot 0 of the first table, and the probe with no row.
    size_t wrong = 0;
    for (const layout::Row &row : table.Rows()) {
        int slot = layout::ExpectedSlot(row);
        // Slot 3 counts as wrong in any table, and slot 0 counts when the table is, say, "1",
        // because the probes claim offset 0. A negative slot is not counted, so CheckMethods must
        // report nothing for it.
        if (slot > 0 || (slot == 0 && !(row.Get("table").empty() || row.Get("table") == "0"))) ++wrong;
    }
    EXPECT_EQ(faults.size(), wrong + 1) << layout::Describe(faults);
}

}  // namespace
