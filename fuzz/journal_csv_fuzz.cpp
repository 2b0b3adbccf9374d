// Any bytes as a journal's CSV file, read as the import reads it: never a
// crash; reading a byte at a time or a chunk at a time gives the same
// records and lines; a record written back reads back the same; a row the
// import accepts holds a result whose canonical text gives the same value
// and levels again, an event id and a date that read back to themselves (a
// row of an athlete alone holds none of them). The first byte's high bit
// puts English in force, in which a file may name its events too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lang/translation.h"
#include "model/texts.h"
#include "sheet/csv.h"
#include "sheet/journal_import.h"
#include "sheet/limits.h"

namespace {

using strivola::sheet::CsvReader;

struct Read {
    std::vector<std::vector<std::string>> records;
    std::vector<std::int64_t> lines;
    CsvReader::Status last = CsvReader::Status::End;
};

Read ReadAll(std::string_view text, std::size_t chunk)
{
    std::size_t at = 0;
    CsvReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min({size, chunk, text.size() - at});
            text.copy(buffer, n, at);
            at += n;
            return static_cast<std::ptrdiff_t>(n);
        },
        // A small limit, so that the fuzzer meets it.
        512);
    Read r;
    std::vector<std::string> fields;
    std::int64_t line = 0;
    while ((r.last = reader.Next(fields)) == CsvReader::Status::Record) {
        if (reader.Line() <= line)
            std::abort();
        line = reader.Line();
        r.records.push_back(fields);
        r.lines.push_back(line);
    }
    return r;
}

void CheckRow(const strivola::sheet::ImportRow& row)
{
    using namespace strivola::sheet;
    if (!IsJournalText(row.athlete) || !IsJournalText(row.note) || !IsJournalText(row.athleteNote))
        std::abort();
    // An athlete with no results has no result, event or date to check, and
    // no note of a result either.
    if (row.athleteOnly) {
        if (!row.note.empty())
            std::abort();
        return;
    }
    const JournalMark& m = row.mark;
    if (!std::isfinite(m.value) || !std::isfinite(m.level) || !std::isfinite(m.levelMen))
        std::abort();
    const MarkOutcome again = EvaluateMark(row.sex, row.event, m.text);
    if (!again.mark || again.mark->text != m.text || again.mark->value != m.value ||
        again.mark->level != m.level || again.mark->levelMen != m.levelMen)
        std::abort();
    if (ReadEvent(EventId(row.event), row.sex) != row.event)
        std::abort();
    if (ReadDate(DateText(row.date)) != row.date)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const strivola::lang::Translation english(strivola::lang::Language::English);
    strivola::model::UseTexts((data[0] & 0x80) ? &english : nullptr);
    const std::size_t chunk = 1 + data[0] % 7;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Read small = ReadAll(text, chunk);
    const Read whole = ReadAll(text, 1 << 16);
    if (small.records != whole.records || small.lines != whole.lines || small.last != whole.last)
        std::abort();
    strivola::sheet::ImportHeader header;
    bool headed = false;
    strivola::sheet::ImportRow row;
    strivola::sheet::RowProblem problem;
    for (std::size_t i = 0; i < whole.records.size(); ++i) {
        const auto& fields = whole.records[i];
        // Written back, a record reads back the same.
        std::string written;
        for (std::size_t f = 0; f < fields.size(); ++f)
            strivola::sheet::AppendCsvField(written, fields[f], f == 0);
        strivola::sheet::EndCsvRecord(written);
        const Read back = ReadAll(written, 3);
        const bool blank = fields.size() == 1 && fields[0].empty();
        if (!blank && (back.records.size() != 1 || back.records[0] != fields))
            std::abort();
        if (!headed) {
            if (header.Read(fields, whole.lines[i]))
                break;
            headed = true;
            continue;
        }
        if (header.Check(fields, whole.lines[i], row, problem))
            CheckRow(row);
        else if (problem.line != whole.lines[i] || problem.message.empty())
            std::abort();
    }
    return 0;
}
