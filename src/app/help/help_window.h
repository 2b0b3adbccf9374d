#pragma once

#include <QMainWindow>

class QLabel;
class QTextBrowser;
class QUrl;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::app {

// The user guide, read inside the program: a window beside the main window,
// not modal, and a main window itself so that a screen reader takes it for a
// window of the program. Links within the guide move in it; a link to one
// of the other documentation files (the licence, the README) opens that file
// of the installed documentation with the desktop. Esc and the close box
// close it, and it is deleted when it closes.
class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    static QString title() { return tr("Руководство Strivola"); }

    HelpWindow(QWidget* owner, widgets::Dialogs& dialogs);

    // Shows the Markdown guide at `path` (a resource path ":/..." or a
    // file); false, leaving the window empty, when it cannot be read.
    bool load(const QString& path);

    QTextBrowser* browser() const { return browser_; }

    // The status line under the guide; empty hides it.
    void setStatus(const QString& text);
    QString status() const;
    // What the status line says of a file the desktop did not open, and
    // whether the guide is shown in its place.
    static QString notOpenedText(const QString& fileName, bool guideInstead);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow(const QUrl& link);
    void prepareLoaded(const QUrl& source);

    widgets::Dialogs& dialogs_;
    QTextBrowser* browser_ = nullptr;
    QLabel* status_ = nullptr;
    bool placed_ = false;
};

}  // namespace strivola::app
