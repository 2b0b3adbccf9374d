#include <QApplication>

#include "app/main_window.h"
#include "widgets/dialogs.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    strivola::widgets::QtDialogs dialogs;
    strivola::app::TForm1 Form1({&dialogs, {}});
    Form1.show();
    return app.exec();
}
