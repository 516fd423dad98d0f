// The layout tests' whole toolkit: where a compiled header puts a virtual method or a field,
// and the facts tables under sdk/abi/ that say where the real engine, game and Metamod:Source
// expect it.
//
//   layout::slot_in<Class>(&Class::Method)        slot and table position of a virtual method
//   layout::overload_in<Class, bool(int) const>(&Class::Method)   the same, one overload picked
//   layout::Table::Load("engine_interfaces.tsv")  a facts table from sdk/abi/ (header row first)
//   row.Get("column"), row.Int("column")          one cell, as text or as a number
//   layout::ExpectedSlot(row)                     the slot column of the build being tested
//   layout::ExpectedOffset(row)                   the offset column of the build being tested
//   layout::SameParams(a, b)                      parameter lists equal, spacing aside
//   layout::CheckMethods(table, probes)           every row against the compiled headers
//
// A methods table has the columns class, method, parameter_types, linux_slot, windows_slot
// and table (the byte offset of the table the method sits in; empty means 0), and may have
// return_type. A slot cell that is not one number (a destructor's two Linux slots) is not
// checked in that build. A test lists one
// MethodProbe per row, built with slot_in/overload_in, and expects CheckMethods to find nothing.
//
// Both builds are GCC (the Windows one is mingw laying tables out as MSVC does because the
// headers say so), so one reading of a pointer to member function serves both: the Itanium
// representation, {1 + byte offset in the table, this adjustment}.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace layout {

// Where a call through a pointer to member function lands: the table at this+tableOffset,
// entry `slot`. A slot of -1 means the method is not virtual.
struct SlotRef {
    int slot;
    int tableOffset;
};

template <class C, class F>
SlotRef slot_of(F C::*method) {
    struct Representation {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    static_assert(sizeof(method) == sizeof(Representation), "unexpected pointer-to-member size");
    Representation rep;
    std::memcpy(&rep, &method, sizeof(rep));
    if ((rep.ptr & 1) == 0) return {-1, static_cast<int>(rep.adj)};
    return {static_cast<int>((rep.ptr - 1) / sizeof(void *)), static_cast<int>(rep.adj)};
}

// As seen from Class, which may inherit the method from a base at a non-zero offset.
template <class Class, class C, class F>
SlotRef slot_in(F C::*method) {
    F Class::*asClass = method;
    return slot_of(asClass);
}

// Picks one overload by its function type, e.g. overload_in<IVModelInfo, vcollide_t *(int) const>.
template <class Class, class F, class C>
SlotRef overload_in(F C::*method) {
    F Class::*asClass = method;
    return slot_of(asClass);
}

// One row of a facts table: cells by column name.
class Row {
public:
    explicit Row(std::map<std::string, std::string> cells, int line) : m_cells(std::move(cells)), m_line(line) {}
    // Empty for a column the table does not have.
    const std::string &Get(const std::string &column) const;
    // The cell read as a decimal number; -1 for an empty or unreadable cell.
    int Int(const std::string &column) const;
    int Line() const { return m_line; }

private:
    std::map<std::string, std::string> m_cells;
    int m_line;
};

class Table {
public:
    // Reads sdk/abi/<file>. Lines starting with '#' and empty lines are skipped; a missing or
    // empty file gives a table with no rows and a non-empty Error().
    static Table Load(const std::string &file);
    const std::vector<Row> &Rows() const { return m_rows; }
    const std::string &Error() const { return m_error; }
    const std::string &Name() const { return m_name; }

private:
    std::vector<Row> m_rows;
    std::string m_error;
    std::string m_name;
};

// The column of the build under test: "linux_slot" / "windows_slot", "linux_offset" / "windows_offset".
int ExpectedSlot(const Row &row);
int ExpectedOffset(const Row &row);
bool SameParams(const std::string &a, const std::string &b);

struct MethodProbe {
    std::string cls;
    std::string method;
    std::string params;
    SlotRef where;
    // Only for overloads that differ in nothing else (compared with the row's return_type).
    std::string returns = std::string();
};

// One line per fault: a row no probe answers, a probe no row answers, a method at another slot
// or in another table than the row says. Empty when the headers match the table.
std::vector<std::string> CheckMethods(const Table &table, const std::vector<MethodProbe> &probes);

// The faults as one message for a test's failure output.
std::string Describe(const std::vector<std::string> &faults);

}  // namespace layout
