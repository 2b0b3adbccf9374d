#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "app/table/table_inputs.h"
#include "sheet/equivalence_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::app {

class TableGrid;

// What the table window takes from the program around it.
struct TableWindowLinks {
    widgets::Dialogs* dialogs = nullptr;  // required
    // The sheet a table's results are typed into, as the main window has it
    // now: its distance rows, their radio choice and the decimal separator.
    // The window points the question at the row its fields choose.
    std::function<sheet::Question()> sheet;  // required
    // F1: the user guide.
    std::function<void()> help;
    // Told of every change to the fields, to remember them.
    std::function<void(const TableInputs&)> inputsChanged;
};

// The table of equivalent results over a range: whose event, the event or
// the distance, from, to and step, and a grid with one row per result.
class TableWindow : public QWidget {
    Q_OBJECT

public:
    TableWindow(TableWindowLinks links, const TableInputs& inputs, QWidget* parent = nullptr);

    TableInputs inputs() const;
    void setInputs(const TableInputs& inputs);

    // Builds the table from the fields; a refusal leaves the table as it was.
    // Quiet builds the table the window opens with: a refusal says nothing.
    bool build(bool quiet = false);
    void save();
    void print();

    QComboBox* WhoseBox = nullptr;
    QComboBox* EventBox = nullptr;
    QLineEdit* MetresEdit = nullptr;
    QLineEdit* FromEdit = nullptr;
    QLineEdit* ToEdit = nullptr;
    QLineEdit* StepEdit = nullptr;
    QPushButton* BuildButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* PrintButton = nullptr;
    TableGrid* Grid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillEvents();
    void showWhose();
    void changed();
    // The message for a text that is not a result, as the sheet words it.
    void formatError();
    // Says why the fields were refused and puts the cursor in the field at fault.
    void refuse(const sheet::RangeRefusal& refusal, const sheet::Question& q);

    TableWindowLinks links_;
    std::shared_ptr<const sheet::EquivalenceTable> table_;
    QLabel* eventLabel_ = nullptr;
    QLabel* metresLabel_ = nullptr;
    bool filling_ = false;
};

}  // namespace strivola::app
