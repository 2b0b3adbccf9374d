#pragma once

#include <QString>

class QWidget;

namespace strivola::forecast {

// Asks where to save a picture, so tests answer without a real dialog.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // The file chosen, its suffix telling the format (.png or .svg); empty
    // when the user cancelled.
    virtual QString pictureFileName(QWidget* parent, const QString& suggested) = 0;
};

// The toolkit's file dialog, PNG or SVG.
class QtSaveDialog : public SaveDialog {
public:
    QString pictureFileName(QWidget* parent, const QString& suggested) override;
};

}  // namespace strivola::forecast
