#pragma once

#include <QString>

#include <optional>

#include "sheet/journal_row.h"

// How the journal window writes the journal's fields.
namespace strivola::app {

// The window's title, and the caption of its messages.
QString JournalTitle();
// How a date is typed, for the refusal of one that is not.
QString DateFormatText();

// A level with two decimals and the window's separator, as strivola-calc
// writes it.
QString LevelText(double level, const QString& decimalSeparator);
// DD.MM.YYYY; the window reads that and YYYY-MM-DD.
QString DateShown(const sheet::JournalDate& date);
std::optional<sheet::JournalDate> ReadDateShown(const QString& text);
// Days since 1970-01-01, for sorting and the chart.
qint64 DayNumber(const sheet::JournalDate& date);
QString EventShown(const sheet::JournalEvent& event);
// A result as the journal keeps it (canonical), a mark with the window's
// separator.
QString ResultShown(const sheet::JournalEvent& event, const std::string& text,
                    const QString& decimalSeparator);
QString SexShown(model::Sex sex);
// The journal's file as the window names it: the home folder as "~".
QString PathShown(const std::string& location);
// "Журнал PATH: reason", what every fault of the store says.
QString FaultText(const std::string& location, const QString& reason);

}  // namespace strivola::app
