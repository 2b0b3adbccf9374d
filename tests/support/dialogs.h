#pragma once

#include <QApplication>
#include <QPageLayout>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "widgets/dialogs.h"

namespace strivola::testing {

// Answers every dialog from a script and remembers what was asked: the
// messages, the input boxes, the save dialog, the question of which pages
// and the progress of the pages, stopping it where told. A preview draws
// nothing unless a test prints it (support/print_into_pdf.h).
class ScriptedDialogs : public widgets::Dialogs {
public:
    void errorBox(QWidget* parent, const QString& caption, const QString& text) override
    {
        errors.emplace_back(caption, text);
        errorParents.push_back(parent);
    }
    QString inputBox(QWidget*, const QString& caption, const QString& prompt,
                     const QString& defaultText) override
    {
        inputs.emplace_back(caption, prompt);
        defaults.push_back(defaultText);
        if (answers.empty())
            return defaultText;  // Cancel
        const QString a = answers.front();
        answers.pop_front();
        return a == kCancel ? defaultText : a;
    }
    // A password from `passwords`, Cancel (empty) once they run out.
    QString passwordBox(QWidget*, const QString& caption, const QString& prompt) override
    {
        passwordsAsked.emplace_back(caption, prompt);
        if (passwords.empty())
            return {};
        const QString p = passwords.front();
        passwords.pop_front();
        return p;
    }
    int execModal(QWidget* dialog) override
    {
        modals.push_back(dialog);
        return onModal ? onModal(dialog) : 0;
    }

    // "Да" or "Нет" from `confirmations`, "Нет" once they run out.
    bool confirm(QWidget*, const QString& caption, const QString& text) override
    {
        questions.emplace_back(caption, text);
        if (confirmations.empty())
            return false;
        const bool yes = confirmations.front();
        confirmations.pop_front();
        return yes;
    }

    bool openWithDesktop(const QString& path) override
    {
        opened.push_back(path);
        return desktopOpens;
    }

    QString saveFileName(QWidget*, const widgets::SaveQuestion& question) override
    {
        saves.push_back(question);
        return saveAnswer;
    }
    std::optional<widgets::PageRange> pagesToPrint(QWidget*, int pageCount, int suggested) override
    {
        asked.push_back({pageCount, suggested});
        return pagesAnswer;
    }
    void printPreview(QWidget*, QPrinter& printer, const widgets::PaintPages& paint) override
    {
        ++previews;
        if (printPreviewInto)
            previewKept = printPreviewInto(printer, paint);
    }
    std::unique_ptr<widgets::PrintProgress> printProgress(QWidget*, int pages) override
    {
        progressTotals.push_back(pages);
        progressDone.emplace_back();
        return std::make_unique<Progress>(*this);
    }

    static inline const QString kCancel = QStringLiteral(
        "\x01"
        "cancel");
    std::vector<std::pair<QString, QString>> errors;
    std::vector<QWidget*> errorParents;  // the window each message was shown over
    std::vector<std::pair<QString, QString>> inputs;
    std::vector<QString> defaults;
    std::deque<QString> answers;
    std::vector<std::pair<QString, QString>> passwordsAsked;
    std::deque<QString> passwords;
    std::vector<QWidget*> modals;
    std::vector<QString> opened;
    bool desktopOpens = true;  // whether the desktop takes the files handed to it
    std::vector<std::pair<QString, QString>> questions;
    std::deque<bool> confirmations;
    std::function<int(QWidget*)> onModal;

    QString saveAnswer;  // empty: Cancel
    std::vector<widgets::SaveQuestion> saves;
    // What the question of pages answers (nothing: Cancel), and what it was
    // asked: the page count and the suggested last page.
    std::optional<widgets::PageRange> pagesAnswer;
    std::vector<std::pair<int, int>> asked;
    int previews = 0;
    // Draws a preview's pages somewhere; whether the drawing ran to its end.
    std::function<bool(QPrinter&, const widgets::PaintPages&)> printPreviewInto;
    bool previewKept = false;  // the last paint ran to its end
    // What PrintPreviewsIntoPdf notes of the last preview.
    QString pdfPath;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Per progress shown: its total, and every count it was told.
    std::vector<int> progressTotals;
    std::vector<std::vector<int>> progressDone;
    int stopAfter = 0;  // the page count at which the user stops; 0: never

private:
    class Progress : public widgets::PrintProgress {
    public:
        explicit Progress(ScriptedDialogs& owner) : owner_(owner) {}
        bool pageDone(int done) override
        {
            owner_.progressDone.back().push_back(done);
            return owner_.stopAfter == 0 || done < owner_.stopAfter;
        }

    private:
        ScriptedDialogs& owner_;
    };
};

// The script, but real message boxes: for the tests of where the keys go
// once a message has closed, and of the keys pressed in one.
class RealMessageDialogs : public ScriptedDialogs {
public:
    void errorBox(QWidget* parent, const QString& caption, const QString& text) override
    {
        ScriptedDialogs::errorBox(parent, caption, text);
        widgets::QtDialogs().errorBox(parent, caption, text);
    }
};

// Fails the running test when a real modal dialog opens, and closes it, so
// a mistake shows as a failure instead of a hung run.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++caught;
                qWarning("an unexpected modal dialog opened: %s", qPrintable(modal->windowTitle()));
                modal->close();
            }
        });
        timer_.start();
    }
    int caught = 0;

private:
    QTimer timer_;
};

}  // namespace strivola::testing
