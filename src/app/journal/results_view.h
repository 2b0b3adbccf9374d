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

signals:
    void sendToMain(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace strivola::app
