/*
 * Moves bytes through file descriptors or standard streams behind one pair of interfaces, and puts
 * failures into words. A sink takes the whole text or reports false; a source hands over what one
 * read brings. WriteOrReport asks the same sink for its Failure right after a refused write, which
 * is why the descriptor classes keep errno in error_ instead of reading it later.
 */
#include "cli/io.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <unistd.h>

#include "model/texts.h"
#include "sheet/messages.h"

namespace strivola::cli {

std::ostream& Complain(std::ostream& err)
{
    return err << "strivola-calc: ";
}

bool WriteOrReport(ByteSink& out, std::string_view text, std::ostream& err)
{
    if (out.Write(text))
        return true;
    Complain(err) << sheet::WriteErrorMessage(out.Failure()) << '\n';
    return false;
}

bool FdSink::Write(std::string_view bytes)
{
    // One write may take only part of the bytes, so the rest is tried again. A signal's EINTR is
    // retried too, while another error stays in error_ and keeps later calls from writing.
    while (error_ == 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return error_ == 0;
}

std::string FdSink::Failure() const
{
    return std::strerror(error_);
}

std::ptrdiff_t FdSource::Read(char* buffer, std::size_t size)
{
    while (true) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool FdSource::Rewind()
{
    if (::lseek(fd_, 0, SEEK_SET) == 0)
        return true;
    error_ = errno;
    return false;
}

std::string FdSource::Failure() const
{
    return std::strerror(error_);
}

bool StreamSink::Write(std::string_view bytes)
{
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out_);
}

std::string StreamSink::Failure() const
{
    return std::string(model::Tr("Cli", "поток вывода закрыт"));
}

std::ptrdiff_t StreamSource::Read(char* buffer, std::size_t size)
{
    in_.read(buffer, static_cast<std::streamsize>(size));
    // A short last read sets the stream's fail bit though bytes did arrive, so the count is
    // checked before the state.
    if (in_.gcount() > 0)
        return static_cast<std::ptrdiff_t>(in_.gcount());
    return in_.bad() ? -1 : 0;
}

std::string StreamSource::Failure() const
{
    return std::string(model::Tr("Cli", "поток ввода недоступен"));
}

}  // namespace strivola::cli
