#include "app/help/about_prg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/fonts.h"
#include "app/help/help_install.h"
#include "widgets/bevel.h"
#include "widgets/palette.h"
#include "widgets/pictures.h"

namespace strivola::app {

namespace {

using widgets::colours::kNavy;
using widgets::colours::kSkyBlue;

QLabel* Label(const QString& text, QRect place, QWidget* parent,
              const QColor& ink = widgets::colours::kInk)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    // The label's palette is read-only, so a copy is changed and set back.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ink);
    label->setPalette(pal);
    return label;
}

}  // namespace

TAboutPrgFrm::TAboutPrgFrm(QWidget* owner, lang::Language language,
                           std::function<void(lang::Language)> choose)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(tr(" О программе"));
    // The blank before the words is the caption's look; a screen reader reads
    // the words.
    setAccessibleName(windowTitle().trimmed());
    setFixedSize(436, 262);
    setFont(WindowFont());

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, 436, 89);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    QPalette sky = Panel1->palette();
    sky.setColor(QPalette::Window, kSkyBlue);
    Panel1->setPalette(sky);

    LbPrgName = Label("Strivola", {8, 8, 417, 33}, Panel1, kNavy);
    LbPrgName->setFont(TitleFont(27, true));
    LbPrgName2 = Label(tr("Равноценные результаты"), {8, 44, 417, 33}, Panel1, kNavy);
    LbPrgName2->setFont(TitleFont(30, true));
    for (QLabel* l : {LbPrgName, LbPrgName2})
        l->setAlignment(Qt::AlignCenter);

    Bevel1 = new widgets::Bevel(widgets::Bevel::Shape::Box, widgets::Bevel::Style::Lowered, this);
    Bevel1->setGeometry(3, 96, 430, 161);

    PanelImage = new QFrame(this);
    PanelImage->setGeometry(8, 100, 68, 52);
    PanelImage->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelImage->setLineWidth(1);
    Image1 = new QLabel(PanelImage);
    Image1->setGeometry(2, 2, 64, 48);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(widgets::Picture(":/pictures/about.png"));

    LbVer = Label(tr("Версия: 1.0.  2006 г."), {157, 120, 123, 16}, this);
    LbVer->setAlignment(Qt::AlignCenter);
    // A wider face than the one the box was drawn for must not cut the
    // version: the label widens about its own centre.
    const int needed = LbVer->fontMetrics().horizontalAdvance(LbVer->text()) + 4;
    if (needed > LbVer->width())
        LbVer->setGeometry(QRect(0, 0, needed, 16).translated(157 + 123 / 2 - needed / 2, 120));

    contact = {
        Label(tr("Проект"), {12, 176, 64, 16}, this),
        Label("–", {78, 175, 20, 16}, this),
        Label("Strivola", {100, 176, 320, 16}, this, kNavy),
        Label(tr("Свободная программа, лицензия MIT"), {12, 206, 320, 16}, this, kNavy),
        Label(tr("Документация: %1").arg(DocumentationDir()), {12, 228, 328, 16}, this, kNavy),
    };
    // A long install prefix must not run under the button: the middle of the
    // folder gives way, and the whole of it stays in the tooltip.
    QLabel* docs = contact[4];
    docs->setToolTip(docs->text());
    docs->setText(docs->fontMetrics().elidedText(docs->text(), Qt::ElideMiddle, docs->width()));

    // Each language under its own name. The windows are built in one language, so a
    // change takes effect when the program starts again, as the label says.
    LbLanguage = Label(tr("Язык (после перезапуска):"), {100, 151, 238, 16}, this);
    LbLanguage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CbLanguage = new QComboBox(this);
    CbLanguage->setGeometry(344, 148, 81, 22);
    CbLanguage->addItem(QStringLiteral("Русский"), lang::CodeOf(lang::Language::Russian));
    CbLanguage->addItem(QStringLiteral("English"), lang::CodeOf(lang::Language::English));
    CbLanguage->setCurrentIndex(language == lang::Language::English ? 1 : 0);
    LbLanguage->setBuddy(CbLanguage);
    connect(CbLanguage, &QComboBox::activated, this, [this, choose](int index) {
        if (const auto chosen = lang::LanguageNamed(CbLanguage->itemData(index).toString());
            chosen && choose)
            choose(*chosen);
    });

    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(344, 208, 81, 33);
    Button1->setDefault(false);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TAboutPrgFrm::Button1Click);
    // The button alone takes the focus.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w != Button1)
            w->setFocusPolicy(Qt::NoFocus);
    }
}

void TAboutPrgFrm::Button1Click()
{
    accept();
}

void TAboutPrgFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Half the dialog's size is taken off the owner's centre: for 436 by 262, a centre of (600,
    // 400) gives (383, 270). Without an owner the position is left alone.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    Button1->setFocus();
}

void TAboutPrgFrm::keyPressEvent(QKeyEvent* event)
{
    // Escape returns before the base class sees it, since QDialog would reject and close the box.
    // Enter clicks only when the button has the focus; other keys go on to QDialog.
    switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();  // neither a default nor a cancel button: Esc leaves the box open
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focusWidget() == Button1) {
                Button1->click();
                return;
            }
            break;
        default:
            break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace strivola::app
