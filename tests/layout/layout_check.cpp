/*
 * Reads a tab-separated facts table and compares its rows with what the compiled headers say about
 * their virtual methods. Table::Load turns the text into Row objects keyed by the header's column
 * names, and a load failure travels inside the table as text instead of being thrown. CheckMethods
 * pairs each row with the best matching probe, compares slot and table offset, then reports the
 * probes left without a row. ExpectedSlot and ExpectedOffset pick the column of the platform being
 * built, so one run checks one platform's numbers. Describe joins the results for a test's failure
 * message.
 */
#include "layout_check.h"

#include <cstdio>
#include <cstdlib>

#ifndef CRIMZOR_ABI_DIR
#error "CRIMZOR_ABI_DIR names the folder of the facts tables"
#endif

namespace layout {

namespace {

// Keeps empty cells, because Load matches cells to header names by position: "a\t\tb" gives "a",
// "" and "b", and a trailing tab gives a final empty cell. The result has at least one cell even
// for an empty line.
std::vector<std::string> SplitTabs(const std::string &line) {
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type tab = line.find('\t', start);
        // The last cell has no tab after it, so npos as the length takes the rest of the line.
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

// Get returns a reference, so a missing column needs a string that outlives the call; a local or
// temporary would dangle.
const std::string kEmpty;

}  // namespace

const std::string &Row::Get(const std::string &column) const {
    auto it = m_cells.find(column);
    return it == m_cells.end() ? kEmpty : it->second;
}

// The whole cell has to be a number: "12" gives 12, while "0,1" stops at the comma and gives -1.
// Callers read a negative result as "no single number here".
int Row::Int(const std::string &column) const {
    const std::string &text = Get(column);
    // Without this test an empty cell would read as 0, a valid slot, since strtol stops at once on
    // the terminating zero and the check below would accept it.
    if (text.empty()) return -1;
    char *end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    return (end && *end == 0) ? static_cast<int>(value) : -1;
}

// Reads byte by byte, so lines may have any length. The first line that is neither empty nor a
// comment becomes the header, and later ones become rows. Callers must look at Error(), since a
// failed open returns normally with no rows.
Table Table::Load(const std::string &file) {
    Table table;
    table.m_name = file;
    std::string path = std::string(CRIMZOR_ABI_DIR) + "/" + file;
    std::FILE *in = std::fopen(path.c_str(), "rb");
    if (!in) {
        table.m_error = "cannot open " + path;
        return table;
    }
    std::vector<std::string> header;
    std::string line;
    int lineNumber = 0;
    int c;
    bool more = true;
    while (more) {
        c = std::fgetc(in);
        if (c != EOF && c != '\n') {
            // The file is opened in binary mode, so carriage returns are dropped here; otherwise a
            // CRLF file would leave one at the end of the last column's name and cells.
            if (c != '\r') line.push_back(static_cast<char>(c));
            continue;
        }
        // End of file also finishes the current line, so a last line without a newline is still
        // stored before the loop ends.
        more = c != EOF;
        // Counted before the skip below, so comments and blank lines are included and Row::Line()
        // matches what an editor shows.
        ++lineNumber;
        if (line.empty() || line[0] == '#') {
            line.clear();
            continue;
        }
        std::vector<std::string> cells = SplitTabs(line);
        line.clear();
        // SplitTabs never returns an empty vector, so an empty header can only mean that no header
        // line was seen yet.
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> named;
        // Stops at the shorter of the two. A short row lacks its last columns, which Get then
        // reports as empty, and cells beyond the header are dropped. If two columns share a name,
        // the later cell wins.
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) named[header[i]] = cells[i];
        table.m_rows.emplace_back(std::move(named), lineNumber);
    }
    std::fclose(in);
    // A file holding only comments or a header counts as an error too; otherwise a test with no
    // probes would pass against it.
    if (table.m_rows.empty()) table.m_error = path + " has no rows";
    return table;
}

// The platform is fixed at compile time, so the other platform's column is checked only by
// building and running the tests there. A cell that is not one number comes back as -1, which
// CheckMethods takes as "do not compare".
int ExpectedSlot(const Row &row) {
#if defined(_WIN32)
    return row.Int("windows_slot");
#else
    return row.Int("linux_slot");
#endif
}

int ExpectedOffset(const Row &row) {
#if defined(_WIN32)
    return row.Int("windows_offset");
#else
    return row.Int("linux_offset");
#endif
}

// Compares spelling, not types: "int &, int" equals "int&,int", but a typedef and the type it
// names differ. Only the space character is ignored.
bool SameParams(const std::string &a, const std::string &b) {
    std::string x, y;
    for (char ch : a)
        if (ch != ' ') x.push_back(ch);
    for (char ch : b)
        if (ch != ' ') y.push_back(ch);
    return x == y;
}

// Works in two directions: the first loop finds a probe for each row and compares the positions,
// the last loop reports probes that no row took. Faults are collected instead of stopping at the
// first, so one run shows the full difference.
std::vector<std::string> CheckMethods(const Table &table, const std::vector<MethodProbe> &probes) {
    std::vector<std::string> faults;
    // A load error does not end the check. The table then has no rows, so each probe is reported
    // as well, after this message.
    if (!table.Error().empty()) faults.push_back(table.Error());
    std::vector<bool> answered(probes.size(), false);
    for (const Row &row : table.Rows()) {
        std::string name = row.Get("class") + "::" + row.Get("method") + "(" + row.Get("parameter_types") + ")";
        std::string where = table.Name() + ":" + std::to_string(row.Line()) + " " + name;
        // An empty cell means the primary table at offset 0. Int alone would give -1 for it and
        // match no primary-table probe.
        int tableOffset = row.Get("table").empty() ? 0 : row.Int("table");
        // A method reached through two tables (an overrider of a second base's method) has a row
        // and a probe per table: a probe in the row's table answers it before one elsewhere, and
        // one no row answered yet before one already answered.
        const MethodProbe *probe = nullptr;
        size_t probeIndex = 0;
        // Starts below the lowest possible score, so a probe scoring 0 (another table, already
        // answered) can still be chosen and then compared.
        int bestScore = -1;
        for (size_t i = 0; i < probes.size(); ++i) {
            const MethodProbe &p = probes[i];
            if (p.cls == row.Get("class") && p.method == row.Get("method") &&
                SameParams(p.params, row.Get("parameter_types")) &&
                (p.returns.empty() || SameParams(p.returns, row.Get("return_type")))) {
                // The right table weighs 2 and an unused probe 1, so the table decides first. For
                // a row with table 24 and two unused probes at +0 and +24, the scores are 1 and 3
                // and the second wins. A used probe in the right table (2) still beats an unused
                // one elsewhere (1).
                int score = (p.where.tableOffset == tableOffset ? 2 : 0) + (answered[i] ? 0 : 1);
                // The strict comparison keeps the earlier probe on a tie, so list order matters
                // only between equally good matches.
                if (score > bestScore) {
                    bestScore = score;
                    probe = &p;
                    probeIndex = i;
                }
            }
        }
        // Marked before the slots are compared, so a method at the wrong slot gives one fault and
        // is not also listed as a probe without a row.
        if (probe) answered[probeIndex] = true;
        int slot = ExpectedSlot(row);
        // This comes before the missing-probe check, so a row without a single slot on this
        // platform needs no probe. If it has one, the probe already counts as answered and is not
        // reported at the end.
        if (slot < 0) {
            // Not one slot in this build: nothing to probe.
            for (size_t i = 0; i < probes.size(); ++i)
                if (probe == &probes[i]) answered[i] = true;
            continue;
        }
        if (!probe) {
            faults.push_back(where + ": no probe in the test");
            continue;
        }
        // A probe of a non-virtual method carries slot -1 and the row's slot is at least 0 here,
        // so a method that lost its virtual is reported as well.
        if (probe->where.slot != slot || probe->where.tableOffset != tableOffset) {
            faults.push_back(where + ": header puts it at slot " + std::to_string(probe->where.slot) + " of the table at +" +
                             std::to_string(probe->where.tableOffset) + ", the real one at slot " +
                             std::to_string(slot) + " of the table at +" + std::to_string(tableOffset));
        }
    }
    // Catches what the row loop cannot see: a probe whose class, method or parameter spelling fits
    // no row, or a second identical probe when there is only one row for it.
    for (size_t i = 0; i < probes.size(); ++i) {
        if (!answered[i]) {
            faults.push_back(table.Name() + ": no row for the probe " + probes[i].cls + "::" + probes[i].method + "(" +
                             probes[i].params + ")");
        }
    }
    return faults;
}

// Each fault starts with a line break, so the list begins below the test framework's own text. No
// faults give an empty string.
std::string Describe(const std::vector<std::string> &faults) {
    std::string text;
    for (const std::string &fault : faults) text += "\n  " + fault;
    return text;
}

}  // namespace layout
