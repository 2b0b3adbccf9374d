#pragma once

#include <QDialog>

#include <optional>

#include "journal/journal.h"

class QComboBox;
class QLineEdit;

namespace strivola::app {

// A new athlete: name, sex, birth year and group.
class AthleteDialog : public QDialog {
    Q_OBJECT

public:
    AthleteDialog(const QString& group, QWidget* parent);

    // The athlete as filled in; nullopt, with the reason, when a field is
    // not right.
    std::optional<journal::Athlete> athlete(QString& reason) const;

    QLineEdit* NameEdit = nullptr;
    QComboBox* SexBox = nullptr;
    QLineEdit* YearEdit = nullptr;
    QLineEdit* GroupEdit = nullptr;
};

}  // namespace strivola::app
