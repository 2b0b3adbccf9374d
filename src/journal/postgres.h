#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/server.h"

// What a journal on a PostgreSQL server does differently from one in a
// SQLite file: how it connects, where it keeps its schema's version, how
// the server's errors read, and what the role may do. Everything else is
// the SQL both stores understand.
namespace strivola::journal {

class Store;

namespace postgres {

// Sets the connection's parameters from the address (the password from
// the options when given, else libpq's PGPASSWORD or ~/.pgpass) and opens
// it. Throws Error with the reason: no password, a wrong one, no such
// server, database or role.
// What libpq wrote to standard error meanwhile, and a password file it
// refused, come back in warnings, a line each.
void Connect(QSqlDatabase& db, const ServerAddress& address, const OpenOptions& options,
             std::vector<std::string>& warnings);

// The connection's socket, for an AnswerWatch; -1 when there is none.
int Socket(QSqlDatabase& db);

// The error for a failed statement; Kind::Connection when the connection
// is gone (the server stopped, the network broke).
Error Fault(const QSqlError& error);

int Version(Store& store);
void SetVersion(Store& store, int version);
// A database that has tables of the journal's names but no journal's
// version is another program's: refused.
void CheckIsJournal(Store& store);

// Makes or migrates the journal where the role may; otherwise the reason it
// is read-only (empty: writable). Throws when it cannot be read at all.
std::string Prepare(Store& store, const OpenOptions& options);

}  // namespace postgres
}  // namespace strivola::journal
