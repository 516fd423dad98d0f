// Fields of the compiled headers against a structures table (sdk/abi/structs.tsv): columns
// struct, field, linux_offset, windows_offset, linux_size, windows_size. A "(sizeof)" row
// gives the whole structure's size, an "(alignof)" row its alignment, "__vptr" the table
// pointer (offset 0 of a polymorphic class).
//
//   FIELD(CGlobalVars, maxEntities)   SIZE_OF(CGlobalVars)   TABLE_POINTER(ConVar)
#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "layout_check.h"

namespace layout {

struct FieldProbe {
    std::string structure;
    std::string field;
    int offset;  // -1 for the (sizeof) and (alignof) rows
    int size;
};

inline int ExpectedSize(const Row &row) {
#if defined(_WIN32)
    return row.Int("windows_size");
#else
    return row.Int("linux_size");
#endif
}

// One line per fault, as CheckMethods gives them.
inline std::vector<std::string> CheckFields(const Table &table, const std::vector<FieldProbe> &probes) {
    std::vector<std::string> faults;
    if (!table.Error().empty()) faults.push_back(table.Error());
    std::vector<bool> answered(probes.size(), false);
    for (const Row &row : table.Rows()) {
        std::string where = table.Name() + ":" + std::to_string(row.Line()) + " " + row.Get("struct") + "::" +
                            row.Get("field");
        const FieldProbe *probe = nullptr;
        for (size_t i = 0; i < probes.size(); ++i) {
            if (probes[i].structure == row.Get("struct") && probes[i].field == row.Get("field")) {
                probe = &probes[i];
                answered[i] = true;
                break;
            }
        }
        if (!probe) {
            faults.push_back(where + ": no probe in the test");
            continue;
        }
        int offset = ExpectedOffset(row);
        int size = ExpectedSize(row);
        if (probe->offset != offset || probe->size != size) {
            faults.push_back(where + ": header has offset " + std::to_string(probe->offset) + " size " +
                             std::to_string(probe->size) + ", the real one offset " + std::to_string(offset) +
                             " size " + std::to_string(size));
        }
    }
    for (size_t i = 0; i < probes.size(); ++i)
        if (!answered[i])
            faults.push_back(table.Name() + ": no row for the probe " + probes[i].structure + "::" + probes[i].field);
    return faults;
}

}  // namespace layout

#define FIELD(S, F) \
    layout::FieldProbe { #S, #F, static_cast<int>(offsetof(S, F)), static_cast<int>(sizeof(static_cast<S *>(nullptr)->F)) }
#define SIZE_OF(S) \
    layout::FieldProbe { #S, "(sizeof)", -1, static_cast<int>(sizeof(S)) }
#define ALIGN_OF(S) \
    layout::FieldProbe { #S, "(alignof)", -1, static_cast<int>(alignof(S)) }
#define TABLE_POINTER(S) \
    layout::FieldProbe { #S, "__vptr", std::is_polymorphic<S>::value ? 0 : -1, \
                         std::is_polymorphic<S>::value ? static_cast<int>(sizeof(void *)) : -1 }
