#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

#include "lang/language.h"
#include "sheet/ports.h"
#include "sheet/sheet.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;

namespace strivola::widgets {
class Bevel;
}

namespace strivola::widgets {
class Dialogs;
class FocusWatcher;
class StringGrid;
class TitledFrame;
}  // namespace strivola::widgets

namespace strivola::forecast {
class TPrognFrm;
class TYearFrm;
}  // namespace strivola::forecast

namespace strivola::app {

class GridAdapter;
class JournalFiles;
struct JournalShown;
class SettingsStore;
class TAboutPrgFrm;
class TableWindow;

struct MainWindowSettings {
    widgets::Dialogs* dialogs = nullptr;  // required
    QString decimalSeparator;             // empty: the locale's
    int currentYear = 0;                  // 0: this year of the local date
    // Null: nothing is remembered between runs.
    SettingsStore* store = nullptr;
    // The athletes' journal's file; empty: the default one.
    std::string journalLocation = {};
    // Null: the real file dialog of the journal window.
    JournalFiles* journalFiles = nullptr;
    // The language the windows speak, which the About box shows.
    lang::Language language = lang::Language::Russian;
};

// The main window: three grids of results, the distance buttons, the
// radio buttons and the menu bar, wired to the sheet.
class TForm1 : public QMainWindow, private sheet::WindowPort {
    Q_OBJECT

public:
    explicit TForm1(MainWindowSettings settings, QWidget* parent = nullptr);
    ~TForm1() override;

    const sheet::Sheet& sheetState() const { return sheet_; }

    // Created at the first activation, owned by this window.
    forecast::TPrognFrm* PrognFrm = nullptr;
    forecast::TYearFrm* YearFrm = nullptr;
    // The About box, while its command runs.
    TAboutPrgFrm* AboutPrgFrm = nullptr;
    // The table window, made at its first opening, owned by this window.
    TableWindow* TableFrm = nullptr;
    // The journal window, from its module at its first opening, owned by
    // this window.
    QWidget* JournalFrm = nullptr;

    // Controls, by their names.
    QAction* MnPrognose = nullptr;
    QAction* MnHelp = nullptr;
    QAction* MnAboutPrg = nullptr;
    QAction* MnTable = nullptr;
    QAction* MnJournal = nullptr;
    QFrame* Panel1 = nullptr;
    widgets::StringGrid* StringGrid1 = nullptr;
    widgets::StringGrid* StringGrid2 = nullptr;
    widgets::StringGrid* StringGrid3 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QPushButton* BitBtnAdd = nullptr;
    QPushButton* BitBtnEdit = nullptr;
    widgets::TitledFrame* GroupBox1 = nullptr;
    widgets::Bevel* Bevel1 = nullptr;
    QRadioButton* RadBtnW = nullptr;
    QRadioButton* RadBtnM = nullptr;
    widgets::Bevel* Bevel2 = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    // Makes Panel1 the window's content: at its fixed size when the window
    // (`whole`, the menu bar included) fits the screen, else scrolled.
    void placePanel(const QSize& whole);
    void FormCreate();
    void FormActivate();
    void startSheet();
    // Lets the window paint on its first exposure, then makes what waited for it.
    bool paintFirstPicture(QObject* window, QEvent* expose);
    void FormClose();
    void MnPrognoseClick();
    void MnHelpClick();
    void MnAboutPrgClick();
    void wireGrid(widgets::StringGrid* grid, sheet::Grid which);
    // "Темп … /км · … /миля · … км/ч" of a time cell; empty for a mark.
    QString paceTip(sheet::Grid grid, int col, int row) const;

    // The table window and printing (main_window_table.cpp).
    void buildTableCommands();
    void MnTableClick();
    void printGrids();
    void wireForecastTables();
    // The journal window (main_window_journal.cpp).
    void buildJournalCommands();

public:
    void MnJournalClick();
    // Shows a result of the journal's as if it had been typed into its row
    // (a distance missing from the rows is added first).
    void showJournalResult(const JournalShown& shown);

private:
    // What is remembered between runs (main_window_settings.cpp).
    void restoreSheet();
    void restoreForecast();
    void rememberSheet();
    QStringList distanceTexts() const;  // the distance rows as typed
    // Writes what changed of the rows and the radio choice; the buttons call
    // it, and so does a row the journal adds.
    std::function<void()> rememberSheetChange_ = [] {};
    void rememberForecast();

    // What the sheet asks of the window.
    sheet::GridPort& GridOf(sheet::Grid grid) override;
    bool MenChecked() const override;
    void SetMenChecked(bool men) override;
    std::string DecimalSeparator() const override;
    void ShowError(const std::string& caption, const std::string& text) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;

    MainWindowSettings settings_;
    sheet::Sheet sheet_;
    std::unique_ptr<GridAdapter> grid1_;
    std::unique_ptr<GridAdapter> grid2_;
    std::unique_ptr<GridAdapter> grid3_;
    widgets::FocusWatcher* focus_ = nullptr;
    bool activated_ = false;
    bool painted_ = false;
    bool closed_ = false;
};

}  // namespace strivola::app
