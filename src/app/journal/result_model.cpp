/*
 * Lets the user edit one athlete's results in a table whose last row is a draft of the next
 * result. show() reads the results from the journal and prepares the draft; setData() checks a
 * typed cell and either keeps it in the draft or hands the whole row to store(), which writes to
 * the journal before touching results_. Refused input, faults and conflicts with other users leave
 * as separate signals, and resultsChanged tells listeners that the stored rows differ. The journal
 * is held by pointer and must outlive its use here.
 */
#include "app/journal/result_model.h"

#include "app/journal/journal_texts.h"
#include "app/table/qt_text.h"
#include "platform/local_date.h"
#include "sheet/messages.h"

namespace strivola::app {

namespace {

// Gives events a numeric sort order: a distance of 200 m becomes 1200 and one of 5000 m becomes
// 6000, so distances sort by length and follow the events whose numbers are below 1000.
double EventKey(const sheet::JournalEvent& e)
{
    return e.grid == sheet::Grid::Dist ? 1000 + e.metres : e.number;
}

sheet::JournalDate Today()
{
    const platform::LocalDate d = platform::Today();
    return {d.year, d.month, d.day};
}

}  // namespace

ResultModel::ResultModel(const QString& decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator)
{
}

// Without a journal the athlete is dropped too, so a set athlete_ implies a journal_ that can be
// asked.
void ResultModel::show(journal::Journal* journal, std::optional<journal::Athlete> athlete)
{
    beginResetModel();
    journal_ = journal;
    athlete_ = journal ? std::move(athlete) : std::nullopt;
    results_.clear();
    try {
        if (athlete_)
            results_ = journal_->Results(athlete_->id);
    } catch (const journal::Error& e) {
        // The reset has to be closed on this path as well, and before the signal, so that
        // listeners find a usable model. The athlete stays with no results, which leaves just the
        // draft row.
        endResetModel();
        emit fault(QString::fromUtf8(e.what()));
        return;
    }
    draft_ = {};
    draft_.date = Today();
    // The draft repeats the event of the last result in the list, as the next entry is likely to
    // be of the same kind. An athlete without results starts in the table of their own sex.
    if (!results_.empty())
        draft_.event = results_.back().event;
    else if (athlete_)
        draft_.event = {athlete_->sex == model::Sex::Men ? sheet::Grid::Men : sheet::Grid::Women, 1,
                        0};
    endResetModel();
}

void ResultModel::reload()
{
    // show() sets the draft back to today and the last event, so what the user had already entered
    // there is put aside and restored.
    const auto draft = draft_;
    show(journal_, athlete_);
    draft_ = draft;
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !athlete_)
        return 0;
    // The extra row is the draft: three results occupy rows 0 to 2 and the draft is row 3. Without
    // an athlete there is no draft either.
    return resultCount() + 1;
}

int ResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// An edit replaces one field of this copy, so the others go back to the journal unchanged. The
// version travels along to let the journal notice that someone else saved the result in between.
journal::ResultFields ResultModel::fieldsOf(int row) const
{
    if (isDraft(row))
        return draft_;
    const journal::Result& r = result(row);
    return {r.date, r.event, r.text, r.note, r.version};
}

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (role == kDraftRole)
        return isDraft(row);
    const bool draft = isDraft(row);
    // Sorting uses the raw values, since as text "10" would come before "9". The draft answers
    // with an invalid value because it has no result to compare.
    if (role == kSortRole) {
        if (draft)
            return {};
        const journal::Result& r = result(row);
        switch (index.column()) {
            case Date:
                return double(DayNumber(r.date));
            case Event:
                return EventKey(r.event);
            case Mark:
                return r.value;
            case Level:
                return r.level;
            case LevelMen:
                return r.levelMen;
            default:
                return QString::fromStdString(r.note);
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return {};
    // Not before: the sort asks twice a comparison and needs none of it.
    const journal::ResultFields f = fieldsOf(row);
    switch (index.column()) {
        case Date:
            return DateShown(f.date);
        case Event:
            return EventShown(f.event);
        case Mark:
            return draft ? QString() : ResultShown(f.event, result(row).text, separator_);
        case Level:
            return draft ? QString() : LevelText(result(row).level, separator_);
        case LevelMen:
            return draft ? QString() : LevelText(result(row).levelMen, separator_);
        case Note:
            return QString::fromStdString(f.note);
        default:
            return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return isDraft(section) ? QStringLiteral("*") : QString::number(section + 1);
    static const char* const heads[] = {QT_TR_NOOP("Дата"),           QT_TR_NOOP("Вид"),
                                        QT_TR_NOOP("Результат"),      QT_TR_NOOP("Уровень"),
                                        QT_TR_NOOP("Уровень (муж.)"), QT_TR_NOOP("Примечание")};
    return section >= 0 && section < ColumnCount ? tr(heads[section]) : QVariant();
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editing is off as a whole while the journal is read-only or held_ is set. The two level
    // columns are never typed, as they come with the stored result.
    if (!index.isValid() || !journal_ || journal_->ReadOnly() || held_)
        return f;
    if (index.column() == Level || index.column() == LevelMen)
        return f;
    if (isDraft(index.row()) && index.column() == Note)
        return f;  // a note waits for its result
    return f | Qt::ItemIsEditable;
}

bool ResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !athlete_ || !journal_ || held_)
        return false;
    const int row = index.row();
    const QString typed = value.toString();
    // This also covers leaving the draft's result cell empty: the shown text is empty too, so no
    // empty result is sent.
    if (index.data(Qt::EditRole).toString() == typed)
        return true;  // left as it was shown: nothing is committed, as in the main window
    journal::ResultFields f = fieldsOf(row);
    switch (index.column()) {
        case Date: {
            const auto date = ReadDateShown(typed);
            if (!date) {
                emit refused(index, typed, tr("Дата"), DateFormatText());
                return false;
            }
            f.date = *date;
            break;
        }
        case Event: {
            // The athlete's sex decides which events exist, so the same text can be accepted for
            // one athlete and refused for another.
            const auto event = sheet::ReadEvent(typed.trimmed().toStdString(), athlete_->sex);
            if (!event) {
                emit refused(index, typed, tr("Вид"),
                             tr("Нет такого вида у этого пола: «%1»; дистанция — "
                                "от 200 до 100000 м")
                                 .arg(typed));
                return false;
            }
            f.event = *event;
            break;
        }
        case Mark:
            // The result is passed on as typed; whether it can be read is decided by the journal,
            // and store() reports a refusal.
            f.typed = typed.toStdString();
            break;
        case Note:
            f.note = typed.toStdString();
            break;
        default:
            return false;
    }
    // Typing the result is what turns the draft into a stored row. Until then changes stay in
    // memory and are lost when show() is called for another athlete.
    if (isDraft(row) && index.column() != Mark) {
        draft_ = f;  // the new result's date and event wait for its result
        emit dataChanged(index, index);
        return true;
    }
    return store(row, f, typed, index);
}

// Returns true only when the journal accepted the row. Otherwise one signal tells why: fault for a
// journal error, refused for input it does not take, conflict when another user's version won.
bool ResultModel::store(int row, const journal::ResultFields& fields, const QString& typed,
                        const QModelIndex& index)
{
    journal::ResultOutcome outcome;
    try {
        outcome = isDraft(row) ? journal_->AddResult(athlete_->id, fields)
                               : journal_->EditResult(result(row).id, fields);
    } catch (const journal::Error& e) {
        emit fault(QString::fromUtf8(e.what()));
        // What the journal holds, whatever was on the way; a server gone
        // away has nothing to read until the next action reconnects.
        if (e.What() != journal::Error::Kind::Connection)
            reload();
        return false;
    } catch (const std::invalid_argument& e) {
        emit refused(index, typed, Text(sheet::Message(sheet::kInputCaption)),
                     QString::fromUtf8(e.what()));
        return false;
    }
    // An outcome without a result but with a current row means a conflict; without either, the
    // input was refused. This test must come first, as the next one would catch both.
    if (!outcome.result && outcome.current) {
        // Another user saved this result first: theirs is shown, not ours.
        results_[static_cast<std::size_t>(row)] = *outcome.current;
        emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
        emit resultsChanged();
        emit conflict(QString::fromStdString(outcome.message));
        return false;
    }
    if (!outcome.result) {
        emit refused(index, typed, Text(sheet::Message(sheet::kInputCaption)),
                     QString::fromStdString(outcome.message));
        return false;
    }
    if (isDraft(row)) {
        // The saved result takes the draft's row and the draft moves down one: with three results,
        // row 3 is inserted and the draft becomes row 4. isDraft(row) has to be asked before
        // results_ grows, and row + 1 is refreshed because the draft now carries the saved event
        // and date.
        beginInsertRows({}, row, row);
        results_.push_back(*outcome.result);
        endInsertRows();
        draft_.event = outcome.result->event;
        draft_.date = outcome.result->date;
        emit dataChanged(this->index(row + 1, 0), this->index(row + 1, ColumnCount - 1));
    } else {
        results_[static_cast<std::size_t>(row)] = *outcome.result;
        emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    }
    emit resultsChanged();
    return true;
}

bool ResultModel::removeResult(int row)
{
    // The draft's row equals resultCount(), so it is turned away here and cannot be deleted.
    if (!journal_ || row < 0 || row >= resultCount())
        return false;
    try {
        // The version that was read goes with the id, so a result changed by someone else in the
        // meantime raises a conflict and is not deleted.
        journal_->DeleteResult(result(row).id, result(row).version);
    } catch (const journal::Error& e) {
        if (e.What() == journal::Error::Kind::Conflict) {
            // Another user changed it since it was read: theirs is shown,
            // and stays.
            reload();
            emit resultsChanged();
            emit conflict(QString::fromUtf8(e.what()));
            return false;
        }
        emit fault(QString::fromUtf8(e.what()));
        return false;
    }
    // The row leaves the model only after the journal has deleted it, so a failure above keeps the
    // table in step with what is stored.
    beginRemoveRows({}, row, row);
    results_.erase(results_.begin() + row);
    endRemoveRows();
    emit resultsChanged();
    return true;
}

}  // namespace strivola::app
