#include "journal/postgres.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <libpq-fe.h>

#include "journal/captured_stderr.h"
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
    // The backslashes must be doubled before the quotes are escaped: the other way round, the
    // backslash added before a quote would itself be doubled and the quote would end the value.
    // O'Neil becomes 'O\'Neil'.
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
    // Trimming comes before the search for a line break, so that a leading one does not leave an
    // empty first line. "ERROR:  permission denied for table athlete" followed by more lines comes
    // out as "permission denied for table athlete".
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
    if (Has(t, "too many clients") || Has(t, "remaining connection slots"))
        return Error(Error::Kind::Busy,
                     std::string(Tr("Journal",
                                    "к серверу подключено столько программ, сколько "
                                    "он допускает: повторите позже")));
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

// Asked of the catalog's rows with the statement's own snapshot, not of the
// backend's cache of names (to_regclass): a table another program made
// since this connection last looked is seen once its transaction commits,
// so that a program which waited for the lock finds the journal made.
bool Exists(Store& s, const char* table)
{
    QSqlQuery& q = s.Run(
        "SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c"
        " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " WHERE c.relname = ? AND n.nspname = current_schema())",
        {QString::fromLatin1(table)});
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
    // Without the result table there are no table rights to ask about, so the right to create in
    // the current schema decides. A NULL current_schema() makes the answer NULL, which Allowed
    // reads as no.
    if (!Exists(s, "result"))
        return Allowed(s, "SELECT has_schema_privilege(current_schema(), 'CREATE')", {});
    // Two tables by three rights make at most six questions; the first refusal ends them, so a
    // role that may INSERT but not DELETE counts as a reader.
    for (const char* table : {"athlete", "result"}) {
        for (const char* right : {"INSERT", "UPDATE", "DELETE"}) {
            if (!Allowed(s, "SELECT has_table_privilege(?, ?)",
                         {QString::fromLatin1(table), QString::fromLatin1(right)}))
                return false;
        }
    }
    // A journal older than version 3 has no change_mark, and its absence is not held against the
    // role. UPDATE is enough, because the schema step itself inserts the table's single row.
    return !Exists(s, "change_mark") ||
           Allowed(s, "SELECT has_table_privilege('change_mark', 'UPDATE')", {});
}

}  // namespace

namespace {

// The password file libpq would read when no password is given, and
// whether it refuses it for being open to others (libpq then says so on
// standard error in its own words and asks the server without one).
std::string LoosePasswordFile(const ServerAddress& a, const OpenOptions& options)
{
    if (!options.password.empty() || !a.password.empty() || qEnvironmentVariableIsSet("PGPASSWORD"))
        return {};
    std::string file = qEnvironmentVariable("PGPASSFILE").toStdString();
    if (file.empty()) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        file = (home + QStringLiteral("/.pgpass")).toStdString();
    }
    const QFileInfo info(QString::fromStdString(file));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!info.isFile() || !(info.permissions() & others))
        return {};
    return Arg(Tr("Journal",
                  "файл паролей %1 не читается: его могут читать другие пользователи "
                  "(нужно chmod 600 %1)"),
               file);
}

// What the server sends besides answers (its notices and warnings) is not
// printed raw: every fault comes back as an error of its statement.
void Quiet(void*, const char*) {}

PGconn* Handle(QSqlDatabase& db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // The driver's handle is libpq's connection, named by its struct.
    if (!v.isValid() ||
        (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(v.constData());
}

}  // namespace

int Socket(QSqlDatabase& db)
{
    PGconn* conn = Handle(db);
    return conn ? PQsocket(conn) : -1;
}

void Connect(QSqlDatabase& db, const ServerAddress& a, const OpenOptions& options,
             std::vector<std::string>& warnings)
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
    std::vector<std::string> given;
    // The server's notices are off from the first statement, the driver's
    // own look at the server's settings included (which warns when the
    // options turn standard_conforming_strings off); the user's options come
    // first, so that this one holds.
    std::string serverOptions;
    for (const auto& [name, value] : a.options) {
        if (value.find(';') != std::string::npos)
            throw Error(Error::Kind::Usage,
                        Arg(Tr("Journal", "адрес сервера: «;» в значении %1"), name));
        given.push_back(name);
        if (name == "options")
            serverOptions = value + ' ';
        else
            parts << QString::fromStdString(name) + QLatin1Char('=') + Quoted(value);
    }
    parts << QStringLiteral("options=") + Quoted(serverOptions + "-c client_min_messages=error");
    // A server that does not answer is reported, not waited for; over TCP a
    // host or network gone is seen within half a minute, also while a
    // statement's data is on its way (Unix sockets have neither).
    for (const auto& [name, value] : {std::pair{"connect_timeout", "10"},
                                      {"keepalives", "1"},
                                      {"keepalives_idle", "15"},
                                      {"keepalives_interval", "5"},
                                      {"keepalives_count", "3"},
                                      {"tcp_user_timeout", "30000"}}) {
        if (std::find(given.begin(), given.end(), name) == given.end())
            parts << QLatin1String(name) + QLatin1Char('=') + QLatin1String(value);
    }
    parts << QStringLiteral("application_name=strivola");
    db.setConnectOptions(parts.join(QLatin1Char(';')));
    const std::string loose = LoosePasswordFile(a, options);
    bool opened = false;
    {
        CapturedStderr libpq;
        opened = db.open();
        for (std::string& line : libpq.Lines()) {
            // libpq's own warning of the password file, said here instead.
            if (loose.empty() || line.find(".pgpass") == std::string::npos)
                warnings.push_back(std::move(line));
        }
    }
    if (!loose.empty())
        warnings.push_back(loose);
    if (!opened) {
        Error e = OpenFault(db.lastError(), a);
        if (e.What() == Error::Kind::Password && !loose.empty())
            throw Error(e.What(), std::string(e.what()) + "; " + loose);
        throw e;
    }
    if (PGconn* conn = Handle(db))
        PQsetNoticeProcessor(conn, &Quiet, nullptr);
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
    // What the server's administrator or its settings did, said in the
    // user's words (the server's own are in its language, often English).
    // libpq reads the server's last words as the connection's failure,
    // without their code.
    if (code == QLatin1String("57P01") ||
        (code.isEmpty() && detail.find("administrator command") != std::string::npos))
        return Error(Error::Kind::Connection,
                     std::string(Tr("Journal", "администратор сервера закрыл соединение")));
    if (code == QLatin1String("57P02") || code == QLatin1String("57P03"))
        return Error(Error::Kind::Connection,
                     std::string(Tr("Journal", "сервер перезапускается: повторите позже")));
    if (code == QLatin1String("57014"))
        return Error(Error::Kind::Busy,
                     detail.find("statement timeout") != std::string::npos
                         ? std::string(Tr("Journal",
                                          "сервер прервал запрос: он шёл дольше, чем позволяет "
                                          "statement_timeout"))
                         : std::string(Tr("Journal", "запрос отменён на сервере")));
    if (code == QLatin1String("25P03"))
        return Error(Error::Kind::Connection,
                     std::string(Tr("Journal", "сервер закрыл соединение, простоявшее без дела")));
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
    if (code == QLatin1String("53200"))
        return Error(Error::Kind::Busy, std::string(Tr("Journal", "серверу не хватает памяти")));
    if (code == QLatin1String("53300"))
        return Error(Error::Kind::Busy,
                     std::string(Tr("Journal",
                                    "к серверу подключено столько программ, сколько "
                                    "он допускает: повторите позже")));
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

// Clears the table before inserting, so it holds one row whatever was there. It opens no
// transaction of its own: the caller's must cover all three statements, or a failure after the
// DELETE would leave a journal that Version reads as 0.
void SetVersion(Store& s, int version)
{
    s.ExecDirect(
        QStringLiteral("CREATE TABLE IF NOT EXISTS journal_schema (version INTEGER NOT NULL)"));
    s.Run("DELETE FROM journal_schema");
    s.Run("INSERT INTO journal_schema (version) VALUES (?)", {version});
}

void CheckIsJournal(Store& s)
{
    // One statement, so one look: another program making the journal at
    // this moment is seen either before it began or after it was done.
    QSqlQuery& q = s.Run(
        "SELECT bool_or(c.relname = 'journal_schema'), bool_or(c.relname IN ('athlete', 'result'))"
        " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = current_schema()"
        " AND c.relname IN ('journal_schema', 'athlete', 'result')");
    const bool read = s.Next(q);
    const bool journal = read && q.value(0).toBool();
    const bool others = read && q.value(1).toBool();
    q.finish();
    if (journal)
        return;
    if (others)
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
