#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace strivola::widgets {
class Bevel;
}

namespace strivola::app {

// The About box: title, version, picture and where the program comes from.
// OK, Enter, the space bar and the close box close it; Esc does not.
class TAboutPrgFrm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutPrgFrm(QWidget* owner);

    QFrame* Panel1 = nullptr;
    QLabel* LbPrgName = nullptr;
    QLabel* LbPrgName2 = nullptr;
    QLabel* LbVer = nullptr;
    widgets::Bevel* Bevel1 = nullptr;
    QFrame* PanelImage = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QList<QLabel*> contact;  // the five labels of the contact block

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
};

}  // namespace strivola::app
