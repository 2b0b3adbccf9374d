// Renders the windows offscreen into the PNGs of the documentation, or checks
// that the committed ones still show what the windows draw:
//   strivola-screenshot DIRECTORY           writes the pictures into DIRECTORY
//   strivola-screenshot --check DIRECTORY   compares them with DIRECTORY's, pixel by pixel
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <utility>
#include <vector>

#include "app/help/about_prg.h"
#include "app/journal/journal_files.h"
#include "app/main/main_window.h"
#include "app/table/table_window.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "lang/translation.h"
#include "widgets/dialogs.h"

namespace {

using Pictures = std::vector<std::pair<QString, QImage>>;

// The pictures must not change with the date they are drawn on.
constexpr int kPictureYear = 2026;
// Nor with the prefix of this build: they show the program as the package installs it.
const QString kPackageDocDir = "/usr/share/doc/strivola";

// The same pixels, whatever the PNG encoder made of them.
bool SamePixels(const QImage& drawn, const QImage& committed)
{
    return !committed.isNull() && drawn.size() == committed.size() &&
           drawn.convertToFormat(QImage::Format_ARGB32) ==
               committed.convertToFormat(QImage::Format_ARGB32);
}

int Write(const QDir& out, const Pictures& pictures)
{
    int status = 0;
    for (const auto& [name, image] : pictures) {
        if (!image.save(out.filePath(name))) {
            std::fprintf(stderr, "strivola-screenshot: cannot write %s\n",
                         qPrintable(out.filePath(name)));
            status = 1;
        }
    }
    return status;
}

int Check(const QDir& committed, const Pictures& pictures)
{
    int stale = 0;
    for (const auto& [name, image] : pictures) {
        if (!SamePixels(image, QImage(committed.filePath(name)))) {
            std::fprintf(stderr, "strivola-screenshot: %s differs from what the program draws\n",
                         qPrintable(committed.filePath(name)));
            ++stale;
        }
    }
    if (stale > 0)
        std::fprintf(stderr, "strivola-screenshot: %d stale picture(s); run make screenshot\n",
                     stale);
    return stale > 0 ? 1 : 0;
}

// The journal window's picture: a journal of a small group, made in a home
// folder of the picture's own so that the window names its file as a user's,
// read in through the import button, with one athlete's profile shown. The
// group has names in the picture's language.
class JournalPicture : public strivola::app::JournalFiles {
public:
    explicit JournalPicture(bool english)
    {
        home_ = QDir::temp().filePath("strivola-screenshot-home");
        QDir(home_).removeRecursively();
        QDir().mkpath(home_ + "/.local/share/strivola");
        qputenv("HOME", home_.toLocal8Bit());
        csv_ = home_ + "/group.csv";
        QByteArray csv =
            "athlete,sex,birth_year,group,date,event,result,athlete_note\n"
            "Анна Смирнова,women,2004,Спринт,2024-05-25,w1,\"12,08\",после травмы\n"
            "Анна Смирнова,women,2004,Спринт,2024-06-15,w2,\"24,62\",\n"
            "Анна Смирнова,women,2004,Спринт,2024-07-20,w12,\"6,02\",\n"
            "Анна Смирнова,women,2004,Спринт,2024-08-31,w3,\"57,10\",\n"
            "Анна Смирнова,women,2004,Спринт,2025-05-17,w1,\"11,92\",\n"
            "Анна Смирнова,women,2004,Спринт,2025-06-07,w2,\"24,31\",\n"
            "Анна Смирнова,women,2004,Спринт,2025-06-28,w3,\"55,40\",\n"
            "Анна Смирнова,women,2004,Спринт,2025-07-12,w1,\"11,84\",\n"
            "Анна Смирнова,women,2004,Спринт,2025-08-02,w12,\"6,21\",\n"
            "Анна Смирнова,women,2004,Спринт,2025-08-23,1500,\"4.38,50\",\n"
            "Иван Петров,men,2001,Спринт,2025-05-17,m1,\"10,64\",\n"
            "Иван Петров,men,2001,Спринт,2025-06-07,m2,\"21,40\",\n"
            "Олег Соколов,men,1998,Выносливость,2025-06-14,m5,\"3.52,10\",\n"
            "Олег Соколов,men,1998,Выносливость,2025-09-21,m9,\"2:21.30\",\n";
        if (english) {
            for (const auto& [russian, latin] :
                 {std::pair{"Анна Смирнова", "Anna Smirnova"},
                  std::pair{"Иван Петров", "Ivan Petrov"},
                  std::pair{"Олег Соколов", "Oleg Sokolov"}, std::pair{"Спринт", "Sprint"},
                  std::pair{"Выносливость", "Endurance"},
                  std::pair{"после травмы", "after an injury"}})
                csv.replace(russian, latin);
        }
        QFile f(csv_);
        if (f.open(QIODevice::WriteOnly))
            f.write(csv);
    }
    ~JournalPicture() override { QDir(home_).removeRecursively(); }
    std::string location() const
    {
        return (home_ + "/.local/share/strivola/journal.sqlite").toStdString();
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return csv_; }

    // The athlete dialog of the first athlete, opened by its button and
    // taken while it waits for the user.
    static QImage TakeAthlete(QWidget* journal)
    {
        QImage taken;
        auto* button = journal->findChild<QPushButton*>("EditButton");
        if (!button)
            return taken;
        QTimer::singleShot(200, [&taken] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                taken = dialog->grab().toImage();
                dialog->close();
            }
        });
        button->click();
        return taken;
    }

    // Imports the group into the open window and shows the first athlete's profile.
    static QImage Take(QWidget* journal)
    {
        // Found by their names, which are the same in every language.
        if (auto* button = journal->findChild<QPushButton*>("ImportButton"))
            button->click();
        // The import ends off the window's thread, and its line goes with it.
        if (auto* work = journal->findChild<QWidget*>("WorkBar")) {
            QElapsedTimer waited;
            waited.start();
            while (work->isVisible() && waited.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        if (auto* table = journal->findChild<QTableView*>("AthleteList"))
            table->setCurrentIndex(table->model()->index(0, 0));
        if (auto* tabs = journal->findChild<QTabWidget*>("Tabs"))
            tabs->setCurrentIndex(1);
        return journal->grab().toImage();
    }

private:
    QString home_;
    QString csv_;
};

QString Named(const QString& name, const QString& suffix)
{
    return name + suffix + ".png";
}

// Draws every window of the documentation in the language in force.
void Draw(QApplication& app, const QString& suffix, Pictures& pictures)
{
    strivola::widgets::QtDialogs dialogs;
    strivola::app::MainWindowSettings settings{&dialogs, ","};
    settings.currentYear = kPictureYear;
    JournalPicture journal(suffix == ".en");
    settings.journalLocation = journal.location();
    settings.journalFiles = &journal;
    strivola::app::TForm1 window(settings);
    window.show();
    window.activateWindow();
    QTimer::singleShot(300, [&] {
        pictures.emplace_back(Named("main-window", suffix), window.grab().toImage());
        auto* forecast = window.PrognFrm;
        forecast->show();
        QTimer::singleShot(200, [&, forecast] {
            pictures.emplace_back(Named("forecast-men", suffix), forecast->grab().toImage());
            pictures.emplace_back(Named("forecast-chart", suffix), forecast->chartPicture());
            forecast->PageControl1->setCurrentIndex(1);
            QTimer::singleShot(200, [&, forecast] {
                pictures.emplace_back(Named("forecast-women", suffix), forecast->grab().toImage());
                forecast->hide();
                window.YearFrm->show();
                QTimer::singleShot(200, [&] {
                    pictures.emplace_back(Named("period-dialog", suffix),
                                          window.YearFrm->grab().toImage());
                    window.YearFrm->hide();
                    // The table window opens with its default fields, built.
                    window.MnTable->trigger();
                    QTimer::singleShot(200, [&] {
                        pictures.emplace_back(Named("table-window", suffix),
                                              window.TableFrm->grab().toImage());
                        window.TableFrm->hide();
                        window.MnJournal->trigger();
                        pictures.emplace_back(Named("journal-window", suffix),
                                              JournalPicture::Take(window.JournalFrm));
                        pictures.emplace_back(Named("athlete-dialog", suffix),
                                              JournalPicture::TakeAthlete(window.JournalFrm));
                        window.JournalFrm->hide();
                        strivola::app::TAboutPrgFrm about(&window);
                        QLabel* docs = about.contact.back();
                        docs->setText(QCoreApplication::translate("strivola::app::TAboutPrgFrm",
                                                                  "Документация: %1")
                                          .arg(kPackageDocDir));
                        docs->setToolTip(docs->text());
                        about.show();
                        pictures.emplace_back(Named("about", suffix), about.grab().toImage());
                        app.quit();
                    });
                });
            });
        });
    });
    app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool check = args.size() == 3 && args[1] == "--check";
    if (args.size() != 2 + (check ? 1 : 0) || (!check && args[1].startsWith('-'))) {
        std::fprintf(stderr, "usage: strivola-screenshot [--check] DIRECTORY\n");
        return 2;
    }
    const QDir dir(args.back());

    Pictures pictures;
    // Each language draws every window anew, the Russian ones under their names of old
    // and the English ones with ".en" before ".png".
    for (const auto language :
         {strivola::lang::Language::Russian, strivola::lang::Language::English}) {
        strivola::lang::Translation translation(language);
        translation.installInto(app);
        Draw(app, language == strivola::lang::Language::English ? ".en" : "", pictures);
    }
    return check ? Check(dir, pictures) : Write(dir, pictures);
}
