#pragma once

#include <QDialog>

#include "journal/server.h"

class QLineEdit;

namespace strivola::app {

// A journal on a PostgreSQL server: host, port, database and user. No
// password: libpq's ~/.pgpass or PGPASSWORD gives it, else the window asks.
class ServerDialog : public QDialog {
    Q_OBJECT

public:
    ServerDialog(const journal::ServerAddress& shown, QWidget* parent);

    // The address as filled in, with the options of the one shown kept.
    journal::ServerAddress address() const;

    QLineEdit* HostEdit = nullptr;
    QLineEdit* PortEdit = nullptr;
    QLineEdit* DatabaseEdit = nullptr;
    QLineEdit* UserEdit = nullptr;

private:
    journal::ServerAddress shown_;
};

}  // namespace strivola::app
