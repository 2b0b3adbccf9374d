/*
 * Keeps the program's choices in an INI file and checks each value as it is read back, since the
 * file may be damaged or edited by hand. Numbers and flags are stored as text and accepted only as
 * text; a value that fails its check gives way to a default or to an empty result. Setters of
 * several keys queue all but the last with setValue, and write() then stores the last and syncs
 * them together.
 */
#include "app/settings.h"

#include <QStandardPaths>

#include "model/events.h"
#include "model/forecast.h"
#include "sheet/limits.h"

namespace strivola::app {

namespace {

// The part before the slash becomes the INI section. Renaming a key loses what users have stored
// under it.
const QString kDistances = "sheet/distances";
const QString kMenChecked = "sheet/men";
const QString kFirstYear = "forecast/first";
const QString kLastYear = "forecast/last";
const QString kYearStep = "forecast/step";
const QString kForecastTab = "forecast/tab";
const QString kTableWhose = "table/whose";
const QString kTableEvent = "table/event";
const QString kTableMetres = "table/metres";
const QString kTableFrom = "table/from";
const QString kTableTo = "table/to";
const QString kTableStep = "table/step";
const QString kLanguage = "program/language";

// Longer texts are not a field's: a damaged file, not the user's input.
constexpr qsizetype kLongestText = 1000;

}  // namespace

SettingsStore::SettingsStore(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {}

QString SettingsStore::StandardFileName()
{
    // The generic location does not depend on the application name, so the path holds even before
    // that name is set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/strivola/strivola.ini";
}

void SettingsStore::write(const QString& key, const QVariant& value)
{
    settings_.setValue(key, value);
    // Flushes at once, including values queued by earlier setValue calls, so that status() reports
    // a failure now.
    settings_.sync();
    if (settings_.status() != QSettings::NoError && !failureTold_) {
        // Set before the callback, so a write made from inside it cannot report again; one store
        // reports one failure at most.
        failureTold_ = true;
        if (onWriteFailed)
            onWriteFailed(settings_.fileName());
    }
}

// Gives nothing for a missing key, a value that is not text, text that is not a whole number, or a
// number outside min to max, both ends included.
std::optional<int> SettingsStore::readInt(const QString& key, int min, int max) const
{
    const QVariant v = settings_.value(key);
    // A missing key yields an invalid variant and an unquoted comma in the file yields a list;
    // both stop here.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    if (!ok || n < min || n > max)
        return std::nullopt;
    return n;
}

QStringList SettingsStore::distances(const QString& sep) const
{
    QStringList kept;
    const QVariant v = settings_.value(kDistances);
    QStringList stored;
    if (v.typeId() == QMetaType::QStringList)
        stored = v.toStringList();
    else if (v.typeId() == QMetaType::QString)
        stored = {v.toString()};  // a list of one is written as a plain value
    for (const QString& text : stored) {
        if (kept.size() == sheet::kMaxDistanceRows)
            break;  // no more than the Add command lets the window hold
        // Length is tested first, so an overlong text is never parsed. Rejected texts do not count
        // towards the row limit.
        if (text.size() <= kLongestText && sheet::ReadMetres(text.toStdString(), sep.toStdString()))
            kept.push_back(text);
    }
    return kept;
}

std::optional<bool> SettingsStore::menChecked() const
{
    // The flag is stored as the words true and false, so it reads back as text both from the file
    // and within the same run.
    const QVariant v = settings_.value(kMenChecked);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString s = v.toString();
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    return std::nullopt;
}

model::ForecastPeriod SettingsStore::forecastPeriod(const model::ForecastPeriod& defaults) const
{
    model::ForecastPeriod period = defaults;
    // Each field falls back on its own. The upper bounds fit the field types: a step of 300 is
    // refused here, where the cast alone would turn it into 44.
    if (const auto first = readInt(kFirstYear, model::kFirstForecastYear, 65535))
        period.FirstYear = static_cast<std::uint16_t>(*first);
    if (const auto last = readInt(kLastYear, 0, 65535))
        period.LastYear = static_cast<std::uint16_t>(*last);
    if (const auto step = readInt(kYearStep, 0, 255))
        period.YearStep = static_cast<std::uint8_t>(*step);
    return period;
}

int SettingsStore::forecastTab() const
{
    // A stored 2 or a damaged value opens tab 0.
    return readInt(kForecastTab, 0, 1).value_or(0);
}

TableInputs SettingsStore::tableInputs() const
{
    TableInputs inputs;
    if (const auto whose = readInt(kTableWhose, 0, 2))
        inputs.whose = static_cast<TableInputs::Whose>(*whose);
    // The range of events depends on whose table it is, so whose has to be read first.
    const int events =
        inputs.whose == TableInputs::Whose::Women ? model::kWomenEvents : model::kMenEvents;
    if (const auto event = readInt(kTableEvent, 1, events))
        inputs.event = *event;
    const auto text = [this](const QString& key, QString& field) {
        const QVariant v = settings_.value(key);
        // A stored empty text replaces the default; a missing or overlong one leaves it.
        if (v.typeId() == QMetaType::QString && v.toString().size() <= kLongestText)
            field = v.toString();
    };
    text(kTableMetres, inputs.metres);
    text(kTableFrom, inputs.from);
    text(kTableTo, inputs.to);
    text(kTableStep, inputs.step);
    return inputs;
}

void SettingsStore::setDistances(const QStringList& texts)
{
    write(kDistances, texts);
}

void SettingsStore::setMenChecked(bool men)
{
    write(kMenChecked, men ? "true" : "false");
}

void SettingsStore::setForecastPeriod(const model::ForecastPeriod& period)
{
    settings_.setValue(kFirstYear, QString::number(period.FirstYear));
    settings_.setValue(kLastYear, QString::number(period.LastYear));
    // Goes last because write() syncs, which carries the two years above to the file too.
    write(kYearStep, QString::number(period.YearStep));
}

void SettingsStore::setForecastTab(int tab)
{
    write(kForecastTab, QString::number(tab));
}

void SettingsStore::setTableInputs(const TableInputs& inputs)
{
    // Stored as the enumerator's number, so reordering Whose would change the meaning of existing
    // files.
    settings_.setValue(kTableWhose, QString::number(static_cast<int>(inputs.whose)));
    settings_.setValue(kTableEvent, QString::number(inputs.event));
    settings_.setValue(kTableMetres, inputs.metres);
    settings_.setValue(kTableFrom, inputs.from);
    settings_.setValue(kTableTo, inputs.to);
    write(kTableStep, inputs.step);
}

std::optional<lang::Language> SettingsStore::language() const
{
    const QVariant v = settings_.value(kLanguage);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return lang::LanguageNamed(v.toString());
}

void SettingsStore::setLanguage(lang::Language language)
{
    write(kLanguage, lang::CodeOf(language));
}

}  // namespace strivola::app
