#include "journal/impl.h"
#include "journal/journal.h"
#include "journal/rows.h"

namespace strivola::journal {

namespace {

constexpr std::size_t kChunk = 1 << 16;

}  // namespace

void Journal::ForEachExported(const std::function<void(const ExportedResult&)>& each) const
{
    QSqlQuery& q = impl_->store->Run("SELECT " STRIVOLA_ATHLETE_COLUMNS ", " STRIVOLA_RESULT_COLUMNS
                                     " FROM result r JOIN athlete a ON a.id = r.athlete_id"
                                     " ORDER BY a.name, a.id, r.held_on, r.id");
    Athlete athlete;
    while (q.next()) {
        // Rows come athlete by athlete: read the athlete once.
        if (q.value(0).toLongLong() != athlete.id)
            athlete = AthleteAt(q);
        const Result result = ResultAt(q, kAthleteColumns);
        each({athlete, result});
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
        if (!ok)
            return;
        const Athlete& a = e.athlete;
        const Result& r = e.result;
        const std::string year = a.birthYear ? std::to_string(*a.birthYear) : std::string();
        const std::string text = sheet::MarkText(r.event, r.value, decimalSeparator);
        const std::string date = sheet::DateText(r.date);
        const std::string event = sheet::EventId(r.event);
        for (const sheet::ImportColumn c : sheet::kExportColumnOrder) {
            using C = sheet::ImportColumn;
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
                    f = r.note;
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
    return ok && sink(out);
}

}  // namespace strivola::journal
