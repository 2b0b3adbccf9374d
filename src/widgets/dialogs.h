#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPrinter;
class QWidget;

namespace strivola::widgets {

// A kind of file a save dialog lists: its name there and its suffix
// ("csv"); no suffix for any file.
struct FileKind {
    QString name;
    QString suffix;
};

// What a save dialog asks.
struct SaveQuestion {
    QString caption;
    QString suggested;  // the name offered, with or without its folder
    // The list of kinds: the one whose suffix the suggested name has is
    // chosen, else the first.
    std::vector<FileKind> kinds;
    // Where the suffix tells the format, a name typed without one takes
    // the suffix of the kind chosen in the list.
    bool suffixTellsKind = false;
};

// Pages counted from 1, both ends included.
struct PageRange {
    int first = 1;
    int last = 0;
    int count() const { return last - first + 1; }
};

// Draws the pages on the printer; false when the user stopped it.
using PaintPages = std::function<bool(QPrinter&)>;

// How far the pages of a print have come, while they are drawn.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // `done` pages of the whole are drawn; false once the user has asked
    // to stop.
    virtual bool pageDone(int done) = 0;
};

// Every question the program asks the user goes through this, so tests
// answer them without a person and no test ever blocks on a real dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with the error icon, the caption and one OK button.
    virtual void errorBox(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The input box: the edited text on OK, the default on Cancel.
    virtual QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // An input box whose text is masked as it is typed (a password): the
    // text on OK, empty on Cancel.
    virtual QString passwordBox(QWidget* parent, const QString& caption, const QString& prompt) = 0;
    // Runs a modal window of the program's own (forecast, About).
    virtual int execModal(QWidget* dialog) = 0;
    // A question with "Да" and "Нет", "Нет" the default: true for "Да".
    virtual bool confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Hands a file to the desktop's viewer: false when no viewer took it
    // (no program to open it, or none would start).
    virtual bool openWithDesktop(const QString& path) = 0;

    // The file to save into, or empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const SaveQuestion& question) = 0;

    // Which of `pageCount` pages to print, offering the first `suggested`;
    // nothing when the user cancels.
    virtual std::optional<PageRange> pagesToPrint(QWidget* parent, int pageCount,
                                                  int suggested) = 0;
    // Shows the pages `paint` draws on the printer, and prints them if
    // asked; when `paint` returns false the preview closes.
    virtual void printPreview(QWidget* parent, QPrinter& printer, const PaintPages& paint) = 0;
    // Shows how far the drawing of `pages` pages has come, with a way to
    // stop it, until the result is deleted.
    virtual std::unique_ptr<PrintProgress> printProgress(QWidget* parent, int pages) = 0;
};

// The real dialogs.
class QtDialogs : public Dialogs {
public:
    // The preview needs the toolkit's print library, which this layer does
    // not link: the program gives the preview of its print module. Without
    // one, no preview is shown and nothing is printed.
    using ShowPreview =
        std::function<void(QWidget* parent, QPrinter& printer, const PaintPages& paint)>;
    explicit QtDialogs(ShowPreview preview = {}) : preview_(std::move(preview)) {}

    void errorBox(QWidget* parent, const QString& caption, const QString& text) override;
    QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    QString passwordBox(QWidget* parent, const QString& caption, const QString& prompt) override;
    int execModal(QWidget* dialog) override;
    bool confirm(QWidget* parent, const QString& caption, const QString& text) override;
    bool openWithDesktop(const QString& path) override;
    QString saveFileName(QWidget* parent, const SaveQuestion& question) override;
    std::optional<PageRange> pagesToPrint(QWidget* parent, int pageCount, int suggested) override;
    void printPreview(QWidget* parent, QPrinter& printer, const PaintPages& paint) override;
    std::unique_ptr<PrintProgress> printProgress(QWidget* parent, int pages) override;

private:
    ShowPreview preview_;
};

// Lifts a line editor's limit of 32,767 characters, so that a paste reaches
// whoever reads the text whole, however long.
void KeepWholePastes(QLineEdit& edit);

// Hands a file to the desktop's viewer for its type; no command line is
// built from the name. Returns at once, without waiting for the viewer.
bool OpenWithDesktop(const QString& path);

}  // namespace strivola::widgets
