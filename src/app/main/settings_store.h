#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/table/table_inputs.h"
#include "lang/language.h"
#include "model/forecast_period.h"

namespace strivola::app {

// What the program remembers between runs, in an ini file: the main
// window's distance rows and radio choice, the forecast period and tab, the
// table window's fields and the journal's place. Every value is read on its own: one that is
// missing, unreadable or out of range gives its default and nothing else,
// so a damaged file never stops the program. Each change is written at
// once, so a crash loses nothing.
class SettingsStore {
public:
    explicit SettingsStore(const QString& fileName);

    // The user's own file, in the standard place for settings.
    static QString StandardFileName();
    QString fileName() const { return fileName_; }

    // The distance texts that read as metres the sheet accepts, in order;
    // empty when none does.
    QStringList distances(const QString& decimalSeparator) const;
    std::optional<bool> menChecked() const;
    model::ForecastPeriod forecastPeriod(const model::ForecastPeriod& defaults) const;
    int forecastTab() const;  // 0 men's, 1 women's
    TableInputs tableInputs() const;
    // The journal last opened: a file's path or a server's location, which
    // the journal window hands over without a password; empty: the default.
    std::string journalLocation() const;

    void setDistances(const QStringList& texts);
    // The window's rows changed from `before` to `after`: that change is made
    // to the rows the file holds now, which another window on the same file
    // may have changed meanwhile, so that neither loses a row.
    void changeDistances(const QStringList& before, const QStringList& after,
                         const QString& decimalSeparator);
    void setMenChecked(bool men);
    void setForecastPeriod(const model::ForecastPeriod& period);
    void setForecastTab(int tab);
    void setTableInputs(const TableInputs& inputs);
    void setJournalLocation(const std::string& location);

    // Called at the first write that does not reach the file (a read-only
    // home, a full disk), once for the run: the values stay in force until
    // the program ends and every later change is still tried.
    std::function<void(const QString& fileName)> onWriteFailed;

    // The language the user chose (--lang, the About box); nothing when
    // the program is to follow the system's.
    std::optional<lang::Language> language() const;
    void setLanguage(lang::Language language);

private:
    // Sets the values in force and writes them through.
    void write(std::initializer_list<std::pair<QString, QVariant>> values);
    bool save(std::initializer_list<std::pair<QString, QVariant>> values);
    // A value set in this run, else the file's; null when neither has it.
    QVariant value(const QString& key) const;
    std::optional<int> readInt(const QString& key, int min, int max) const;
    static QStringList ReadableDistances(const QVariant& stored, const QString& decimalSeparator);

    QString fileName_;
    // Null while the file is not one to open: a pipe or a device would
    // block the program or take what is written.
    std::unique_ptr<QSettings> settings_;
    QMap<QString, QVariant> inForce_;
    bool failureTold_ = false;
};

}  // namespace strivola::app
