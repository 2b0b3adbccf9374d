/*
 * Turns the journal's values into the texts shown to the user, and typed dates back into values.
 * Fixed texts are translated in the context of JournalWindow, which free functions have to name
 * themselves. The decimal separator is passed in by the caller rather than looked up here.
 */
#include "app/journal/journal_texts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <cstdio>

#include "sheet/row_notation.h"

namespace strivola::app {

QString JournalTitle()
{
    return QCoreApplication::translate("strivola::app::JournalWindow", "Журнал спортсменов");
}

QString DateFormatText()
{
    return QCoreApplication::translate(
        "strivola::app::JournalWindow",
        "Дата пишется как ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, годы 1800–9999");
}

// Rounds to two decimals: with a comma as separator, 3.456 gives "3,46" and 5 gives "5,00".
QString LevelText(double level, const QString& decimalSeparator)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", level);
    return QString::fromLatin1(buf).replace('.', decimalSeparator);
}

// Pads with zeros, so that 5 March 1987 reads 05.03.1987.
QString DateShown(const sheet::JournalDate& date)
{
    return QStringLiteral("%1.%2.%3")
        .arg(date.day, 2, 10, QChar('0'))
        .arg(date.month, 2, 10, QChar('0'))
        .arg(date.year, 4, 10, QChar('0'));
}

std::optional<sheet::JournalDate> ReadDateShown(const QString& text)
{
    return sheet::ReadDate(text.trimmed().toStdString());
}

// Days counted from 1 January 1970, which is 0; 31 December 1969 is -1. The date has to exist in
// the calendar, as an invalid QDate has no usable day number.
qint64 DayNumber(const sheet::JournalDate& date)
{
    static const qint64 epoch = QDate(1970, 1, 1).toJulianDay();
    return QDate(date.year, date.month, date.day).toJulianDay() - epoch;
}

QString EventShown(const sheet::JournalEvent& event)
{
    return QString::fromStdString(sheet::EventName(event));
}

QString ResultShown(const sheet::JournalEvent& event, const std::string& text,
                    const QString& decimalSeparator)
{
    const QString shown = QString::fromStdString(text);
    if (event.grid == sheet::Grid::Dist || sheet::IsTimeRow(event.grid, event.number))
        return shown;  // times have their own separators, whatever the locale
    const QString stored = QString::fromUtf8(sheet::kJournalSeparator.data(),
                                             qsizetype(sheet::kJournalSeparator.size()));
    return QString(shown).replace(stored, decimalSeparator);
}

QString SexShown(model::Sex sex)
{
    return sex == model::Sex::Men
               ? QCoreApplication::translate("strivola::app::JournalWindow", "муж.")
               : QCoreApplication::translate("strivola::app::JournalWindow", "жен.");
}

// Shortens the home folder to "~". The slash added to it keeps /home/ab from matching /home/abc/x,
// while /home/ab/x becomes ~/x. A home of "/" would give "//", and such paths are shown whole.
QString PathShown(const std::string& location)
{
    const QString path = QString::fromStdString(location);
    const QString home = QDir::homePath() + '/';
    return path.startsWith(home) && home != QStringLiteral("//")
               ? QStringLiteral("~/") + path.mid(home.size())
               : path;
}

QString FaultText(const std::string& location, const QString& reason)
{
    // Both places are filled by one arg() call, so a "%2" inside the location is left as it is.
    return QCoreApplication::translate("strivola::app::JournalWindow", "Журнал %1: %2")
        .arg(QString::fromStdString(location), reason);
}

}  // namespace strivola::app
