/*
 * Walks the whole journal, athletes by name and their results by date, and writes it out as CSV.
 * One query feeds a callback row by row; the CSV side appends each row as a record to one buffer
 * and hands that to the sink in chunks, so the text held does not grow with the journal. Once the
 * sink returns false nothing more is written, and the export returns false.
 */
#include "journal/impl.h"
#include "journal/journal.h"
#include "journal/rows.h"

namespace strivola::journal {

namespace {

// A threshold, not a cap: 65,500 bytes plus a 100-byte record go out as one piece of 65,600.
constexpr std::size_t kChunk = 1 << 16;

}  // namespace

void Journal::ForEachExported(const std::function<void(const ExportedResult&)>& each) const
{
    // An athlete with no results yet comes once, its result's columns null,
    // so that an export brings back every athlete, not only those with a
    // result.
    QSqlQuery& q =
        impl_->Reading().Run("SELECT " STRIVOLA_ATHLETE_COLUMNS ", " STRIVOLA_RESULT_COLUMNS
                             " FROM athlete a LEFT JOIN result r ON r.athlete_id = a.id"
                             " ORDER BY a.name, a.id, r.held_on, r.id",
                             {}, Store::Work::Bulk);
    // Ordering by a.id after the name keeps namesakes' rows apart, so comparing ids is enough to
    // notice the next athlete.
    Athlete athlete;
    while (impl_->store->Next(q)) {
        // Rows come athlete by athlete: read the athlete once.
        if (q.value(0).toLongLong() != athlete.id)
            athlete = AthleteAt(q);
        if (q.value(kAthleteColumns).isNull()) {
            each({athlete, nullptr});
            continue;
        }
        const Result result = ResultAt(q, kAthleteColumns);
        // The pointer is to a local, so a callback must not keep it past the call.
        each({athlete, &result});
    }
    q.finish();
}

bool Journal::ExportCsv(const std::function<bool(std::string_view)>& sink,
                        std::string_view decimalSeparator) const
{
    std::string out;
    bool first = true;
    for (const sheet::ImportColumn c : sheet::kExportColumnOrder) {
        sheet::AppendCsvField(out, sheet::kImportColumnNames[static_cast<std::size_t>(c)], first);
        first = false;
    }
    sheet::EndCsvRecord(out);
    bool ok = true;
    ForEachExported([&](const ExportedResult& e) {
        // The callback cannot end the query, so after a failed sink the remaining rows are read
        // and dropped.
        if (!ok)
            return;
        const Athlete& a = e.athlete;
        const Result* r = e.result;
        const std::string year = a.birthYear ? std::to_string(*a.birthYear) : std::string();
        // No result: date, event, result and note stay empty, which the
        // import reads as the athlete alone.
        const std::string text =
            r ? sheet::MarkText(r->event, r->value, decimalSeparator) : std::string();
        const std::string date = r ? sheet::DateText(r->date) : std::string();
        const std::string event = r ? sheet::EventId(r->event) : std::string();
        for (const sheet::ImportColumn c : sheet::kExportColumnOrder) {
            using C = sheet::ImportColumn;
            // Only a view: year, date, event and text are built before the loop so that it stays
            // valid until the append.
            std::string_view f;
            switch (c) {
                case C::Athlete:
                    f = a.name;
                    break;
                case C::Sex:
                    f = sheet::SexId(a.sex);
                    break;
                case C::BirthYear:
                    f = year;
                    break;
                case C::Group:
                    f = a.group;
                    break;
                case C::Date:
                    f = date;
                    break;
                case C::Event:
                    f = event;
                    break;
                case C::Result:
                    f = text;
                    break;
                case C::Note:
                    f = r ? std::string_view(r->note) : std::string_view();
                    break;
                case C::AthleteNote:
                    f = a.note;
                    break;
            }
            sheet::AppendCsvField(out, f, c == sheet::kExportColumnOrder.front());
        }
        sheet::EndCsvRecord(out);
        if (out.size() >= kChunk) {
            ok = sink(out);
            out.clear();
        }
    });
    // Sends what stayed below the chunk size, for an empty journal just the header; after a
    // failure the sink is not called again.
    return ok && sink(out);
}

}  // namespace strivola::journal
