#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <random>
#include <string>
#include <vector>

// Journal files damaged as disks and copies damage them: one page of a
// table's region overwritten with random bytes, the file cut short, the
// header zeroed. What the journal's command line and its window are both
// tested against.
namespace strivola::testing {

struct JournalDamage {
    enum class Kind { Page, Truncated, ZeroedHeader };
    const char* name;
    Kind kind;
    const char* table = "";  // for Page: the table or index whose page is hit
};

// One case per region of the journal's file, and the two whole-file ones.
inline std::vector<JournalDamage> JournalDamages()
{
    using K = JournalDamage::Kind;
    return {
        {"athletePage", K::Page, "athlete"},
        {"resultPage", K::Page, "result"},
        {"resultIndexPage", K::Page, "sqlite_autoindex_result_1"},
        {"nameIndexPage", K::Page, "athlete_by_name"},
        {"truncated", K::Truncated},
        {"zeroedHeader", K::ZeroedHeader},
    };
}

inline QByteArray FileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray Sha256(const QString& path)
{
    return QCryptographicHash::hash(FileContent(path), QCryptographicHash::Sha256).toHex();
}

// The leaf pages (1-based) of a table or index of a SQLite file, from the
// sqlite3 shell's dbstat table; empty when the shell cannot tell.
inline std::vector<int> TablePages(const QString& path, const QString& table)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {path, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1'"
                                      " AND pagetype = 'leaf'")
                           .arg(table)});
    if (!shell.waitForFinished(30000) || shell.exitCode() != 0)
        return {};
    std::vector<int> pages;
    for (const QByteArray& line : shell.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            pages.push_back(line.trimmed().toInt());
    return pages;
}

// The damaged copy of a whole journal file (no write-ahead log beside it):
// the same every run, the page and the bytes drawn from a fixed seed.
inline QByteArray DamagedJournal(const QString& path, const JournalDamage& damage)
{
    QByteArray bytes = FileContent(path);
    std::mt19937 random(20240501);
    switch (damage.kind) {
        case JournalDamage::Kind::Page: {
            const int size = ((static_cast<unsigned char>(bytes[16]) << 8) |
                              static_cast<unsigned char>(bytes[17])) == 1
                                 ? 65536
                                 : (static_cast<unsigned char>(bytes[16]) << 8) |
                                       static_cast<unsigned char>(bytes[17]);
            const std::vector<int> pages = TablePages(path, QString::fromLatin1(damage.table));
            if (pages.empty())
                return {};
            // Past the first leaf: damage met before the first row is seen
            // by any reader; the one that matters is met halfway.
            const std::size_t half = pages.size() / 2;
            const int page = pages[half + random() % (pages.size() - half)];
            for (int i = 0; i < size; ++i)
                bytes[(page - 1) * size + i] = static_cast<char>(random());
            break;
        }
        case JournalDamage::Kind::Truncated:
            // Not on a page's edge, as a copy cut short leaves it.
            bytes.truncate(bytes.size() * 3 / 5 + 1234);
            break;
        case JournalDamage::Kind::ZeroedHeader:
            bytes.replace(0, 100, QByteArray(100, '\0'));
            break;
    }
    return bytes;
}

}  // namespace strivola::testing
