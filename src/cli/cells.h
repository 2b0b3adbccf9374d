#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Rows of cells as the command line writes them: aligned text for a reader,
// tab- or comma-separated records for a spreadsheet.
namespace strivola::cli {

// Characters on the screen: every UTF-8 character counts one.
std::size_t DisplayWidth(std::string_view s);
std::string PadRight(std::string s, std::size_t width);
std::string PadLeft(const std::string& s, std::size_t width);
// A number with `places` decimals and `sep` for its decimal point, as the
// text tables and the levels show it.
std::string Decimals(double v, int places, std::string_view sep);

enum class Delimited { Tsv, Csv };

// One record and its line end. TSV: fields joined by tabs (the program's
// texts never hold a tab or a line end, and any that came would become a
// blank). CSV after RFC 4180: commas, a field with a comma, a quote or a
// line end quoted with its quotes doubled, CRLF at the end.
void AppendRecord(std::string& out, Delimited kind, std::span<const std::string> fields);

// The same, a field at a time, for rows written straight from their results.
class RecordWriter {
public:
    RecordWriter(std::string& out, Delimited kind) : out_(out), kind_(kind) {}
    void Cell(std::string_view field);
    void EndRow();

private:
    std::string& out_;
    Delimited kind_;
    bool first_ = true;
};

// A table aligned in columns two blanks apart: the first column to the
// left, the others to the right. Rows are kept packed until written, since
// the widths are known only once every row is in.
class TextTable {
public:
    explicit TextTable(std::vector<std::string> header);

    // One row, built apart from the table (on another thread, say) and
    // then added: a cell per column.
    class Row {
    public:
        void Cell(std::string_view cell);
        void EndRow() {}
        void Clear();

    private:
        friend class TextTable;
        std::string packed_;
        std::vector<std::size_t> widths_;
    };

    // Room for rows of cells of about this size, so that adding them does
    // not move what is there.
    void Reserve(std::size_t rows, std::size_t bytesPerCell);

    void Add(const Row& row);
    // A row of its first cell and a note in place of the others.
    void AddNote(std::string_view first, std::string_view note);

    // Hands the text out in pieces; stops at the first piece put refuses.
    bool Write(const std::function<bool(std::string_view)>& put) const;

private:
    std::vector<std::string> header_;
    std::vector<std::size_t> widths_;
    // Per row a mark (note or not), then per cell its width in a byte, its
    // text and a '\0'.
    std::string rows_;
};

}  // namespace strivola::cli
