// What the main window remembers between runs: its distance rows and radio
// choice, and the forecast window's period and tab.
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>
#include <optional>

#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "forecast/progn_frm.h"
#include "sheet/limits.h"
#include "widgets/dialogs.h"
#include "widgets/string_grid.h"

namespace strivola::app {

void TForm1::restoreSheet()
{
    SettingsStore* store = settings_.store;
    if (!store)
        return;
    // Before the first recalculation, which then fills the rows' times.
    const std::string sep = DecimalSeparator();
    const QStringList texts = store->distances(QString::fromStdString(sep));
    if (!texts.isEmpty()) {
        sheet_.RunResList->Clear();
        StringGrid3->setRowCount(static_cast<int>(texts.size()) + 1);
        // One change for the view and a screen reader, not one per row.
        StringGrid3->beginUpdate();
        for (int i = 0; i < texts.size(); ++i) {
            const std::string text = texts[i].toStdString();
            StringGrid3->setCell(0, i + 1, texts[i]);
            sheet_.RunResList->Add({text, 0, *sheet::ReadMetres(text, sep)});
        }
        StringGrid3->endUpdate();
    }
    if (const auto men = store->menChecked())
        SetMenChecked(*men);
}

QStringList TForm1::distanceTexts() const
{
    QStringList texts;
    for (int r = 1; r < StringGrid3->rowCount(); ++r)
        texts.push_back(StringGrid3->cell(0, r));
    return texts;
}

void TForm1::rememberSheet()
{
    SettingsStore* store = settings_.store;
    if (!store)
        return;
    store->onWriteFailed = [this](const QString& file) {
        settings_.dialogs->errorBox(this, tr("Настройки"),
                                    tr("Не удалось сохранить настройки в файл «%1». "
                                       "Они действуют до закрытия программы.")
                                        .arg(file));
    };
    // Only what changed is written: a refused Add or Edit changes nothing,
    // and must not bring a second message of its own.
    struct Saved {
        QStringList texts;
        std::optional<bool> men;
    };
    const auto saved = std::make_shared<Saved>();
    const auto save = [this, store, saved] {
        const QStringList texts = distanceTexts();
        if (texts != saved->texts) {
            store->changeDistances(saved->texts, texts, QString::fromStdString(DecimalSeparator()));
            saved->texts = texts;
        }
        if (saved->men != RadBtnM->isChecked()) {
            store->setMenChecked(RadBtnM->isChecked());
            saved->men = RadBtnM->isChecked();
        }
    };
    saved->texts = distanceTexts();
    saved->men = RadBtnM->isChecked();
    rememberSheetChange_ = save;
    // After the sheet's own handlers, which are connected first.
    connect(BitBtnAdd, &QPushButton::clicked, this, save);
    connect(BitBtnEdit, &QPushButton::clicked, this, save);
    for (QRadioButton* r : {RadBtnM, RadBtnW}) {
        connect(r, &QRadioButton::toggled, this, [save](bool on) {
            if (on)
                save();
        });
    }
}

void TForm1::restoreForecast()
{
    SettingsStore* store = settings_.store;
    if (!store)
        return;
    PrognFrm->setPeriod(store->forecastPeriod(PrognFrm->period()));
    PrognFrm->PageControl1->setCurrentIndex(store->forecastTab());
}

void TForm1::rememberForecast()
{
    SettingsStore* store = settings_.store;
    if (!store)
        return;
    connect(PrognFrm, &forecast::TPrognFrm::periodChanged, this,
            [store](const model::ForecastPeriod& period) { store->setForecastPeriod(period); });
    connect(PrognFrm->PageControl1, &QTabWidget::currentChanged, this,
            [store](int tab) { store->setForecastTab(tab); });
}

}  // namespace strivola::app
