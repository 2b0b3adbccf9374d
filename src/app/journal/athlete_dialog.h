#pragma once

#include <QDialog>

#include <optional>

#include "journal/journal.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace strivola::app {

// An athlete's details: name, sex, birth year, group and note; empty for a
// new athlete (in the group the list shows), or an athlete's to change.
class AthleteDialog : public QDialog {
    Q_OBJECT

public:
    AthleteDialog(const QString& group, QWidget* parent);
    AthleteDialog(const journal::Athlete& athlete, QWidget* parent);

    // The athlete as filled in (with the id and version of the one being
    // changed); nullopt, with the reason, when a field is not right.
    std::optional<journal::Athlete> athlete(QString& reason) const;

    QLineEdit* NameEdit = nullptr;
    QComboBox* SexBox = nullptr;
    QLineEdit* YearEdit = nullptr;
    QLineEdit* GroupEdit = nullptr;
    QPlainTextEdit* NoteEdit = nullptr;

private:
    void build();

    journal::Athlete changed_;  // id 0: a new one
};

}  // namespace strivola::app
