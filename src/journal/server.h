#pragma once

#include <string>
#include <utility>
#include <vector>

// Where a journal on a PostgreSQL server lives, written as libpq writes it:
//
//   postgresql://[USER[:PASSWORD]@][HOST][:PORT][/DATABASE][?NAME=VALUE&...]
//
// HOST is a name, an IPv4 address or [an IPv6 one]; a Unix socket's folder
// goes in ?host=/run/postgresql (or percent-encoded as the host). Every part
// is percent-decoded. The window builds one from its fields; the command
// line reads one from --db. A password is never kept with the program's
// settings: libpq's own ~/.pgpass or PGPASSWORD serve, or the window asks
// once per run and passes it in OpenOptions::password.
namespace strivola::journal {

struct ServerAddress {
    std::string host;      // empty: libpq's default (PGHOST, else its socket folder)
    std::string port;      // empty: libpq's default (PGPORT, else 5432)
    std::string database;  // empty: libpq's default (the user's name)
    std::string user;      // empty: libpq's default (PGUSER, else the login name)
    std::string password;  // only when written in the location itself
    // Any other libpq parameter (sslmode, connect_timeout, ...), in order.
    std::vector<std::pair<std::string, std::string>> options;

    bool operator==(const ServerAddress&) const = default;
};

// Whether a journal location names a server rather than a file.
bool IsServerLocation(const std::string& location);

// The address in a location; throws journal::Error (Usage) with the reason
// when the location is not one.
ServerAddress ParseServerLocation(const std::string& location);

// The location of an address, percent-encoded where needed, without the
// password: what the window keeps in its settings and shows.
std::string ServerLocation(const ServerAddress& address);

// A location fit to be shown: a server's with its password masked, a
// file's as it is.
std::string ShownLocation(const std::string& location);

}  // namespace strivola::journal
