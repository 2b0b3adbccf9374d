#include "forecast/year_frm.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include "forecast/settings.h"
#include "model/notation.h"

namespace strivola::forecast {

UpDown::UpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), position_(min)
{
    setFocusPolicy(Qt::NoFocus);
    buddy_->installEventFilter(this);
}

void UpDown::step(int by)
{
    if (const auto typed = model::StrToInt(buddy_->text().toStdString()))
        position_ = std::clamp<int>(*typed, min_, max_);
    position_ = std::clamp(position_ + by, min_, max_);
    buddy_->setText(QString::number(position_));
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    const int half = height() / 2;
    for (int i = 0; i < 2; ++i) {
        opt.rect = QRect(0, i * half, width(), i == 0 ? half : height() - half);
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
        QStyleOption arrow = opt;
        arrow.rect = opt.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    step(event->position().y() < height() / 2 ? 1 : -1);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TYearFrm::TYearFrm(ForecastSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings)
{
    setWindowTitle("Период");
    setFixedSize(153, 156);
    GroupBox1 = new QGroupBox(" Годы ", this);
    GroupBox1->setGeometry(8, 8, 137, 97);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setGeometry(16, 24, 41, 24);
    LbT = new QLabel("--", GroupBox1);
    LbT->setGeometry(64, 27, 8, 16);
    LbT->setAlignment(Qt::AlignCenter);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setGeometry(80, 24, 41, 24);
    LbInt = new QLabel("Интервал", GroupBox1);
    LbInt->setGeometry(8, 60, 67, 16);
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setGeometry(80, 57, 29, 24);
    UpDown1 = new UpDown(Edit3, 1, 100, GroupBox1);
    UpDown1->setGeometry(108, 57, 15, 24);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setGeometry(40, 120, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn1);
}

void TYearFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
    // Centred on the window that owns it.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    Edit1->setFocus();
}

void TYearFrm::FormActivate()
{
    Edit1->setText(QString::number(settings_.FirstYear));
    Edit2->setText(QString::number(settings_.LastYear));
    Edit3->setText(QString::number(settings_.YearStep));
}

}  // namespace strivola::forecast
