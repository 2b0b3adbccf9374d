// One journal window in a process of its own, driven line by line from
// standard input, for the tests of two window programs on one journal file.
// Each command answers one line (after "= "), so that the test waits for it:
//
//   choose NAME          the athlete of that name is chosen       -> = ok
//   type ROW COLUMN TEXT the cell is opened and TEXT typed into it, left
//                        open (the user is still typing)          -> = ok
//   enter                Return in the open cell                  -> = ok
//   activate             the window becomes active again          -> = ok
//   delete ROW           "Удалить результат" on that row          -> = ok
//   cell ROW COLUMN      the cell's text                          -> = TEXT
//   row EVENT            the first row of that event, as shown    -> = ROW
//   errors               every message shown, joined by " | "     -> = ...
//
// ROW is a row of the results as shown; COLUMN a ResultModel column.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/window.h"

using strivola::app::JournalWindow;

namespace {

void Settle()
{
    // The window's messages come from a zero timer once a cell's editor closed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: journal_window_driver JOURNAL\n";
        return 2;
    }
    strivola::testing::ScriptedDialogs dialogs;
    strivola::app::JournalWindowLinks links;
    links.dialogs = &dialogs;
    links.location = argv[1];
    links.showInMain = [](const strivola::app::JournalShown&) {};
    JournalWindow w(links);
    if (!strivola::testing::ShowActive(&w)) {
        std::cerr << "the window did not show\n";
        return 1;
    }
    QWidget* editor = nullptr;
    const auto cell = [&](int row, int column) { return w.sortedResults()->index(row, column); };
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string answer = "ok";
        if (command == "choose") {
            std::string name;
            std::getline(in >> std::ws, name);
            for (int row = 0; row < w.athletes()->rowCount(); ++row) {
                const QModelIndex at = w.athletes()->index(row, 0);
                if (at.data().toString().toStdString() == name)
                    w.AthleteList->setCurrentIndex(at);
            }
            if (!w.currentAthlete() || w.currentAthlete()->name != name)
                answer = "no such athlete";
        } else if (command == "type") {
            int row = 0, column = 0;
            std::string text;
            in >> row >> column;
            std::getline(in >> std::ws, text);
            const QString typed = QString::fromStdString(text);
            w.Results->setFocus();
            w.Results->setCurrentIndex(cell(row, column));
            strivola::testing::TypeKeys(w.Results, typed.left(1));
            editor = QApplication::focusWidget();
            if (!editor || editor == w.Results)
                answer = "no editor";
            else
                strivola::testing::TypeKeys(editor, typed.mid(1));
        } else if (command == "enter") {
            if (editor)
                QTest::keyClick(editor, Qt::Key_Return);
            editor = nullptr;
        } else if (command == "activate") {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&w, &activate);
        } else if (command == "delete") {
            int row = 0;
            in >> row;
            w.Results->setCurrentIndex(cell(row, 0));
            dialogs.confirmations = {true};  // "Да" to the question
            QTest::mouseClick(w.DeleteResultButton, Qt::LeftButton);
        } else if (command == "cell") {
            int row = 0, column = 0;
            in >> row >> column;
            Settle();
            answer = cell(row, column).data().toString().toStdString();
        } else if (command == "row") {
            std::string event;
            std::getline(in >> std::ws, event);
            answer = "none";
            for (int row = 0; row + 1 < w.sortedResults()->rowCount(); ++row) {
                if (cell(row, strivola::app::ResultModel::Event).data().toString().toStdString() ==
                    event) {
                    answer = std::to_string(row);
                    break;
                }
            }
        } else if (command == "errors") {
            Settle();
            answer.clear();
            for (const auto& [caption, text] : dialogs.errors)
                answer += (answer.empty() ? "" : " | ") + text.toStdString();
        } else {
            answer = "unknown command";
        }
        Settle();
        std::cout << "= " << answer << std::endl;
    }
    return 0;
}
