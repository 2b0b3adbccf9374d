#pragma once

#include <QString>

namespace strivola::app {

// The fields of the table window, as the user left them.
struct TableInputs {
    enum class Whose { Men = 0, Women = 1, Distance = 2 };
    Whose whose = Whose::Men;
    int event = 1;  // the event number in the chosen sex's list
    QString metres = "1000";
    QString from = "10,00";
    QString to = "11,00";
    QString step = "0,10";

    bool operator==(const TableInputs&) const = default;
};

}  // namespace strivola::app
