#include <unordered_map>

#include "journal/impl.h"
#include "journal/journal.h"
#include "journal/rows.h"
#include "sheet/limits.h"

// The import of a CSV file: every row checked, all of it stored in one
// transaction or nothing. The file is read a chunk at a time and each row is
// stored as soon as it is checked, so that memory holds the athletes and one
// row whatever the file's size; the first bad row stops the storing, the
// checks go on to list every bad row, and the transaction is rolled back.
namespace strivola::journal {

namespace {

struct Known {
    std::int64_t id;
    std::optional<int> birthYear;
};

std::string Key(const std::string& name, Sex sex)
{
    return name + '\n' + (sex == Sex::Men ? 'm' : 'w');
}

// Athletes are matched by name and sex, and by birth year when both the
// row and the athlete have one.
class AthleteMatch {
public:
    explicit AthleteMatch(Store& s) : s_(s)
    {
        QSqlQuery& q = s.Run("SELECT " STRIVOLA_ATHLETE_COLUMNS " FROM athlete a");
        while (q.next()) {
            const Athlete a = AthleteAt(q);
            known_[Key(a.name, a.sex)].push_back({a.id, a.birthYear});
        }
        q.finish();
    }

    // The athlete's id, made when new; 0 when the row fits several.
    std::int64_t Of(const sheet::ImportRow& row, std::int64_t& added)
    {
        std::vector<Known>& all = known_[Key(row.athlete, row.sex)];
        const Known* match = nullptr;
        int count = 0;
        const auto pick = [&](auto fits) {
            for (const Known& k : all) {
                if (fits(k)) {
                    match = &k;
                    ++count;
                }
            }
        };
        if (row.birthYear) {
            pick([&](const Known& k) { return k.birthYear == row.birthYear; });
            if (count == 0)
                pick([](const Known& k) { return !k.birthYear; });
        } else {
            pick([](const Known&) { return true; });
        }
        if (count > 1)
            return 0;
        if (match)
            return match->id;
        QSqlQuery& q = s_.Run(
            "INSERT INTO athlete (name, sex, birth_year, grp, note) VALUES (?, ?, ?, ?, ?)"
            " RETURNING id",
            {Text(row.athlete), Text(sheet::SexId(row.sex)), BirthYearValue(row.birthYear),
             Text(row.group), Text(row.athleteNote)});
        if (!q.next())
            throw s_.Fault(q.lastError());
        const std::int64_t id = q.value(0).toLongLong();
        q.finish();
        all.push_back({id, row.birthYear});
        ++added;
        return id;
    }

private:
    Store& s_;
    std::unordered_map<std::string, std::vector<Known>> known_;
};

void Add(ImportReport& report, sheet::RowProblem problem)
{
    ++report.problemCount;
    if (report.problems.size() < kMaxReportedProblems)
        report.problems.push_back(std::move(problem));
}

}  // namespace

ImportReport Journal::Import(const sheet::CsvReader::Source& source)
{
    Store& s = *impl_->store;
    ImportReport report;
    Store::Transaction t(s);
    AthleteMatch athletes(s);
    sheet::CsvReader reader(source, sheet::kMaxCellText);
    sheet::ImportHeader header;
    bool headed = false;
    std::vector<std::string> fields;
    sheet::ImportRow row;
    sheet::RowProblem problem;
    for (;;) {
        const auto status = reader.Next(fields);
        if (status == sheet::CsvReader::Status::End)
            break;
        if (status == sheet::CsvReader::Status::ReadError) {
            report.readFailure = "ошибка чтения";
            return report;
        }
        if (status == sheet::CsvReader::Status::BadSyntax) {
            Add(report, {reader.Line(), "", sheet::Refusal::Format, reader.Problem()});
            break;
        }
        if (!headed) {
            if (auto p = header.Read(fields, reader.Line())) {
                Add(report, std::move(*p));
                break;
            }
            headed = true;
            continue;
        }
        if (!header.Check(fields, reader.Line(), row, problem)) {
            Add(report, std::move(problem));
            continue;
        }
        if (report.problemCount > 0)
            continue;
        const std::int64_t athlete = athletes.Of(row, report.athletesAdded);
        if (athlete == 0) {
            Add(report, {reader.Line(), "birth_year", sheet::Refusal::Format,
                         "спортсменов с таким именем несколько: укажите год рождения"});
            continue;
        }
        QSqlQuery& q = s.Run(
            "INSERT INTO result (athlete_id, held_on, event, result, value, level, level_men,"
            " note) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
            {qlonglong(athlete), Text(sheet::DateText(row.date)), Text(sheet::EventId(row.event)),
             Text(row.mark.text), row.mark.value, row.mark.level, row.mark.levelMen,
             Text(row.note)});
        if (q.numRowsAffected() == 1)
            ++report.added;
        else
            ++report.skipped;
    }
    if (!headed && report.problemCount == 0)
        Add(report, {1, "", sheet::Refusal::Format, "нет строки заголовка"});
    if (report.problemCount > 0) {
        report.added = report.skipped = report.athletesAdded = 0;
        return report;
    }
    t.Commit();
    report.imported = true;
    return report;
}

}  // namespace strivola::journal
