#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// The outside world of strivola-calc as two small interfaces, so that every
// write and every read is checked in one place and the tests can fail them.
namespace strivola::cli {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all of bytes or fails; after a failure every write fails.
    virtual bool Write(std::string_view bytes) = 0;
    virtual std::string Failure() const = 0;  // why the write failed
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer: how many, 0 at the end of the input, or
    // -1 for a read error, which is never the end of the input.
    virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
    virtual std::string Failure() const = 0;  // why the read failed
    // Back to the input's start, to read it again; false when it cannot be.
    virtual bool Rewind() { return false; }
};

// Begins a message on standard error with the program's name, as every
// message there does: "strivola-calc: ".
std::ostream& Complain(std::ostream& err);

// Writes text, or tells err why it could not: "strivola-calc: ошибка
// записи: <reason>".
bool WriteOrReport(ByteSink& out, std::string_view text, std::ostream& err);

// Over a file descriptor, with the system's reason for a failure.
class FdSink final : public ByteSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    bool Write(std::string_view bytes) override;
    std::string Failure() const override;

private:
    int fd_;
    int error_ = 0;
};

class FdSource final : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override;
    std::string Failure() const override;
    bool Rewind() override;

private:
    int fd_;
    int error_ = 0;
};

// Over standard streams, for callers that run strivola-calc in process.
class StreamSink final : public ByteSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    bool Write(std::string_view bytes) override;
    std::string Failure() const override;

private:
    std::ostream& out_;
};

class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override;
    std::string Failure() const override;

private:
    std::istream& in_;
};

}  // namespace strivola::cli
