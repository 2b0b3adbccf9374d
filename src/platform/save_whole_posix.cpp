#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/save_whole.h"

namespace strivola::platform {

namespace {

// Every byte, or the error of the write or sync that failed; 0 when done.
int WriteAll(int fd, std::string_view bytes, bool sync)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // A full disk may show only here, where the data reaches it.
    if (sync && ::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

std::optional<SaveFailure> Failure(int error)
{
    if (error == 0)
        return std::nullopt;
    return SaveFailure{FileFailureOf(error), error};
}

}  // namespace

std::optional<SaveFailure> SaveWhole(const std::string& path, std::string_view bytes)
{
    const char* name = path.c_str();
    struct stat st {};
    const bool exists = ::stat(name, &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return Failure(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe has no place beside it to prepare a copy in;
        // one with no reader is not waited for.
        const int fd = ::open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return Failure(errno);
        const int error = WriteAll(fd, bytes, false);
        ::close(fd);
        return Failure(error);
    }

    // The new file, beside the old one so that the rename stays on its
    // disk; created as any new file, with the user's umask.
    std::random_device random;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(random());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            return Failure(errno);
    }
    int error = WriteAll(fd, bytes, true);
    // The file it replaces keeps its permissions, as far as it may.
    if (error == 0 && exists)
        (void)::fchmod(fd, st.st_mode & 07777);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), name) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temp.c_str());
    return Failure(error);
}

}  // namespace strivola::platform
