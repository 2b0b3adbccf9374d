#include "widgets/file_write.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sheet/messages.h"

namespace strivola::widgets {

namespace {

// Every byte, or the error of the write or sync that failed; 0 when done.
int WriteAll(int fd, const QByteArray& bytes, bool sync)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= n;
    }
    // A full disk may show only here, where the data reaches it.
    if (sync && ::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

QString Reason(int error)
{
    return QString::fromStdString(sheet::FileErrorReason(error));
}

}  // namespace

QString WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    // A link is followed: what it names is replaced, and the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray name = QFile::encodeName(target);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return Reason(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe has no place beside it to prepare a copy in;
        // one with no reader is not waited for.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Reason(errno);
        const int error = WriteAll(fd, bytes, false);
        ::close(fd);
        return error == 0 ? QString() : Reason(error);
    }

    // The new file, beside the old one so that the rename stays on its
    // disk; created as any new file, with the user's umask.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = name + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return Reason(errno);
    }
    int error = WriteAll(fd, bytes, true);
    // The file it replaces keeps its permissions, as far as it may.
    if (error == 0 && exists)
        (void)::fchmod(fd, st.st_mode & 07777);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.constData(), name.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.constData());
        return Reason(error);
    }
    return {};
}

}  // namespace strivola::widgets
