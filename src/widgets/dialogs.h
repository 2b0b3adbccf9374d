#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace strivola::widgets {

// Every modal dialog of the program goes through this, so tests answer
// them without a person and no test ever blocks on a real one.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with the error icon, the caption and one OK button.
    virtual void errorBox(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The input box: the edited text on OK, the default on Cancel.
    virtual QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // Runs a modal window of the program's own (forecast, About).
    virtual int execModal(QWidget* dialog) = 0;
    // A question with "Да" and "Нет", "Нет" the default: true for "Да".
    virtual bool confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Hands a file to the desktop's viewer; the outcome is not reported.
    virtual void openWithDesktop(const QString& path) = 0;
};

// The real dialogs.
class QtDialogs : public Dialogs {
public:
    void errorBox(QWidget* parent, const QString& caption, const QString& text) override;
    QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    int execModal(QWidget* dialog) override;
    bool confirm(QWidget* parent, const QString& caption, const QString& text) override;
    void openWithDesktop(const QString& path) override;
};

// Lifts a line editor's limit of 32,767 characters, so that a paste reaches
// whoever reads the text whole, however long.
void KeepWholePastes(QLineEdit& edit);

// Hands a file to the desktop's viewer for its type; no command line is
// built from the name. Returns at once, without waiting for the viewer.
bool OpenWithDesktop(const QString& path);

}  // namespace strivola::widgets
