#include "journal/journal_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <filesystem>

#include "journal/journal.h"
#include "journal/store.h"
#include "model/texts.h"

namespace strivola::journal {

std::string NotAFileReason(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status s = fs::status(fs::u8path(path), ec);
    switch (s.type()) {
        case fs::file_type::regular:
        case fs::file_type::not_found:
        case fs::file_type::none:
            return {};
        case fs::file_type::directory:
            return std::string(model::Tr("Journal", "это папка, а не файл"));
        case fs::file_type::block:
        case fs::file_type::character:
            return std::string(model::Tr("Journal", "это устройство, а не файл"));
        case fs::file_type::fifo:
            return std::string(model::Tr("Journal", "это канал, а не файл"));
        default:
            return std::string(model::Tr("Journal", "это не обычный файл"));
    }
}

bool OnReadOnlyStorage(const std::string& path)
{
    const QStorageInfo storage(QFileInfo(QString::fromStdString(path)).absolutePath());
    return storage.isValid() && storage.isReadOnly();
}

bool FolderTakesFiles(const std::string& path)
{
    return QFileInfo(QFileInfo(QString::fromStdString(path)).absolutePath()).isWritable();
}

std::string ReadOnlyStorageMessage()
{
    return Said(kReadOnlyStorageMessage);
}

JournalFolder::JournalFolder(const std::string& path, bool makeIt)
{
    QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    if (QFileInfo(folder).isDir())
        return;
    if (!makeIt)
        throw Error(Error::Kind::Io, std::string(model::Tr("Journal", "нет такой папки")));
    for (QString f = folder; !QFileInfo::exists(f); f = QFileInfo(f).absolutePath())
        made_.prepend(f);
    if (!QDir().mkpath(folder)) {
        for (auto it = made_.crbegin(); it != made_.crend(); ++it)
            QDir().rmdir(*it);
        throw Error(Error::Kind::Io, std::string(model::Tr("Journal", "папка не создаётся")));
    }
}

JournalFolder::~JournalFolder()
{
    // Deepest first; one that holds something by now stays.
    for (auto it = made_.crbegin(); it != made_.crend(); ++it)
        QDir().rmdir(*it);
}

NewJournalFile::NewJournalFile(const std::string& path) : path_(path)
{
    if (OnReadOnlyStorage(path))
        throw Error(Error::Kind::ReadOnly, ReadOnlyStorageMessage());
    for (int attempt = 0;; ++attempt) {
        const std::string name =
            path + ".new-" + std::to_string(QRandomGenerator::global()->generate());
        QFile f(QString::fromStdString(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temp_ = name;
            return;
        }
        // Only a name taken already is worth another try.
        if (!QFileInfo::exists(f.fileName()) || attempt == 8)
            throw Error(Error::Kind::Io, model::Arg(model::Tr("Journal", "файл не создаётся (%1)"),
                                                    f.errorString().toStdString()));
    }
}

NewJournalFile::~NewJournalFile()
{
    if (temp_.empty() || placed_)
        return;
    for (const char* tail : {"", "-wal", "-shm", "-journal"})
        QFile::remove(QString::fromStdString(temp_ + tail));
}

void NewJournalFile::Settle()
{
    // The last close writes the log into the file and removes it, but when
    // that write fails (a disk with room for the log and not for the file
    // as well) the log stays, and the file alone is a torn journal: its name
    // must never get it. Written again here, with SQLite's reason when that
    // fails too.
    const QFileInfo wal(QString::fromStdString(temp_ + "-wal"));
    if (!wal.exists() || wal.size() == 0)
        return;
    Store s(temp_, OpenOptions{});
    QSqlQuery& q = s.Run("PRAGMA wal_checkpoint(TRUNCATE)");
    const bool busy = !s.Next(q) || q.value(0).toInt() != 0;
    q.finish();
    if (busy)
        throw s.Fault(5, "wal_checkpoint");  // SQLITE_BUSY
    if (QFileInfo(wal.filePath()).size() > 0)
        throw s.Fault(13, "wal_checkpoint");  // SQLITE_FULL
}

bool NewJournalFile::Place()
{
    Settle();
    // A second name made and the first removed: unlike a rename, this never
    // replaces what another program put there meanwhile.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path temp = fs::u8path(temp_);
    const fs::path target = fs::u8path(path_);
    fs::create_hard_link(temp, target, ec);
    if (ec && ec != std::errc::file_exists && !fs::exists(target)) {
        // A file system without hard links: a rename, after a last look.
        ec.clear();
        fs::rename(temp, target, ec);
        if (ec)
            throw Error(Error::Kind::Io,
                        model::Arg(model::Tr("Journal", "файл не создаётся (%1)"), ec.message()));
        placed_ = true;
        return true;
    }
    if (ec)
        return false;
    placed_ = true;
    fs::remove(temp, ec);
    return true;
}

}  // namespace strivola::journal
