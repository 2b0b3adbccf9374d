#pragma once

#include <QSqlQuery>

#include <string>

#include "journal/journal.h"
#include "journal/store.h"

// Rows of the store read back into the journal's records.
namespace strivola::journal {

// The columns of a result in the order ResultAt reads them.
#define STRIVOLA_RESULT_COLUMNS                                                                \
    "r.id, r.athlete_id, r.held_on, r.event, r.result, r.value, r.level, r.level_men, r.note," \
    " r.version"
inline constexpr int kResultColumns = 10;
// The columns of an athlete in the order AthleteAt reads them.
#define STRIVOLA_ATHLETE_COLUMNS "a.id, a.name, a.sex, a.birth_year, a.grp, a.note, a.version"
inline constexpr int kAthleteColumns = 7;

Result ResultAt(const QSqlQuery& q, int first = 0);
Athlete AthleteAt(const QSqlQuery& q, int first = 0);

// A stored event id or date read back; a text that is neither is damage.
JournalEvent StoredEvent(const std::string& id);
JournalDate StoredDate(const std::string& text);
Sex StoredSex(const std::string& text);

QVariant BirthYearValue(const std::optional<int>& year);

}  // namespace strivola::journal
