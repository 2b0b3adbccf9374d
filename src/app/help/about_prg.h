#pragma once

#include <QDialog>

#include <functional>

#include "lang/language.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace strivola::widgets {
class Bevel;
}

namespace strivola::app {

// The About box: title, version, picture and where the program comes from,
// and the language of the program, which the user may change for the next
// start. OK, Enter, the space bar and the close box close it; Esc does not.
class TAboutPrgFrm : public QDialog {
    Q_OBJECT

public:
    // language: the one the program speaks; choose: called with the one the user picks
    // (none: the choice is not kept).
    explicit TAboutPrgFrm(QWidget* owner, lang::Language language = lang::Language::Russian,
                          std::function<void(lang::Language)> choose = {});

    QFrame* Panel1 = nullptr;
    QLabel* LbPrgName = nullptr;
    QLabel* LbPrgName2 = nullptr;
    QLabel* LbVer = nullptr;
    widgets::Bevel* Bevel1 = nullptr;
    QFrame* PanelImage = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QList<QLabel*> contact;  // the five labels of the contact block
    // The language: what it is, and that a change waits for the next start.
    QLabel* LbLanguage = nullptr;
    QComboBox* CbLanguage = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
};

}  // namespace strivola::app
