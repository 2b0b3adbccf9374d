#include "journal/postgres.h"

#include <QSqlQuery>

#include <cstring>

#include "journal/schema.h"
#include "journal/store.h"
#include "model/texts.h"

namespace strivola::journal::postgres {

namespace {

using model::Arg;
using model::Tr;

// A libpq parameter value in its own quoting: 'value', with \ and ' escaped.
QString Quoted(const std::string& value)
{
    QString v = QString::fromStdString(value);
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

bool Has(const QString& text, const char* part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

// The first line of libpq's message, without Qt's own words after it.
std::string Detail(const QSqlError& e)
{
    QString t = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    t = t.trimmed();
    const qsizetype nl = t.indexOf(QLatin1Char('\n'));
    if (nl >= 0)
        t = t.left(nl);
    // The severity libpq puts before the server's words.
    for (const char* severity : {"ERROR:", "FATAL:"}) {
        if (t.startsWith(QLatin1String(severity)))
            t = t.mid(qsizetype(std::strlen(severity)));
    }
    return t.trimmed().toStdString();
}

// Why a connection was not made, from libpq's message. libpq gives no
// code for it; its words are matched (in English: the server's and
// libpq's own messages in another language fall through to the detail).
Error OpenFault(const QSqlError& e, const ServerAddress& a)
{
    const QString t = e.databaseText() + QLatin1Char(' ') + e.driverText();
    if (Has(t, "password authentication failed") || Has(t, "SCRAM authentication"))
        return Error(Error::Kind::Password,
                     a.user.empty()
                         ? std::string(Tr("Journal", "неверный пароль пользователя"))
                         : Arg(Tr("Journal", "неверный пароль пользователя «%1»"), a.user));
    if (Has(t, "no password supplied") || Has(t, "fe_sendauth"))
        return Error(
            Error::Kind::Password,
            std::string(
                Tr("Journal", "сервер просит пароль: задайте его в PGPASSWORD или ~/.pgpass")));
    if (Has(t, "could not translate host name") || Has(t, "Name or service not known"))
        return Error(Error::Kind::Connection, Arg(Tr("Journal", "сервер «%1» не найден"), a.host));
    if (Has(t, "does not exist") && Has(t, "database"))
        return Error(Error::Kind::Connection,
                     Arg(Tr("Journal", "на сервере нет базы данных «%1»"), a.database));
    if (Has(t, "does not exist") && Has(t, "role"))
        return Error(Error::Kind::Password,
                     a.user.empty()
                         ? std::string(Tr("Journal", "на сервере нет пользователя"))
                         : Arg(Tr("Journal", "на сервере нет пользователя «%1»"), a.user));
    if (Has(t, "timeout expired"))
        return Error(Error::Kind::Connection,
                     std::string(Tr("Journal", "сервер не ответил вовремя")));
    if (Has(t, "Connection refused") || Has(t, "No such file or directory") ||
        Has(t, "starting up") || Has(t, "shutting down"))
        return Error(Error::Kind::Connection,
                     Arg(Tr("Journal", "сервер не отвечает (%1)"), Detail(e)));
    return Error(Error::Kind::Connection,
                 Arg(Tr("Journal", "сервер не открывается: %1"), Detail(e)));
}

bool Exists(Store& s, const char* table)
{
    QSqlQuery& q = s.Run("SELECT to_regclass(?) IS NOT NULL", {QString::fromLatin1(table)});
    const bool there = s.Next(q) && q.value(0).toBool();
    q.finish();
    return there;
}

bool Allowed(Store& s, const char* sql, std::initializer_list<QVariant> values)
{
    QSqlQuery& q = s.Run(sql, values);
    const bool yes = s.Next(q) && q.value(0).toBool();
    q.finish();
    return yes;
}

// Whether the role may change every table of the journal (or, before
// there is one, make it).
bool MayWrite(Store& s)
{
    if (!Exists(s, "result"))
        return Allowed(s, "SELECT has_schema_privilege(current_schema(), 'CREATE')", {});
    for (const char* table : {"athlete", "result"}) {
        for (const char* right : {"INSERT", "UPDATE", "DELETE"}) {
            if (!Allowed(s, "SELECT has_table_privilege(?, ?)",
                         {QString::fromLatin1(table), QString::fromLatin1(right)}))
                return false;
        }
    }
    return !Exists(s, "change_mark") ||
           Allowed(s, "SELECT has_table_privilege('change_mark', 'UPDATE')", {});
}

}  // namespace

void Connect(QSqlDatabase& db, const ServerAddress& a, const OpenOptions& options)
{
    db.setHostName(QString::fromStdString(a.host));
    if (!a.port.empty())
        db.setPort(std::stoi(a.port));
    db.setDatabaseName(QString::fromStdString(a.database));
    db.setUserName(QString::fromStdString(a.user));
    // Written in the location or asked by the window; otherwise libpq
    // reads PGPASSWORD or ~/.pgpass itself.
    const std::string& password = options.password.empty() ? a.password : options.password;
    db.setPassword(QString::fromStdString(password));
    // Qt joins the options with ';', which it turns into libpq's spaces.
    QStringList parts;
    bool timeout = false;
    for (const auto& [name, value] : a.options) {
        if (value.find(';') != std::string::npos)
            throw Error(Error::Kind::Usage,
                        Arg(Tr("Journal", "адрес сервера: «;» в значении %1"), name));
        timeout = timeout || name == "connect_timeout";
        parts << QString::fromStdString(name) + QLatin1Char('=') + Quoted(value);
    }
    // A server that does not answer is reported, not waited for.
    if (!timeout)
        parts << QStringLiteral("connect_timeout=10");
    parts << QStringLiteral("application_name=strivola");
    db.setConnectOptions(parts.join(QLatin1Char(';')));
    if (!db.open())
        throw OpenFault(db.lastError(), a);
    QSqlQuery q(db);
    // A change that waits for another's lock this long is refused as busy,
    // as on SQLite.
    if (!q.exec(QStringLiteral("SET lock_timeout = %1").arg(options.busyMilliseconds)))
        throw Fault(q.lastError());
    // The server's notices and warnings (libpq would print them): every
    // fault comes back as an error of its statement, or of the connection.
    if (!q.exec(QStringLiteral("SET client_min_messages = error")))
        throw Fault(q.lastError());
    if (options.readOnly && !q.exec(QStringLiteral("SET default_transaction_read_only = on")))
        throw Fault(q.lastError());
}

Error Fault(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    const std::string detail = Detail(error);
    // No code: libpq's own failure, which is the connection's.
    if (code.isEmpty() || code.startsWith(QLatin1String("08")) ||
        code.startsWith(QLatin1String("57P")))
        return Error(Error::Kind::Connection,
                     Arg(Tr("Journal", "нет связи с сервером (%1)"), detail));
    if (code == QLatin1String("42501"))
        return Error(Error::Kind::ReadOnly,
                     Arg(Tr("Journal", "у пользователя нет права на это (%1)"), detail));
    if (code == QLatin1String("25006"))
        return Error(Error::Kind::ReadOnly,
                     std::string(Tr("Journal", "журнал открыт только для чтения")));
    if (code == QLatin1String("55P03") || code == QLatin1String("40001") ||
        code == QLatin1String("40P01"))
        return Error(Error::Kind::Busy,
                     std::string(Tr("Journal", "журнал занят другой программой")));
    if (code == QLatin1String("53100"))
        return Error(Error::Kind::Full,
                     std::string(Tr("Journal", "на сервере нет места на диске")));
    if (code == QLatin1String("23505"))
        return Error(Error::Kind::Conflict, std::string(Tr("Journal", "такая запись уже есть")));
    if (code == QLatin1String("23503"))
        return Error(Error::Kind::NotFound, Said(kAthleteGoneMessage));
    if (code.startsWith(QLatin1String("53")))
        return Error(Error::Kind::Busy, Arg(Tr("Journal", "сервер перегружен (%1)"), detail));
    return Error(Error::Kind::Io, detail);
}

int Version(Store& s)
{
    if (!Exists(s, "journal_schema"))
        return 0;
    QSqlQuery& q = s.Run("SELECT max(version) FROM journal_schema");
    const int v = s.Next(q) ? q.value(0).toInt() : 0;
    q.finish();
    return v;
}

void SetVersion(Store& s, int version)
{
    s.ExecDirect(
        QStringLiteral("CREATE TABLE IF NOT EXISTS journal_schema (version INTEGER NOT NULL)"));
    s.Run("DELETE FROM journal_schema");
    s.Run("INSERT INTO journal_schema (version) VALUES (?)", {version});
}

void CheckIsJournal(Store& s)
{
    if (Exists(s, "journal_schema"))
        return;
    if (Exists(s, "athlete") || Exists(s, "result"))
        throw Error(
            Error::Kind::NotJournal,
            std::string(Tr("Journal",
                           "в базе данных таблицы athlete и result другой программы, не журнал")));
}

std::string Prepare(Store& s, const OpenOptions& options)
{
    const int version = Version(s);
    if (version > kSchemaVersion) {
        s.ForbidWrites();
        return model::Args(Said(kNewerSchemaMessage),
                           {std::to_string(version), std::to_string(kSchemaVersion)});
    }
    if (options.readOnly) {
        if (version == 0)
            throw Error(Error::Kind::ReadOnly,
                        std::string(Tr("Journal", "в базе данных ещё нет журнала")));
        if (version < kSchemaVersion)
            throw Error(Error::Kind::ReadOnly,
                        Arg(Said(kOldSchemaReadOnlyMessage), std::to_string(version)));
        s.ForbidWrites();
        return {};
    }
    const bool may = MayWrite(s);
    if (version < kSchemaVersion) {
        const std::string cannot =
            version == 0
                ? std::string(Tr("Journal",
                                 "в базе данных нет журнала, а создать его пользователь не может"))
                : Arg(Tr("Journal",
                         "журнал старой версии %1 нужно обновить, а пользователь не может"),
                      std::to_string(version));
        if (!may)
            throw Error(Error::Kind::ReadOnly, cannot);
        try {
            MigrateSchema(s);
        } catch (const Error& e) {
            // Changing rows is not changing tables: only their owner may.
            if (e.What() == Error::Kind::ReadOnly)
                throw Error(Error::Kind::ReadOnly, cannot);
            throw;
        }
    } else if (may) {
        AddMissingIndexes(s);
    }
    if (!may) {
        s.ForbidWrites();
        return std::string(
            Tr("Journal", "пользователю можно только читать журнал: он открыт только для чтения"));
    }
    return {};
}

}  // namespace strivola::journal::postgres
