/*
 * Converts between stored column values and the journal's records, reading columns by position
 * from a query already standing on a row. ResultAt and AthleteAt pass dates, events and sexes
 * through the Stored functions, where an unreadable date or event throws Kind::Damaged instead of
 * yielding a half-filled record.
 */
#include "journal/rows.h"

#include "model/texts.h"

namespace strivola::journal {

JournalEvent StoredEvent(const std::string& id)
{
    // The id itself tells the sex its event is read for: a leading 'w' means women, anything else
    // men.
    const Sex sex = !id.empty() && id[0] == 'w' ? Sex::Women : Sex::Men;
    const auto event = sheet::ReadEvent(id, sex);
    if (!event)
        throw Error(Error::Kind::Damaged,
                    model::Arg(model::Tr("Journal", "вид «%1» не читается: файл повреждён"), id));
    return *event;
}

JournalDate StoredDate(const std::string& text)
{
    // The shape is checked before ReadDate sees the text: "2024-05-17" passes, while "17.05.2024",
    // also ten characters long, is refused for having no '-' at index 4.
    const auto date = text.size() == 10 && text[4] == '-' ? sheet::ReadDate(text) : std::nullopt;
    if (!date)
        throw Error(
            Error::Kind::Damaged,
            model::Arg(model::Tr("Journal", "дата «%1» не читается: файл повреждён"), text));
    return *date;
}

Sex StoredSex(const std::string& text)
{
    return text == "women" ? Sex::Women : Sex::Men;
}

Result ResultAt(const QSqlQuery& q, int f)
{
    // Fills the record from columns f to f+9, in the order of STRIVOLA_RESULT_COLUMNS; a change to
    // one needs the same change to the other. After the seven athlete columns in a joined row, f
    // would be 7.
    Result r;
    r.id = q.value(f).toLongLong();
    r.athlete = q.value(f + 1).toLongLong();
    r.date = StoredDate(Utf8(q.value(f + 2)));
    r.event = StoredEvent(Utf8(q.value(f + 3)));
    r.text = Utf8(q.value(f + 4));
    r.value = q.value(f + 5).toDouble();
    r.level = q.value(f + 6).toDouble();
    r.levelMen = q.value(f + 7).toDouble();
    r.note = Utf8(q.value(f + 8));
    r.version = q.value(f + 9).toLongLong();
    return r;
}

Athlete AthleteAt(const QSqlQuery& q, int f)
{
    Athlete a;
    a.id = q.value(f).toLongLong();
    a.name = Utf8(q.value(f + 1));
    a.sex = StoredSex(Utf8(q.value(f + 2)));
    // A NULL has to leave the year unset, since toInt would turn it into the year 0.
    if (!q.value(f + 3).isNull())
        a.birthYear = q.value(f + 3).toInt();
    a.group = Utf8(q.value(f + 4));
    a.note = Utf8(q.value(f + 5));
    a.version = q.value(f + 6).toLongLong();
    return a;
}

QVariant BirthYearValue(const std::optional<int>& year)
{
    // An absent year becomes a null that still has the type int, and is bound as SQL NULL.
    return year ? QVariant(*year) : QVariant(QMetaType::fromType<int>());
}

}  // namespace strivola::journal
