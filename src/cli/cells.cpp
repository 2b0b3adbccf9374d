/*
 * Formats cells for output, either as CSV or TSV records or as a text table with aligned columns.
 * RecordWriter appends straight to the caller's string. TextTable has to know every width before
 * it can align anything, so it packs its rows into one string while tracking the widest cell of
 * each column, and Write unpacks them at the end. Widths are counted in UTF-8 characters, not
 * bytes.
 */
#include "cli/cells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace strivola::cli {
namespace {

// Ends each packed cell, so a cell's text must not contain a NUL: Write would take it for the end
// and misread what follows.
constexpr char kCellEnd = '\0';
constexpr char kPlainRow = 'r';
constexpr char kNoteRow = 'n';
constexpr std::size_t kPiece = std::size_t{1} << 16;
// A cell's width is kept in one byte; this one means "count it again".
constexpr std::size_t kWideCell = 255;

// By hand: find_first_of asks memchr once per character, which the
// hundreds of thousands of short cells of a table notice.
bool NeedsQuotes(std::string_view field)
{
    for (char c : field) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

bool HasTabOrLineEnd(std::string_view field)
{
    for (char c : field) {
        if (c == '\t' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

}  // namespace

// Counts the bytes that do not continue a UTF-8 character: "шаг" is 6 bytes and gives 3. A
// combining mark counts as one more.
std::size_t DisplayWidth(std::string_view s)
{
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string s, std::size_t width)
{
    const std::size_t w = DisplayWidth(s);
    if (w < width)
        s.append(width - w, ' ');
    return s;
}

std::string PadLeft(const std::string& s, std::size_t width)
{
    const std::size_t w = DisplayWidth(s);
    return w < width ? std::string(width - w, ' ') + s : s;
}

void RecordWriter::Cell(std::string_view f)
{
    if (!first_)
        out_ += kind_ == Delimited::Csv ? ',' : '\t';
    first_ = false;
    // TSV has no quoting here, so each tab or line end inside a cell becomes a space; a CR LF pair
    // becomes two.
    if (kind_ == Delimited::Tsv) {
        const std::size_t at = out_.size();
        out_ += f;
        if (HasTabOrLineEnd(f)) {
            std::replace_if(
                out_.begin() + static_cast<std::ptrdiff_t>(at), out_.end(),
                [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        }
        return;
    }
    if (!NeedsQuotes(f)) {
        out_ += f;
        return;
    }
    out_ += '"';
    // Each pass copies up to and including a quote and doubles it: a"b is written as "a""b".
    for (std::size_t quote; (quote = f.find('"')) != std::string_view::npos;) {
        out_.append(f.substr(0, quote + 1)).push_back('"');
        f.remove_prefix(quote + 1);
    }
    out_.append(f).push_back('"');
}

void RecordWriter::EndRow()
{
    out_ += kind_ == Delimited::Csv ? "\r\n" : "\n";
    first_ = true;
}

void AppendRecord(std::string& out, Delimited kind, std::span<const std::string> fields)
{
    RecordWriter w(out, kind);
    for (const std::string& f : fields)
        w.Cell(f);
    w.EndRow();
}

TextTable::TextTable(std::vector<std::string> header) : header_(std::move(header))
{
    for (const std::string& h : header_)
        widths_.push_back(DisplayWidth(h));
}

// The first cell also writes the row mark. A lone cell "abc" packs as 'r', a byte of 3, the text,
// then NUL.
void TextTable::Row::Cell(std::string_view cell)
{
    if (widths_.empty())
        packed_ += kPlainRow;
    const std::size_t w = DisplayWidth(cell);
    // The width goes first, so that writing needs no second count.
    packed_ += static_cast<char>(std::min(w, kWideCell));
    packed_.append(cell).push_back(kCellEnd);
    widths_.push_back(w);
}

// Emptying the widths matters as much as the text: it is how the next Cell knows to write a row
// mark.
void TextTable::Row::Clear()
{
    packed_.clear();
    widths_.clear();
}

// The row must have as many cells as the header, because Write reads back that many and widths_
// has one entry per heading.
void TextTable::Add(const Row& row)
{
    rows_ += row.packed_;
    for (std::size_t i = 0; i < row.widths_.size(); ++i)
        widths_[i] = std::max(widths_[i], row.widths_[i]);
}

// Only the first text can widen a column; the note may run on past the others.
void TextTable::AddNote(std::string_view first, std::string_view note)
{
    const std::size_t w = DisplayWidth(first);
    rows_ += kNoteRow;
    rows_ += static_cast<char>(std::min<std::size_t>(w, kWideCell));
    rows_.append(first).push_back(kCellEnd);
    rows_ += static_cast<char>(kWideCell);  // a note is not a column: no width of its own
    rows_.append(note).push_back(kCellEnd);
    widths_[0] = std::max(widths_[0], w);
}

// An estimate, not a limit: 10 rows of 3 columns at 7 bytes reserve 10 * 3 * 8 + 10 = 250, and
// longer text just makes the string grow.
void TextTable::Reserve(std::size_t rows, std::size_t bytesPerCell)
{
    rows_.reserve(rows * header_.size() * (bytesPerCell + 1) + rows);
}

// Needs at least one heading, since the widest column is looked up unchecked. Stops and returns
// false as soon as put does.
bool TextTable::Write(const std::function<bool(std::string_view)>& put) const
{
    std::string out;
    out.reserve(2 * kPiece);
    const std::size_t widest = *std::max_element(widths_.begin(), widths_.end());
    const std::string blanks(widest, ' ');
    // The subtraction is unsigned and cannot wrap, as widths_ holds the maximum over the headings
    // and all added cells.
    auto pad = [&](std::size_t column, std::size_t w) {
        out.append(blanks.data(), widths_[column] - w);
    };
    // The first column is aligned left and the others right. With widths 4 and 5, "ab" and "1:23"
    // are separated by 2 + 2 + 1 = 5 blanks.
    auto cell = [&](std::size_t i, std::string_view text, std::size_t w, bool note) {
        if (i > 0)
            out.append("  ", 2);
        if (i == 0 || note) {
            out += text;
            if (i == 0 && header_.size() > 1)
                pad(0, w);
        } else {
            pad(i, w);
            out += text;
        }
    };
    for (std::size_t i = 0; i < header_.size(); ++i)
        cell(i, header_[i], DisplayWidth(header_[i]), false);
    out += '\n';

    const char* p = rows_.data();
    const char* const end = p + rows_.size();
    while (p != end) {
        const bool note = *p++ == kNoteRow;
        const std::size_t count = note ? 2 : header_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Through unsigned char, or a width above 127 would turn into a huge number where char
            // is signed.
            std::size_t w = static_cast<unsigned char>(*p++);
            const char* stop = static_cast<const char*>(std::memchr(p, kCellEnd, end - p));
            const std::string_view text(p, static_cast<std::size_t>(stop - p));
            if (w == kWideCell)
                w = DisplayWidth(text);
            cell(i, text, w, note);
            p = stop + 1;
        }
        out += '\n';
        // Tested between rows, so each piece ends with a whole line.
        if (out.size() >= kPiece) {
            if (!put(out))
                return false;
            out.clear();
        }
    }
    return put(out);
}

std::string Decimals(double v, int places, std::string_view sep)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    std::string s = buf;
    // printf takes the decimal point from the C locale, so either sign is replaced: 2.5 with 2
    // places and "," gives "2,50". With 0 places there is none to replace.
    if (const auto dot = s.find_first_of(".,"); dot != std::string::npos)
        s.replace(dot, 1, sep);
    return s;
}

}  // namespace strivola::cli
