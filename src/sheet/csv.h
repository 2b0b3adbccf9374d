#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/texts.h"

// Comma-separated records after RFC 4180: fields separated by commas, a
// field with a comma, a quote or a line end in quotes with its quotes
// doubled, records ended by CRLF (a bare LF is taken too), UTF-8.
namespace strivola::sheet {

// Reads records from a source of bytes, a chunk at a time, so that memory
// holds one record and one buffer whatever the size of the input.
class CsvReader {
public:
    // Fills up to size bytes of buffer: how many, 0 at the end, -1 for a
    // read error (then Failure says so, with the source's reason).
    using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

    // A field longer than maxField bytes stops the reading with an error.
    CsvReader(Source source, std::size_t maxField);

    enum class Status { Record, End, BadSyntax, ReadError };
    // The next record into fields. After BadSyntax or ReadError every call
    // gives the same. A blank line (no bytes before its end) is no record.
    Status Next(std::vector<std::string>& fields);

    // The line the last record began on, counted from 1.
    std::int64_t Line() const { return recordLine_; }
    // Why the reading stopped at BadSyntax, in Russian.
    const std::string& Problem() const { return problem_; }

private:
    bool Fill();
    void SkipByteOrderMark();
    Status Fail(std::string problem);

    Source source_;
    std::size_t maxField_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool started_ = false;
    Status stopped_ = Status::End;
    std::int64_t line_ = 1;
    std::int64_t recordLine_ = 0;
    std::string problem_;
};

// The problems CsvReader names.
inline constexpr std::string_view kCsvUnclosedQuote =
    STRIVOLA_TEXT("Messages", "кавычки не закрыты");
inline constexpr std::string_view kCsvQuoteInField =
    STRIVOLA_TEXT("Messages", "кавычка внутри поля без кавычек");
inline constexpr std::string_view kCsvAfterQuote =
    STRIVOLA_TEXT("Messages", "после закрывающей кавычки нет запятой");
inline constexpr std::string_view kCsvLongField = STRIVOLA_TEXT("Messages", "поле длиннее 1 МиБ");

// One field and one record's end, as CsvReader reads them back.
void AppendCsvField(std::string& out, std::string_view field, bool first);
inline void EndCsvRecord(std::string& out)
{
    out += "\r\n";
}

}  // namespace strivola::sheet
