#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "widgets/dialogs.h"

namespace strivola::testing {

// Answers every dialog from a script and remembers what was asked.
class ScriptedDialogs : public widgets::Dialogs {
public:
    void errorBox(QWidget*, const QString& caption, const QString& text) override
    {
        errors.emplace_back(caption, text);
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
    int execModal(QWidget* dialog) override
    {
        modals.push_back(dialog);
        return onModal ? onModal(dialog) : 0;
    }

    void openWithDesktop(const QString& path) override { opened.push_back(path); }

    static inline const QString kCancel = QStringLiteral(
        "\x01"
        "cancel");
    std::vector<std::pair<QString, QString>> errors;
    std::vector<std::pair<QString, QString>> inputs;
    std::vector<QString> defaults;
    std::deque<QString> answers;
    std::vector<QWidget*> modals;
    std::vector<QString> opened;
    std::function<int(QWidget*)> onModal;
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
