// The dialogs of printing in QtDialogs: the question of which pages, the
// preview the program gives, and the progress of the pages.
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

#include "widgets/dialogs.h"

namespace strivola::widgets {

namespace {

QString PrintCaption()
{
    return QCoreApplication::translate("strivola::widgets::QtDialogs", "Печать");
}

// Wraps a QProgressDialog for the code that draws the pages: it reports how many are done and
// learns from the answer whether to go on.
class ProgressBox : public PrintProgress {
public:
    ProgressBox(QWidget* parent, int pages)
        : box_(QCoreApplication::translate("strivola::widgets::QtDialogs",
                                           "Готовятся страницы к печати…"),
               QCoreApplication::translate("strivola::widgets::QtDialogs", "Отмена"), 0, pages,
               parent)
    {
        box_.setWindowTitle(PrintCaption());
        // Nothing else takes input while the pages are drawn.
        box_.setWindowModality(Qt::ApplicationModal);
        // A job that ends within 400 ms shows no box.
        box_.setMinimumDuration(400);
        // Otherwise reaching the last page would reset the box, which also forgets a cancel
        // clicked at that moment.
        box_.setAutoReset(false);
        // Starts the clock by which the box decides when to show itself.
        box_.setValue(0);
    }
    bool pageDone(int done) override
    {
        // A modal box takes its events here, the click on its button too.
        box_.setValue(done);
        return !box_.wasCanceled();
    }

private:
    // A member and also a child of the parent widget: this object has to be destroyed before that
    // parent, which would otherwise delete the member itself.
    QProgressDialog box_;
};

}  // namespace

std::optional<PageRange> QtDialogs::pagesToPrint(QWidget* parent, int pageCount, int suggested)
{
    QDialog dialog(parent);
    dialog.setObjectName("pageRangeQuestion");
    dialog.setWindowTitle(PrintCaption());
    auto* text =
        new QLabel(QCoreApplication::translate(
                       "strivola::widgets::QtDialogs",
                       "Страниц в таблице: %1. Их подготовка к печати займёт время и память.")
                       .arg(pageCount),
                   &dialog);
    text->setWordWrap(true);
    auto* all = new QRadioButton(
        QCoreApplication::translate("strivola::widgets::QtDialogs", "Все страницы"), &dialog);
    all->setObjectName("allPages");
    auto* some = new QRadioButton(
        QCoreApplication::translate("strivola::widgets::QtDialogs", "Страницы с"), &dialog);
    some->setObjectName("somePages");
    auto* from = new QSpinBox(&dialog);
    auto* to = new QSpinBox(&dialog);
    for (QSpinBox* box : {from, to})
        box->setRange(1, pageCount);
    from->setValue(1);
    to->setValue(std::clamp(suggested, 1, pageCount));
    from->setAccessibleName(
        QCoreApplication::translate("strivola::widgets::QtDialogs", "Первая страница"));
    to->setAccessibleName(
        QCoreApplication::translate("strivola::widgets::QtDialogs", "Последняя страница"));
    auto* toLabel =
        new QLabel(QCoreApplication::translate("strivola::widgets::QtDialogs", "по"), &dialog);
    toLabel->setBuddy(to);
    some->setChecked(true);
    const auto follow = [=] {
        from->setEnabled(some->isChecked());
        to->setEnabled(some->isChecked());
    };
    QObject::connect(some, &QRadioButton::toggled, &dialog, follow);
    // The range stays a range: each end pushes the other, but only once the
    // number in it is whole, when the user leaves the field or confirms.
    // Followed keystroke by keystroke, the "3" of a "3750" typed into the
    // last page would pull the first page down to 3 for good.
    for (QSpinBox* box : {from, to})
        box->setKeyboardTracking(false);
    QObject::connect(from, &QSpinBox::valueChanged, &dialog,
                     [to](int v) { to->setValue(std::max(to->value(), v)); });
    QObject::connect(to, &QSpinBox::valueChanged, &dialog,
                     [from](int v) { from->setValue(std::min(from->value(), v)); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("accept");
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("strivola::widgets::QtDialogs", "ОК"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("strivola::widgets::QtDialogs", "Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, from, to] {
        // A confirmation that leaves the focus where it was (Enter, or a
        // button that takes no focus) still reads what was typed.
        for (QSpinBox* box : {from, to}) {
            if (box->hasFocus())
                box->interpretText();
        }
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* range = new QHBoxLayout;
    range->addWidget(some);
    range->addWidget(from);
    range->addWidget(toLabel);
    range->addWidget(to);
    range->addStretch(1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(all);
    layout->addLayout(range);
    layout->addWidget(buttons);
    follow();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (all->isChecked())
        return PageRange{1, pageCount};
    return PageRange{from->value(), to->value()};
}

void QtDialogs::printPreview(QWidget* parent, QPrinter& printer, const PaintPages& paint)
{
    // Without a preview function the call does nothing.
    if (preview_)
        preview_(parent, printer, paint);
}

// The caller owns the box, which disappears when the returned object is destroyed.
std::unique_ptr<PrintProgress> QtDialogs::printProgress(QWidget* parent, int pages)
{
    return std::make_unique<ProgressBox>(parent, pages);
}

}  // namespace strivola::widgets
