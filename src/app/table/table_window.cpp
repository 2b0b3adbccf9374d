/*
 * Turns the fields of the window into a question and a range, builds a table from them and hands
 * it to the grid. The table last built is kept in table_, and saving and printing read that, not
 * the fields, so an edit counts for them only after the next successful build. Edits are reported
 * through inputsChanged, while filling_ mutes the reports when the code itself changes the fields.
 */
#include "app/table/table_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/table/plain_table.h"
#include "app/table/qt_text.h"
#include "app/table/table_commands.h"
#include "app/table/table_grid.h"
#include "model/events.h"
#include "sheet/limits.h"
#include "sheet/messages.h"
#include "widgets/dialogs.h"
#include "widgets/window_keys.h"

namespace strivola::app {

namespace {

// A function and not a constant, so the text is looked up at each call, in the same translation
// context as the class's own tr().
QString Title()
{
    return QCoreApplication::translate("strivola::app::TableWindow",
                                       "Таблица равноценных результатов");
}

}  // namespace

// The fields are filled before any signal is connected, so opening the window reports no change.
// links.sheet must already be callable, since the constructor ends with a build.
TableWindow::TableWindow(TableWindowLinks links, const TableInputs& inputs, QWidget* parent)
    : QWidget(parent, Qt::Window), links_(std::move(links))
{
    setWindowTitle(Title());
    // The main window's font, as the other windows have it: a window does
    // not take its parent's font unless told to.
    setAttribute(Qt::WA_WindowPropagation);
    resize(900, 560);

    WhoseBox = new QComboBox(this);
    // The order must match TableInputs::Whose (0, 1, 2), because the box's index is cast to and
    // from that enum.
    WhoseBox->addItems({tr("Мужчины"), tr("Женщины"), tr("Дистанция")});
    EventBox = new QComboBox(this);
    MetresEdit = new QLineEdit(this);
    FromEdit = new QLineEdit(this);
    ToEdit = new QLineEdit(this);
    StepEdit = new QLineEdit(this);
    BuildButton = new QPushButton(tr("Построить"), this);
    SaveButton = new QPushButton(tr("Сохранить…"), this);
    PrintButton = new QPushButton(tr("Печать…"), this);
    for (QPushButton* b : {BuildButton, SaveButton, PrintButton})
        b->setAutoDefault(false);
    Grid = new TableGrid(this);
    Grid->setAccessibleName(Title());

    auto* fields = new QGridLayout;
    eventLabel_ = new QLabel(tr("Вид"), this);
    metresLabel_ = new QLabel(tr("Дистанция (м)"), this);
    // Puts the label in row 0 and its field below it in row 1, tied as buddies so that the label's
    // shortcut would reach the field.
    const auto add = [&](int col, QLabel* label, QWidget* field) {
        label->setBuddy(field);
        fields->addWidget(label, 0, col);
        fields->addWidget(field, 1, col);
    };
    add(0, new QLabel(tr("Чей вид"), this), WhoseBox);
    add(1, eventLabel_, EventBox);
    add(2, metresLabel_, MetresEdit);
    add(3, new QLabel(tr("От"), this), FromEdit);
    add(4, new QLabel(tr("До"), this), ToEdit);
    add(5, new QLabel(tr("Шаг"), this), StepEdit);
    fields->addWidget(BuildButton, 1, 6);
    fields->addWidget(SaveButton, 1, 7);
    fields->addWidget(PrintButton, 1, 8);
    // Column 9 is empty and takes the spare width, which keeps the fields and buttons together on
    // the left.
    fields->setColumnStretch(9, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Grid, 1);

    setInputs(inputs);
    // fillEvents mutes the event box while it refills it, so a new choice here is reported once,
    // after the event list matches it.
    connect(WhoseBox, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_)
            return;
        fillEvents();
        showWhose();
        changed();
    });
    connect(EventBox, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    for (QLineEdit* e : {MetresEdit, FromEdit, ToEdit, StepEdit}) {
        connect(e, &QLineEdit::textChanged, this, [this] { changed(); });
        connect(e, &QLineEdit::returnPressed, this, [this] { build(); });
    }
    connect(BuildButton, &QPushButton::clicked, this, [this] { build(); });
    connect(SaveButton, &QPushButton::clicked, this, &TableWindow::save);
    connect(PrintButton, &QPushButton::clicked, this, &TableWindow::print);
    widgets::WindowKeys keys;
    keys.help = links_.help;
    keys.save = [this] { SaveButton->click(); };
    keys.print = [this] { PrintButton->click(); };
    keys.escapeCloses = true;
    widgets::InstallWindowKeys(*this, keys);
    // Ctrl+C copies the table from anywhere in the window, not only from
    // the grid; a field keeps the key for the text selected in it.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, Grid, &TableGrid::copyToClipboard);
    for (QLineEdit* e : {MetresEdit, FromEdit, ToEdit, StepEdit})
        e->installEventFilter(this);
    // Remembered fields that no longer make a valid table leave the grid empty, without a message.
    build(true);
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A field takes Ctrl+C before any shortcut of the window sees it.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // With nothing selected the field has nothing to copy, so the table is copied and the key
        // stops here. With a selection the key goes on to the field.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->hasSelectedText()) {
            Grid->copyToClipboard();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TableInputs TableWindow::inputs() const
{
    TableInputs in;
    in.whose = static_cast<TableInputs::Whose>(WhoseBox->currentIndex());
    // Events count from 1 and the box from 0: the first entry, index 0, is event 1.
    in.event = EventBox->currentIndex() + 1;
    in.metres = MetresEdit->text();
    in.from = FromEdit->text();
    in.to = ToEdit->text();
    in.step = StepEdit->text();
    return in;
}

// Whose event comes first, because the event list depends on it. The box's own handler returns
// early while filling_ is set, so fillEvents and showWhose are called directly. The table is not
// rebuilt.
void TableWindow::setInputs(const TableInputs& in)
{
    filling_ = true;
    WhoseBox->setCurrentIndex(static_cast<int>(in.whose));
    fillEvents();
    // An event number beyond the list falls back to the last one: with 20 entries, 25 becomes
    // index 19.
    EventBox->setCurrentIndex(std::clamp(in.event, 1, EventBox->count()) - 1);
    MetresEdit->setText(in.metres);
    FromEdit->setText(in.from);
    ToEdit->setText(in.to);
    StepEdit->setText(in.step);
    filling_ = false;
    showWhose();
}

void TableWindow::fillEvents()
{
    // The earlier value is put back at the end, so a call from within setInputs does not end the
    // muting before the remaining fields are set.
    const bool wasFilling = filling_;
    filling_ = true;
    // Read before clear(), which drops the current index.
    const int kept = EventBox->currentIndex();
    EventBox->clear();
    if (WhoseBox->currentIndex() == static_cast<int>(TableInputs::Whose::Women)) {
        for (int i = 1; i <= model::kWomenEvents; ++i)
            EventBox->addItem(Text(model::WomenEventName(i)));
    } else {
        // The choice of a distance also gets the men's names, though the box is then disabled.
        for (int i = 1; i <= model::kMenEvents; ++i)
            EventBox->addItem(Text(model::MenEventName(i)));
    }
    // Keeps the same position across the two lists, or the last entry if the new list is shorter.
    // A box that had no choice gives -1, which becomes 0.
    EventBox->setCurrentIndex(std::clamp(kept, 0, EventBox->count() - 1));
    filling_ = wasFilling;
}

// Disabled fields keep their contents, so inputs() still returns them and they are there when the
// user switches back.
void TableWindow::showWhose()
{
    const bool distance =
        WhoseBox->currentIndex() == static_cast<int>(TableInputs::Whose::Distance);
    EventBox->setEnabled(!distance);
    eventLabel_->setEnabled(!distance);
    MetresEdit->setEnabled(distance);
    metresLabel_->setEnabled(distance);
}

void TableWindow::changed()
{
    if (!filling_ && links_.inputsChanged)
        links_.inputsChanged(inputs());
}

// Each refusal returns before table_ is assigned, which is what keeps the old table in place.
bool TableWindow::build(bool quiet)
{
    const TableInputs in = inputs();
    // Asked for afresh at each build, so the decimal separator and distance rows are those the
    // main window has now.
    sheet::Question q = links_.sheet();
    switch (in.whose) {
        case TableInputs::Whose::Men:
        case TableInputs::Whose::Women:
            q.grid = in.whose == TableInputs::Whose::Men ? sheet::Grid::Men : sheet::Grid::Women;
            q.row = in.event;
            break;
        case TableInputs::Whose::Distance: {
            const std::string typed = in.metres.toStdString();
            const auto metres = sheet::ReadMetres(typed, q.decimalSeparator);
            if (!metres) {
                if (!quiet) {
                    formatError();
                    MetresEdit->setFocus();
                }
                return false;
            }
            // Takes the typed text along with the number read from it.
            sheet::AskDistance(q, *metres, typed);
            break;
        }
    }
    // Gives either a refusal or a range. The question is read here and in refuse(), so it may be
    // moved into the table only after both.
    const auto range =
        sheet::ReadRange(q, {in.from.toStdString(), in.to.toStdString(), in.step.toStdString()});
    if (const auto* refused = std::get_if<sheet::RangeRefusal>(&range)) {
        if (!quiet)
            refuse(*refused, q);
        return false;
    }
    // The window and the grid share one constant table, and an earlier one is freed once neither
    // holds it.
    table_ = std::make_shared<const sheet::EquivalenceTable>(std::move(q),
                                                             std::get<sheet::ResultRange>(range));
    Grid->setTable(table_);
    return true;
}

void TableWindow::refuse(const sheet::RangeRefusal& refusal, const sheet::Question& q)
{
    using Kind = sheet::RangeRefusal::Kind;
    switch (refusal.kind) {
        case Kind::BadFormat:
            formatError();
            break;
        case Kind::TooLarge:
            links_.dialogs->errorBox(this, Title(),
                                     Text(sheet::Message(sheet::kTooLargeForTableText)));
            break;
        // The three step refusals share a branch because StepRefusalText picks the wording from
        // the kind.
        case Kind::StepNotPositive:
        case Kind::StepNegative:
        case Kind::StepTooFine:
            links_.dialogs->errorBox(this, Title(), Text(sheet::StepRefusalText(refusal.kind, q)));
            break;
        case Kind::TooManyRows:
            links_.dialogs->errorBox(
                this, Title(),
                tr("В таблице не больше %1 строк: увеличьте шаг или сузьте диапазон")
                    .arg(sheet::kMaxTableRows));
            break;
    }
    // Whatever is neither From nor To counts as the step. The focus is set after the message has
    // been asked for.
    QLineEdit* field = refusal.field == sheet::RangeField::From ? FromEdit
                       : refusal.field == sheet::RangeField::To ? ToEdit
                                                                : StepEdit;
    field->setFocus();
}

void TableWindow::formatError()
{
    // The sheet's words, but the table window's message: over the main
    // window, its closing would hand the keys to the main window's grid.
    links_.dialogs->errorBox(this, Text(sheet::Message(sheet::kInputCaption)),
                             Text(sheet::Message(sheet::kBadFormatText)));
}

void TableWindow::save()
{
    // Does nothing until a build has succeeded. The rows are read from *table_ while the file is
    // made, so table_ must hold the table until the call returns.
    if (table_)
        SaveTableAsCsv(this, *links_.dialogs, PlainTableOf(*table_));
}

void TableWindow::print()
{
    // One section, with the window's title serving both as the document's name and as the
    // section's own.
    if (table_)
        PrintTables(this, *links_.dialogs, Title(), {{Title(), PlainTableOf(*table_)}});
}

}  // namespace strivola::app
