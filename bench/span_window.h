#pragma once

#include <QPushButton>

#include "forecast/forecast_grid.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "support/dialogs.h"
#include "window_bench_support.h"

namespace strivola::bench {

// The forecast window with its period dialog answered by script: a click
// on the period button confirms the default span of ten years or the
// widest one, 1800 to 65535 by one year.
struct SpanWindow {
    strivola::testing::ScriptedDialogs dialogs;
    QWidget owner;
    strivola::forecast::TPrognFrm* progn;
    strivola::forecast::TYearFrm* years;
    bool wide = false;

    SpanWindow()
        : progn(new strivola::forecast::TPrognFrm(&owner, dialogs, 2026, ",")),
          years(new strivola::forecast::TYearFrm(&owner))
    {
        progn->setYearDialog(years);
        WaitPainted(progn, progn->StringGrid1->viewport());
        dialogs.onModal = [this](QWidget*) {
            years->setPeriod(wide ? strivola::model::ForecastPeriod{1800, 65535, 1}
                                  : strivola::model::ForecastPeriod{2026, 2035, 1});
            return int(QDialog::Accepted);
        };
    }

    void confirm(bool wideSpan)
    {
        wide = wideSpan;
        progn->BitBtnYear->click();
        progn->repaint();
    }

    bool showsWidestSpan() const { return progn->StringGrid1->colCount() == 63737; }
};

}  // namespace strivola::bench
