#include "app/main/settings_store.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <vector>

#include "model/events.h"
#include "model/forecast.h"
#include "sheet/limits.h"
#include "sheet/row_merge.h"

namespace strivola::app {

namespace {

const QString kDistances = "sheet/distances";
const QString kMenChecked = "sheet/men";
const QString kFirstYear = "forecast/first";
const QString kLastYear = "forecast/last";
const QString kYearStep = "forecast/step";
const QString kForecastTab = "forecast/tab";
const QString kJournalLocation = "journal/location";
const QString kTableWhose = "table/whose";
const QString kTableEvent = "table/event";
const QString kTableMetres = "table/metres";
const QString kTableFrom = "table/from";
const QString kTableTo = "table/to";
const QString kTableStep = "table/step";
const QString kLanguage = "program/language";

// Every key the program writes; a file keeps no other.
const QStringList& OwnKeys()
{
    static const QStringList keys = {
        kDistances,  kMenChecked,  kFirstYear, kLastYear, kYearStep,  kForecastTab,     kTableWhose,
        kTableEvent, kTableMetres, kTableFrom, kTableTo,  kTableStep, kJournalLocation, kLanguage};
    return keys;
}

// A value the program could have written: one of its keys, holding a text
// (the distance rows, a list of texts).
bool IsOwnValue(const QString& key, const QVariant& v)
{
    if (!OwnKeys().contains(key))
        return false;
    return v.typeId() == QMetaType::QString ||
           (key == kDistances && v.typeId() == QMetaType::QStringList);
}

// Longer texts are not a field's: a damaged file, not the user's input.
constexpr qsizetype kLongestText = 1000;

// Only a regular file (or a link to one) is read or written, or a place
// where nothing is yet. Opening a named pipe to read waits for a writer
// that never comes, and writing would replace a pipe, a device or what a
// dangling link names.
bool IsSettingsPlace(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return info.isFile();
    return !info.isSymLink();
}

}  // namespace

SettingsStore::SettingsStore(const QString& fileName) : fileName_(fileName)
{
    if (IsSettingsPlace(fileName_))
        settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
}

QString SettingsStore::StandardFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/strivola/strivola.ini";
}

void SettingsStore::write(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [key, v] : values)
        inForce_.insert(key, v);
    // A failure before anyone listens (the language chosen at start-up) is
    // told to the window at its first failed save.
    if (!save(values) && !failureTold_ && onWriteFailed) {
        failureTold_ = true;
        onWriteFailed(fileName_);
    }
}

bool SettingsStore::save(std::initializer_list<std::pair<QString, QVariant>> values)
{
    if (!IsSettingsPlace(fileName_))
        return false;
    // QSettings keeps the first error it met, so a write is told by a fresh
    // object once one has failed, or once the first reading of a damaged file
    // gave a format error, which would hide the failure of a write behind it.
    // A format error is never a write's: reading a damaged file, at the start
    // or while a write merges what it read, gives it even when the write went
    // through. The fresh object is made while the old one lives, so that it
    // takes over what the old one still holds unwritten and reads the file
    // from what the old one read.
    // The object reads the file at its first use: a damaged file is read by
    // now, and its error is the old object's.
    if (settings_)
        (void)settings_->allKeys();
    if (!settings_ || settings_->status() != QSettings::NoError) {
        const bool had = settings_ != nullptr;
        auto fresh = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
        settings_ = std::move(fresh);
        if (!had) {
            // The file was not one to open until now: every value of the run
            // goes in.
            for (auto it = inForce_.cbegin(); it != inForce_.cend(); ++it)
                settings_->setValue(it.key(), it.value());
        }
    }
    // What a damaged file or another program put there goes: the file holds
    // the program's settings and nothing else.
    for (const QString& key : settings_->allKeys()) {
        if (!IsOwnValue(key, settings_->value(key)))
            settings_->remove(key);
    }
    for (const auto& [key, v] : values)
        settings_->setValue(key, v);
    settings_->sync();
    return settings_->status() != QSettings::AccessError;
}

QVariant SettingsStore::value(const QString& key) const
{
    if (const auto it = inForce_.constFind(key); it != inForce_.cend())
        return it.value();
    return settings_ ? settings_->value(key) : QVariant();
}

std::optional<int> SettingsStore::readInt(const QString& key, int min, int max) const
{
    const QVariant v = value(key);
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
    return ReadableDistances(value(kDistances), sep);
}

QStringList SettingsStore::ReadableDistances(const QVariant& v, const QString& sep)
{
    QStringList kept;
    QStringList stored;
    if (v.typeId() == QMetaType::QStringList)
        stored = v.toStringList();
    else if (v.typeId() == QMetaType::QString)
        stored = {v.toString()};  // a list of one is written as a plain value
    for (const QString& text : stored) {
        if (kept.size() == sheet::kMaxDistanceRows)
            break;  // no more than the Add command lets the window hold
        if (text.size() <= kLongestText && sheet::ReadMetres(text.toStdString(), sep.toStdString()))
            kept.push_back(text);
    }
    return kept;
}

std::optional<bool> SettingsStore::menChecked() const
{
    const QVariant v = value(kMenChecked);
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
    return readInt(kForecastTab, 0, 1).value_or(0);
}

std::string SettingsStore::journalLocation() const
{
    return value(kJournalLocation).toString().toStdString();
}

TableInputs SettingsStore::tableInputs() const
{
    TableInputs inputs;
    if (const auto whose = readInt(kTableWhose, 0, 2))
        inputs.whose = static_cast<TableInputs::Whose>(*whose);
    const int events =
        inputs.whose == TableInputs::Whose::Women ? model::kWomenEvents : model::kMenEvents;
    if (const auto event = readInt(kTableEvent, 1, events))
        inputs.event = *event;
    const auto text = [this](const QString& key, QString& field) {
        const QVariant v = value(key);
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
    write({{kDistances, texts}});
}

void SettingsStore::changeDistances(const QStringList& before, const QStringList& after,
                                    const QString& decimalSeparator)
{
    // Another window on the same file may have stored rows of its own since
    // this one last did: the file is read again, and this window's change is
    // made to what it holds.
    // A reader of its own: the store's object keeps the first error it met,
    // and a read of a damaged file would hide a failed write behind it.
    QStringList stored;
    if (settings_ && IsSettingsPlace(fileName_)) {
        const QSettings now(fileName_, QSettings::IniFormat);
        stored = ReadableDistances(now.value(kDistances), decimalSeparator);
    }
    if (stored.isEmpty())
        stored = before;
    const auto rows = [](const QStringList& texts) {
        std::vector<std::string> out;
        out.reserve(std::size_t(texts.size()));
        for (const QString& t : texts)
            out.push_back(t.toStdString());
        return out;
    };
    QStringList merged;
    for (const std::string& t : sheet::MergeRows(rows(before), rows(after), rows(stored)))
        merged.push_back(QString::fromStdString(t));
    write({{kDistances, merged}});
}

void SettingsStore::setMenChecked(bool men)
{
    write({{kMenChecked, QString(men ? "true" : "false")}});
}

void SettingsStore::setForecastPeriod(const model::ForecastPeriod& period)
{
    write({{kFirstYear, QString::number(period.FirstYear)},
           {kLastYear, QString::number(period.LastYear)},
           {kYearStep, QString::number(period.YearStep)}});
}

void SettingsStore::setForecastTab(int tab)
{
    write({{kForecastTab, QString::number(tab)}});
}

void SettingsStore::setJournalLocation(const std::string& location)
{
    write({{kJournalLocation, QString::fromStdString(location)}});
}

void SettingsStore::setTableInputs(const TableInputs& inputs)
{
    write({{kTableWhose, QString::number(static_cast<int>(inputs.whose))},
           {kTableEvent, QString::number(inputs.event)},
           {kTableMetres, inputs.metres},
           {kTableFrom, inputs.from},
           {kTableTo, inputs.to},
           {kTableStep, inputs.step}});
}

std::optional<lang::Language> SettingsStore::language() const
{
    const QVariant v = value(kLanguage);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return lang::LanguageNamed(v.toString());
}

void SettingsStore::setLanguage(lang::Language language)
{
    write({{kLanguage, lang::CodeOf(language)}});
}

}  // namespace strivola::app
