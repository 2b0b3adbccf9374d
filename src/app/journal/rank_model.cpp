/*
 * Presents a finished ranking as a read-only table, in the order and with the places it was given.
 * setRanking() replaces all rows in one model reset, and text() is the one place where a field
 * becomes a string. The views reach it through data() and the exported table through plain(), so
 * both show the same wording, dates and decimal separator.
 */
#include "app/journal/rank_model.h"

#include "app/journal/journal_texts.h"

namespace strivola::app {

namespace {

// The order must match the Column enum, as the heads are looked up by column number. The context
// is spelled out because the array lies outside the class, and tr() in RankModel searches under
// that name.
const char* const kHeads[] = {QT_TRANSLATE_NOOP("strivola::app::RankModel", "Место"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Спортсмен"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Пол"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Год рожд."),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Группа"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Уровень (муж.)"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Вид"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Результат"),
                              QT_TRANSLATE_NOOP("strivola::app::RankModel", "Дата")};

}  // namespace

RankModel::RankModel(const QString& decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), separator_(decimalSeparator)
{
}

void RankModel::setRanking(std::vector<journal::RankRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// The row is not checked here: data() tests it against rowCount() and plain() counts within it. An
// unknown birth year gives an empty string.
QString RankModel::text(int row, int column) const
{
    const journal::RankRow& r = rows_[static_cast<std::size_t>(row)];
    switch (column) {
        case Place:
            return QString::number(r.place);
        case Name:
            return QString::fromStdString(r.name);
        case Sex:
            return SexShown(r.sex);
        case BirthYear:
            return r.birthYear ? QString::number(*r.birthYear) : QString();
        case Group:
            return QString::fromStdString(r.group);
        case LevelMen:
            return LevelText(r.levelMen, separator_);
        case Event:
            return EventShown(r.event);
        case Mark:
            return ResultShown(r.event, r.text, separator_);
        case Date:
            return DateShown(r.date);
        default:
            return {};
    }
}

PlainTable RankModel::plain() const
{
    // Row 0 is the heads and row n is ranking row n - 1, so 20 athletes give 21 rows. The function
    // reads the model when it is called, while the row count is fixed now: use the table while the
    // model lives and before the next setRanking().
    return {rowCount() + 1, ColumnCount, [this](int row) {
                QStringList fields;
                for (int c = 0; c < ColumnCount; ++c)
                    fields << (row == 0 ? tr(kHeads[c]) : text(row - 1, c));
                return fields;
            }};
}

int RankModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RankModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RankModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return text(index.row(), index.column());
    return {};
}

QVariant RankModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section >= 0 && section < ColumnCount ? tr(kHeads[section]) : QVariant();
}

}  // namespace strivola::app
