#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "app/journal/journal_module.h"
#include "journal/journal.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace strivola::forecast {
class DatedChartView;
}

namespace strivola::app {

class AthleteModel;
class GroupBox;
class JournalTask;
class ProfileModel;
class ProfilePage;
class RankModel;
class ResultModel;
class ResultSortModel;
class ResultsView;

// The athletes' journal: the athletes, the chosen one's results typed into
// a grid and stored at each change, the profile of the best per event, the
// chart of every level over the dates, and the ranking of a group. A main
// window of its own, as a desktop and a screen reader know a window.
class JournalWindow : public QMainWindow {
    Q_OBJECT

public:
    JournalWindow(JournalWindowLinks links, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // Opens the journal at this file in place of the one shown; a journal
    // that cannot be opened is reported, and the one shown stays.
    // A server's journal asks for its password when libpq has none, once
    // per run: it is kept in memory only, never in the settings.
    bool openJournal(const std::string& location);
    // Closes the journal shown when it cannot be read whole, saying why:
    // the one a window opens with is checked once it is shown, so that a
    // big journal shows at once.
    void checkShownJournal();
    journal::Journal* journal() { return journal_.get(); }
    // The chosen athlete, if any.
    std::optional<journal::Athlete> currentAthlete() const;
    bool selectAthlete(std::int64_t id);
    // Reads the athletes again, keeping the chosen one if it is listed.
    void reloadAthletes();

    void addAthlete();
    // The chosen athlete's name, sex, birth year, group and note.
    void editAthlete();
    void deleteAthlete();
    // Brings the last deleted athlete (with the results) or result back.
    void undoDelete();
    void deleteResult();
    // The result of the results grid's current row to the main window.
    void sendCurrentToMain();
    // The ranking and the import run off the window's thread, on a journal
    // connection of their own, with a line of progress and "Отмена": the
    // window keeps answering meanwhile. One of them at a time.
    void showRanking();
    void copyRanking();
    void saveRanking();
    void printRanking();
    void importCsv();
    // Starts importing the file: false when nothing was started (no
    // journal, or other work running). Its summary, problems or fault come
    // when it ends.
    bool importFile(const QString& path);
    // Whether a ranking or an import is running.
    bool working() const;
    // Stops the running work: a ranking leaves the one shown, an import
    // stores nothing. An import already writing is not stopped.
    void cancelWork();
    void exportCsv();
    void chooseJournal();
    // "Новый журнал…": a file to make the journal in, then that journal.
    void newJournal();
    // "Журнал на сервере…": the server's address, then its journal.
    void chooseServer();
    // Reads the lists again when another user (or program) changed the
    // journal since they were read; the chosen athlete and result stay.
    // Called on each activation of the window.
    void followChanges();
    // The chart of the chosen athlete, from the chart module; null until
    // the chart tab is first shown or when the module cannot be loaded.
    forecast::DatedChartView* chart() const { return chart_; }
    void showChart();

    QPushButton* NewButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* ServerButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* ExportButton = nullptr;
    QLabel* PathLabel = nullptr;
    QLineEdit* NameFilter = nullptr;
    GroupBox* GroupFilter = nullptr;
    QTableView* AthleteList = nullptr;
    QLabel* AthleteNote = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* EditButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QTabWidget* Tabs = nullptr;
    ResultsView* Results = nullptr;
    QPushButton* ToMainButton = nullptr;
    QPushButton* DeleteResultButton = nullptr;
    QTableView* Profile = nullptr;
    // The profile's page: the best per event, the seasons and their trend.
    ProfilePage* ProfileTab = nullptr;
    QWidget* ChartPage = nullptr;
    QLabel* ChartStatus = nullptr;
    QLineEdit* FromEdit = nullptr;
    QLineEdit* ToEdit = nullptr;
    GroupBox* RankGroup = nullptr;
    QComboBox* RankSex = nullptr;
    QPushButton* RankButton = nullptr;
    // What the ranking shown covers (period, group, sex), as its printed title.
    QLabel* RankCaption = nullptr;
    QTableView* RankTable = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QLabel* StatusLabel = nullptr;
    // The line of the running work: what it does, how far, and its cancel.
    QWidget* WorkBar = nullptr;
    QLabel* WorkLabel = nullptr;
    QProgressBar* WorkProgress = nullptr;
    QPushButton* CancelButton = nullptr;
    QAction* UndoAction = nullptr;
    QAction* CopyAction = nullptr;

    AthleteModel* athletes() const { return athletes_; }
    ResultModel* results() const { return results_; }
    ResultSortModel* sortedResults() const { return sorted_; }
    ProfileModel* profile() const { return profile_; }
    RankModel* ranking() const { return rank_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A text being typed is committed first; a refused one keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    bool open(const std::string& location, bool checkWhole);
    void buildLayout();
    QWidget* buildAthletes();
    QWidget* buildResults();
    QWidget* buildRanking();
    void athleteChosen();
    void resultsChanged();
    void refreshGroups();
    QStringList groups();
    void showWritable();
    QWidget* buildWorkBar();
    // False while an import holds the journal: a change would wait for it.
    bool canWrite() const;
    void workRunning(bool running);
    // The end of an import: its summary, its refused rows, or the fault of
    // the journal (failure) or of the file (readFailed).
    void imported(const QString& path, const journal::ImportReport& report, const QString& failure,
                  const QString& readFailed);
    // The options the window's journal was opened with, for a connection
    // of the work's own.
    journal::OpenOptions workOptions(bool readOnly) const;
    // What a ranking covers, for its printed title: the period, the group
    // and the sex.
    QString rankCaption(const journal::RankQuery& query) const;
    // Shows this journal, opened at this location, in place of the one shown.
    void showJournal(std::unique_ptr<journal::Journal> opened, std::string location);
    void fault(const QString& reason);
    void conflict(const QString& message);
    void refused(const QModelIndex& index, const QString& typed, const QString& caption,
                 const QString& message);
    void sendToMain(const QModelIndex& sortedIndex);
    // Commits what is being typed in the results, as leaving the cell does:
    // false while a refused text waits to be shown and typed again, when
    // the user stays on the cell.
    bool leaveResults();
    void watchPresses();
    JournalFiles& files();

    JournalWindowLinks links_;
    std::unique_ptr<JournalFiles> ownFiles_;
    std::unique_ptr<journal::Journal> journal_;
    // The location the journal was opened at, a server's password unmasked.
    std::string location_;
    JournalTask* task_ = nullptr;
    bool importing_ = false;
    AthleteModel* athletes_ = nullptr;
    ResultModel* results_ = nullptr;
    ResultSortModel* sorted_ = nullptr;
    ProfileModel* profile_ = nullptr;
    RankModel* rank_ = nullptr;
    forecast::DatedChartView* chart_ = nullptr;
    bool chartFresh_ = false;
    // What Ctrl+Z brings back, the last deleted first.
    std::vector<std::variant<journal::DeletedAthlete, journal::Result>> deleted_;
    // A refused text of the results, shown and opened again in the next
    // turn of the event loop: until then nothing else may take the user.
    bool refusing_ = false;
    // The journal's change mark when the lists were last read.
    std::int64_t mark_ = 0;
    // The passwords a server asked for in this run, by location.
    std::map<std::string, std::string> passwords_;
};

}  // namespace strivola::app
