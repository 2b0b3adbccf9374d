#pragma once

#include <QTableView>

namespace strivola::app {

// The results grid: typing or F2 opens a cell, Enter on a cell that is not
// being typed in sends its result to the main window.
class ResultsView : public QTableView {
    Q_OBJECT

public:
    explicit ResultsView(QWidget* parent = nullptr);

    // The open editor's text, for a cell refused and opened again.
    void reopen(const QModelIndex& index, const QString& typed);
    // Whether a cell is being typed in.
    bool editing() const { return state() == EditingState; }
    // Commits the text being typed and closes its cell, as leaving it does.
    void commitEditor();

signals:
    void sendToMain(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace strivola::app
