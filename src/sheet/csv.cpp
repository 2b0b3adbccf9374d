#include "sheet/csv.h"

#include "sheet/messages.h"

namespace strivola::sheet {

namespace {

constexpr std::size_t kChunk = 1 << 16;

}  // namespace

CsvReader::CsvReader(Source source, std::size_t maxField)
    : source_(std::move(source)), maxField_(maxField), buffer_(kChunk)
{
}

bool CsvReader::Fill()
{
    if (eof_ || failed_)
        return false;
    const std::ptrdiff_t n = source_(buffer_.data(), buffer_.size());
    if (n < 0) {
        failed_ = true;
        return false;
    }
    at_ = 0;
    end_ = static_cast<std::size_t>(n);
    if (n == 0)
        eof_ = true;
    return n > 0;
}

CsvReader::Status CsvReader::Fail(std::string problem)
{
    problem_ = std::move(problem);
    stopped_ = Status::BadSyntax;
    return stopped_;
}

void CsvReader::SkipByteOrderMark()
{
    // Spreadsheets save "CSV UTF-8" with a byte order mark before the first
    // field, which may be quoted: it is no part of the text. A source may
    // give it a byte at a time.
    static constexpr std::string_view kMark = "\xEF\xBB\xBF";
    while (!eof_ && end_ < kMark.size() &&
           std::string_view(buffer_.data(), end_) == kMark.substr(0, end_)) {
        const std::ptrdiff_t n = source_(buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0) {
            failed_ = true;
            return;
        }
        if (n == 0)
            eof_ = true;
        end_ += static_cast<std::size_t>(n);
    }
    if (std::string_view(buffer_.data(), end_).starts_with(kMark))
        at_ = kMark.size();
}

CsvReader::Status CsvReader::Next(std::vector<std::string>& fields)
{
    if (stopped_ != Status::End)
        return stopped_;
    if (!started_) {
        started_ = true;
        SkipByteOrderMark();
    }
    // The fields' strings are kept and refilled, so that reading many
    // records into the same vector allocates almost nothing.
    std::size_t used = 0;
    // Field by field; `quoted` while inside quotes, `closed` once a quoted
    // field's closing quote is read.
    std::string* field = nullptr;
    bool quoted = false, closed = false, pendingCr = false;
    bool any = false;
    recordLine_ = line_;
    const auto startField = [&] {
        if (used == fields.size())
            fields.emplace_back();
        field = &fields[used++];
        field->clear();
        quoted = closed = false;
    };
    // Every byte a field gets comes through here, so that none passes the limit.
    const auto append = [&](char c) {
        if (field->size() >= maxField_)
            return false;
        field->push_back(c);
        return true;
    };
    const auto fail = [&](std::string_view message) { return Fail(std::string(Message(message))); };
    const auto record = [&] {
        fields.resize(used);
        return Status::Record;
    };
    // A line with nothing on it is no record.
    const auto blank = [&] { return used == 1 && field->empty() && !closed; };
    // A line end: true when it ends a record; a blank line is passed over
    // and the next record begins on the line after it.
    const auto lineEnd = [&] {
        ++line_;
        if (!blank())
            return true;
        any = false;
        used = 0;
        recordLine_ = line_;
        return false;
    };
    for (;;) {
        if (at_ == end_ && !Fill()) {
            if (failed_) {
                stopped_ = Status::ReadError;
                return stopped_;
            }
            if (quoted)
                return fail(kCsvUnclosedQuote);
            // A CR at the very end ends the last line.
            if (!any || blank()) {
                fields.clear();
                return Status::End;
            }
            return record();
        }
        const char c = buffer_[at_++];
        if (!any) {
            any = true;
            startField();
        }
        if (quoted) {
            if (c == '"') {
                quoted = false;
                closed = true;
                continue;
            }
            if (c == '\n')
                ++line_;
            if (!append(c))
                return fail(kCsvLongField);
            continue;
        }
        if (pendingCr) {
            pendingCr = false;
            if (c == '\n') {
                if (lineEnd())
                    return record();
                continue;
            }
            // A lone CR is a character of the field.
            if (closed)
                return fail(kCsvAfterQuote);
            if (!append('\r'))
                return fail(kCsvLongField);
        }
        switch (c) {
            case '"':
                if (closed) {
                    // A doubled quote inside a quoted field.
                    if (!append('"'))
                        return fail(kCsvLongField);
                    quoted = true;
                    closed = false;
                    continue;
                }
                if (!field->empty())
                    return fail(kCsvQuoteInField);
                quoted = true;
                continue;
            case ',':
                startField();
                continue;
            case '\r':
                pendingCr = true;
                continue;
            case '\n':
                if (lineEnd())
                    return record();
                continue;
            default:
                if (closed)
                    return fail(kCsvAfterQuote);
                if (!append(c))
                    return fail(kCsvLongField);
        }
    }
}

void AppendCsvField(std::string& out, std::string_view field, bool first)
{
    if (!first)
        out += ',';
    // A field that begins with a byte order mark is quoted: at the start of
    // a file the reader takes an unquoted one for the file's own mark.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos &&
        !field.starts_with("\xEF\xBB\xBF")) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace strivola::sheet
