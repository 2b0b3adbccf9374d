/*
 * Turns athletes, their results and rankings into JSON, CSV or aligned text. An athlete's card is
 * built whole and returned as one string, while the ranking and the export pass pieces to a put
 * callback whose false ends the output. JSON and CSV carry identifiers and names as stored; the
 * text tables carry translated words and names cleaned by Plain. Small helpers shared by the
 * formats keep a field written the same way wherever it appears.
 */
#include "cli/journal_output.h"

#include "cli/cells.h"
#include "cli/json_writer.h"
#include "cli/utf8.h"
#include "model/texts.h"
#include "sheet/csv.h"

namespace strivola::cli {

namespace {

using journal::Athlete;
using journal::Best;
using journal::RankRow;
using journal::Result;
using sheet::DateText;
using sheet::EventId;
using sheet::MarkText;

// What is handed out at once to a sink.
constexpr std::size_t kPiece = 1 << 16;

// A number with two decimals and the separator, for the text tables.
std::string Fixed(double v, std::string_view sep)
{
    return Decimals(v, 2, sep);
}

// A name or note in a text table: one line, and nothing a terminal takes
// for a command. Besides the C0 controls that means DEL and the C1 controls,
// which terminals obey in UTF-8 too (U+009B opens an escape sequence as
// ESC [ does).
std::string Plain(std::string_view text)
{
    // Decoding runs over the result of ValidUtf8, not over the raw text, and each character's
    // length moves the position on.
    const std::string valid = ValidUtf8(text);
    std::string s;
    s.reserve(valid.size());
    for (std::size_t at = 0; at < valid.size();) {
        const Utf8Char c = DecodeUtf8(std::string_view(valid).substr(at));
        // Each control character becomes one blank whatever its length in bytes: a tab (one byte)
        // and U+009B (two bytes) both give a single blank. U+00A0 is the first code above the C1
        // range and is kept.
        if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0))
            s += ' ';
        else
            s.append(valid, at, c.length);
        at += c.length;
    }
    return s;
}

// Gathers the pieces of a table into one string; the callback returns true every time, so the
// table is never cut short.
std::string Written(const TextTable& table)
{
    std::string out;
    table.Write([&](std::string_view s) {
        out += s;
        return true;
    });
    return out;
}

// Worded for people, so it depends on the language; the JSON and CSV outputs write sheet::SexId
// instead.
std::string SexText(model::Sex sex)
{
    return std::string(sex == model::Sex::Men ? model::Tr("Cli", "муж.")
                                              : model::Tr("Cli", "жен."));
}

// A text table's headings in the user's language.
std::vector<std::string> Heads(std::initializer_list<std::string_view> heads)
{
    // The callers pass the source texts marked with STRIVOLA_TEXT, and the translation happens
    // here, when the table is made.
    std::vector<std::string> out;
    for (const std::string_view h : heads)
        out.emplace_back(model::Tr("Cli", h));
    return out;
}

// Appends one CSV record to out. The flag is true for the opening field alone, which lets
// AppendCsvField tell where a record begins.
void Record(std::string& out, std::initializer_list<std::string_view> fields)
{
    bool first = true;
    for (const std::string_view f : fields) {
        sheet::AppendCsvField(out, f, first);
        first = false;
    }
    sheet::EndCsvRecord(out);
}

// An unknown year becomes an empty cell, so the columns after it keep their places.
std::string YearText(const std::optional<int>& year)
{
    return year ? std::to_string(*year) : std::string();
}

// The key is written even when the year is unknown, with null as its value, so every athlete's
// object has the same keys. Returns the writer so that a chain can go on after it.
JsonWriter& BirthYear(JsonWriter& w, const std::optional<int>& year)
{
    w.Key("birth_year");
    if (year)
        w.Integer(*year);
    else
        w.Item("null");
    return w;
}

// Goes through the JSON writer so that a CSV number has the same digits as the JSON one. The
// user's decimal separator is not applied here, unlike in MarkText and Fixed.
std::string Number(double v)
{
    JsonWriter w;
    w.Number(v);
    return w.Text();
}

// A result's own fields in a JSON object, the same in an athlete's card
// and in the export. Without a result (an athlete who has none) the same
// keys are null, as the CSV row leaves them empty.
JsonWriter& ResultFields(JsonWriter& w, const Result* r, std::string_view sep)
{
    // Writes the key first and calls the given function only when there is a result, so the
    // lambdas below may use their reference freely. The object itself is opened and closed by the
    // caller, since the export puts an athlete's fields before these.
    const auto field = [&](std::string_view key, const auto& write) {
        w.Key(key);
        if (r)
            write(*r);
        else
            w.Item("null");
    };
    field("date", [&](const Result& x) { w.String(DateText(x.date)); });
    field("event", [&](const Result& x) { w.String(EventId(x.event)); });
    field("result", [&](const Result& x) { w.String(MarkText(x.event, x.value, sep)); });
    field("value", [&](const Result& x) { w.Number(x.value); });
    field("level", [&](const Result& x) { w.Number(x.level); });
    field("level_men", [&](const Result& x) { w.Number(x.levelMen); });
    field("note", [&](const Result& x) { w.String(x.note); });
    return w;
}

}  // namespace

std::string AthleteDetails(const Athlete& athlete)
{
    // A man born in 1990 gives "муж., 1990" in the untranslated wording; without a year, a phrase
    // saying so takes the number's place.
    return SexText(athlete.sex) + ", " +
           (athlete.birthYear ? std::to_string(*athlete.birthYear)
                              : std::string(model::Tr("Cli", "год рождения не указан")));
}

std::string AthleteOutput(const Athlete& athlete, const std::vector<Result>& results,
                          const std::vector<Best>& best, JournalFormat format, std::string_view sep)
{
    if (format == JournalFormat::Json) {
        JsonWriter w;
        w.BeginObject().Key("athlete").String(athlete.name);
        w.Key("sex").String(sheet::SexId(athlete.sex));
        BirthYear(w, athlete.birthYear).Key("group").String(athlete.group);
        w.Key("athlete_note").String(athlete.note);
        w.Key("results").BeginArray();
        for (const Result& r : results) {
            ResultFields(w.BeginObject(), &r, sep).EndObject();
        }
        w.EndArray().Key("best").BeginArray();
        for (const Best& b : best) {
            w.BeginObject()
                .Key("event")
                .String(EventId(b.event))
                .Key("result")
                .String(MarkText(b.event, b.value, sep))
                .Key("date")
                .String(DateText(b.date))
                .Key("level")
                .Number(b.level)
                .Key("percent")
                .Number(b.percent)
                .EndObject();
        }
        w.EndArray().EndObject();
        return w.Text() + "\n";
    }
    // Results and best marks share one header, and the first column tells them apart. A result
    // leaves percent empty and a best mark leaves level_men and note empty, so each record still
    // has eight fields. The athlete's own data is not in this format.
    if (format == JournalFormat::Csv) {
        std::string out;
        Record(out, {"kind", "date", "event", "result", "level", "level_men", "percent", "note"});
        for (const Result& r : results)
            Record(out,
                   {"result", DateText(r.date), EventId(r.event), MarkText(r.event, r.value, sep),
                    Number(r.level), Number(r.levelMen), "", r.note});
        for (const Best& b : best)
            Record(out,
                   {"best", DateText(b.date), EventId(b.event), MarkText(b.event, b.value, sep),
                    Number(b.level), "", Number(b.percent), ""});
        return out;
    }
    // The heading line drops the parts that are unknown: sex alone gives "Name (муж.)", with a
    // year and a group "Name (муж., 1990, Group)". The athlete's note, if there is one, gets a
    // line of its own before the blank line.
    std::string out = Plain(athlete.name) + " (" + SexText(athlete.sex) +
                      (athlete.birthYear ? ", " + std::to_string(*athlete.birthYear) : "") +
                      (athlete.group.empty() ? "" : ", " + Plain(athlete.group)) + ")\n" +
                      (athlete.note.empty() ? "" : Plain(athlete.note) + "\n") + "\n";
    TextTable all(
        Heads({STRIVOLA_TEXT("Cli", "Дата"), STRIVOLA_TEXT("Cli", "Вид"),
               STRIVOLA_TEXT("Cli", "Результат"), STRIVOLA_TEXT("Cli", "Уровень"),
               STRIVOLA_TEXT("Cli", "Уровень (муж.)"), STRIVOLA_TEXT("Cli", "Примечание")}));
    // One row object serves both tables; it must be cleared before each use, and its cells must
    // follow the order and number of the headings.
    TextTable::Row row;
    for (const Result& r : results) {
        row.Clear();
        row.Cell(DateText(r.date));
        row.Cell(sheet::EventName(r.event));
        row.Cell(MarkText(r.event, r.value, sep));
        row.Cell(Fixed(r.level, sep));
        row.Cell(Fixed(r.levelMen, sep));
        row.Cell(Plain(r.note));
        all.Add(row);
    }
    out += Written(all) + "\n" + std::string(model::Tr("Cli", "Лучшие результаты")) + "\n";
    TextTable top(Heads({STRIVOLA_TEXT("Cli", "Вид"), STRIVOLA_TEXT("Cli", "Результат"),
                         STRIVOLA_TEXT("Cli", "Дата"), STRIVOLA_TEXT("Cli", "Уровень"), "%"}));
    for (const Best& b : best) {
        row.Clear();
        row.Cell(sheet::EventName(b.event));
        row.Cell(MarkText(b.event, b.value, sep));
        row.Cell(DateText(b.date));
        row.Cell(Fixed(b.level, sep));
        row.Cell(Fixed(b.percent, sep));
        top.Add(row);
    }
    return out + Written(top);
}

bool RankOutput(const journal::Journal& journal, const journal::RankQuery& query,
                JournalFormat format, std::string_view sep,
                const std::function<bool(std::string_view)>& put)
{
    // CSV and JSON go out as the rows come, a piece at a time, so that a
    // ranking of a million athletes takes no more memory than one of ten.
    std::string out;
    bool ok = true;
    // Hands out the buffer once it holds at least the given bytes. With kPiece, 65500 bytes wait,
    // and a further row of 300 makes a piece of 65800, so rows are never split. With 0 whatever is
    // left goes out. The result tells the row callback whether to continue.
    const auto flush = [&](std::size_t atLeast) {
        if (out.size() >= atLeast) {
            ok = put(out);
            out.clear();
        }
        return ok;
    };
    if (format == JournalFormat::Json) {
        out += '[';
        // The brackets and commas of the array are written by hand, because each row has a writer
        // of its own. An empty ranking therefore comes out as "[]".
        bool first = true;
        journal.ForEachRanked(query, [&](const RankRow& r) {
            if (!first)
                out += ',';
            first = false;
            {
                // The writer works directly on out and its scope ends before flush hands that
                // string over and clears it.
                JsonWriter w(out);
                w.BeginObject()
                    .Key("place")
                    .Integer(r.place)
                    .Key("athlete")
                    .String(r.name)
                    .Key("sex")
                    .String(sheet::SexId(r.sex));
                BirthYear(w, r.birthYear)
                    .Key("group")
                    .String(r.group)
                    .Key("level_men")
                    .Number(r.levelMen)
                    .Key("event")
                    .String(EventId(r.event))
                    .Key("result")
                    .String(MarkText(r.event, r.value, sep))
                    .Key("date")
                    .String(DateText(r.date))
                    .EndObject();
            }
            return flush(kPiece);
        });
        out += "]\n";
        // ok is tested first because flush would call put again after a refusal and overwrite the
        // failure with the new outcome.
        return ok && flush(0);
    }
    if (format == JournalFormat::Csv) {
        // The header is in the buffer before the first row, so a ranking with no rows still gives
        // one record.
        Record(out, {"place", "athlete", "sex", "birth_year", "group", "level_men", "event",
                     "result", "date"});
        journal.ForEachRanked(query, [&](const RankRow& r) {
            Record(out, {std::to_string(r.place), r.name, sheet::SexId(r.sex),
                         YearText(r.birthYear), r.group, Number(r.levelMen), EventId(r.event),
                         MarkText(r.event, r.value, sep), DateText(r.date)});
            return flush(kPiece);
        });
        return ok && flush(0);
    }
    // Aligned columns are known only once every row is in: the rows are
    // held packed, not as records.
    TextTable table(Heads({STRIVOLA_TEXT("Cli", "Место"), STRIVOLA_TEXT("Cli", "Спортсмен"),
                           STRIVOLA_TEXT("Cli", "Пол"), STRIVOLA_TEXT("Cli", "Год рожд."),
                           STRIVOLA_TEXT("Cli", "Группа"), STRIVOLA_TEXT("Cli", "Уровень (муж.)"),
                           STRIVOLA_TEXT("Cli", "Вид"), STRIVOLA_TEXT("Cli", "Результат"),
                           STRIVOLA_TEXT("Cli", "Дата")}));
    TextTable::Row row;
    journal.ForEachRanked(query, [&](const RankRow& r) {
        row.Clear();
        row.Cell(std::to_string(r.place));
        row.Cell(Plain(r.name));
        row.Cell(SexText(r.sex));
        row.Cell(YearText(r.birthYear));
        row.Cell(Plain(r.group));
        row.Cell(Fixed(r.levelMen, sep));
        row.Cell(sheet::EventName(r.event));
        row.Cell(MarkText(r.event, r.value, sep));
        row.Cell(DateText(r.date));
        table.Add(row);
        // Nothing is sent while the rows are gathered, so there is no refusal to pass on; put is
        // first called by Write below.
        return true;
    });
    return table.Write(put);
}

bool ExportJson(const journal::Journal& journal, std::string_view sep,
                const std::function<bool(std::string_view)>& put)
{
    std::string out = "[";
    bool ok = true, first = true;
    journal.ForEachExported([&](const journal::ExportedResult& e) {
        // This callback returns nothing and so cannot end the walk. After a refused piece the
        // remaining entries are passed over, and put is not called again.
        if (!ok)
            return;
        const Athlete& a = e.athlete;
        if (!first)
            out += ',';
        // An athlete's fields are repeated in the object of each of their results, which makes
        // every element complete by itself.
        first = false;
        {
            JsonWriter w(out);
            w.BeginObject().Key("athlete").String(a.name).Key("sex").String(sheet::SexId(a.sex));
            BirthYear(w, a.birthYear).Key("group").String(a.group);
            w.Key("athlete_note").String(a.note);
            // An athlete with no results is there too, so that a reader of
            // the array finds every athlete.
            ResultFields(w, e.result, sep);
            w.EndObject();
        }
        if (out.size() >= kPiece) {
            ok = put(out);
            out.clear();
        }
    });
    out += "]\n";
    // The closing bracket guarantees a last piece even when the rows before it have just been
    // handed out; a journal with no entries gives "[]" and a line end.
    return ok && put(out);
}

}  // namespace strivola::cli
