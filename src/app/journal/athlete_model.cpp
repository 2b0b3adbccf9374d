/*
 * Feeds a table view with athletes read from the journal in pages. list() starts a fresh listing
 * with the count and the first page; after that fetchMore, rowOf and readAll all grow it through
 * readPage, which appends at the end. The listing is complete when the rows read reach count_, so
 * lowering count_ to that number is how reading is stopped early. The journal is held by pointer
 * and not owned: it must outlive its use here, until list() is given another or null.
 */
#include "app/journal/athlete_model.h"

#include <algorithm>

#include "app/journal/journal_texts.h"

namespace strivola::app {

AthleteModel::AthleteModel(QObject* parent) : QAbstractTableModel(parent) {}

void AthleteModel::list(const journal::Journal* journal, const journal::AthleteFilter& filter)
{
    beginResetModel();
    journal_ = journal;
    filter_ = filter;
    athletes_.clear();
    count_ = 0;
    try {
        if (journal_) {
            count_ = journal_->AthleteCount(filter_);
            athletes_ = journal_->AthletePage(filter_, 0, kPage);
        }
    } catch (...) {
        // Views wait for the end of a reset once it has begun, so it is ended here too, with an
        // empty model, before the error goes on to the caller.
        count_ = 0;
        athletes_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

// Appends the next rows and tells whether any came. The page is fetched before the insertion is
// announced, so a failed read leaves the rows already shown as they were.
bool AthleteModel::readPage(std::int64_t limit)
{
    if (!journal_ || static_cast<std::int64_t>(athletes_.size()) >= count_)
        return false;
    std::vector<journal::Athlete> page;
    try {
        page = journal_->AthletePage(filter_, static_cast<std::int64_t>(athletes_.size()), limit);
    } catch (const journal::Error& e) {
        count_ = static_cast<std::int64_t>(athletes_.size());  // no more tries on a failing journal
        emit fault(QString::fromUtf8(e.what()));
        return false;
    }
    if (page.empty()) {
        count_ =
            static_cast<std::int64_t>(athletes_.size());  // changed under us: the list ends here
        return false;
    }
    const int first = rowCount();
    // Qt takes the last row inclusively: with 128 rows held and 100 read, the new ones are 128 to
    // 227.
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    athletes_.insert(athletes_.end(), std::make_move_iterator(page.begin()),
                     std::make_move_iterator(page.end()));
    endInsertRows();
    return true;
}

void AthleteModel::readAll()
{
    // Asks for all that remains at once: with 1000 counted and 128 read, the limit is 872. The
    // loop goes on if fewer come back, and ends when readPage adds nothing.
    while (readPage(std::max<std::int64_t>(kPage, count_ - rowCount()))) {
    }
}

int AthleteModel::rowOf(std::int64_t id)
{
    std::size_t from = 0;
    do {
        const auto it =
            std::find_if(athletes_.begin() + static_cast<std::ptrdiff_t>(from), athletes_.end(),
                         [id](const journal::Athlete& a) { return a.id == id; });
        if (it != athletes_.end())
            return static_cast<int>(it - athletes_.begin());
        // The next pass searches only the page about to be added, not the rows already looked
        // through.
        from = athletes_.size();
    } while (readPage());
    return -1;
}

int AthleteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(athletes_.size());
}

int AthleteModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AthleteModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The reference points into athletes_, which a later page may reallocate, so it is not to be
    // kept past this call.
    const journal::Athlete& a = athlete(index.row());
    // The note in the name's tooltip, as under the list for the chosen one.
    if (role == Qt::ToolTipRole && index.column() == Name && !a.note.empty())
        return QString::fromStdString(a.note);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
        case Name:
            return QString::fromStdString(a.name);
        case Sex:
            return SexShown(a.sex);
        case BirthYear:
            return a.birthYear ? QString::number(*a.birthYear) : QString();
        case Group:
            return QString::fromStdString(a.group);
        default:
            return {};
    }
}

QVariant AthleteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const heads[] = {QT_TR_NOOP("Спортсмен"), QT_TR_NOOP("Пол"),
                                        QT_TR_NOOP("Год рожд."), QT_TR_NOOP("Группа")};
    return section >= 0 && section < ColumnCount ? tr(heads[section]) : QVariant();
}

bool AthleteModel::canFetchMore(const QModelIndex& parent) const
{
    // Table rows have no children, so only the root can grow.
    return !parent.isValid() && static_cast<std::int64_t>(athletes_.size()) < count_;
}

void AthleteModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        readPage();
}

}  // namespace strivola::app
