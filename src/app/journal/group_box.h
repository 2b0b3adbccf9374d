#pragma once

#include <QComboBox>

#include <functional>

namespace strivola::app {

// A choice of every group ("Все группы") or one of the journal's groups, read from the
// journal when the list opens (or when asked) rather than with the window.
class GroupBox : public QComboBox {
    Q_OBJECT

public:
    // The first item, every group.
    static QString allGroups();

    GroupBox(std::function<QStringList()> groups, QWidget* parent);

    // Reads the groups again, keeping the chosen one if it is still there
    // (quietly: the choice has not changed).
    void refill();
    // The group chosen; empty for every group.
    QString group() const;

    void showPopup() override;

private:
    std::function<QStringList()> groups_;
};

}  // namespace strivola::app
