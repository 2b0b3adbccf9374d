#include "cli/run.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/line_reader.h"
#include "cli/output.h"
#include "cli/parallel.h"
#include "cli/table.h"

namespace strivola::cli {

const char* UsageText()
{
    return "Использование:\n"
           "  strivola-calc [ПАРАМЕТРЫ] --men N РЕЗУЛЬТАТ        мужской вид N (1..20)\n"
           "  strivola-calc [ПАРАМЕТРЫ] --women N РЕЗУЛЬТАТ      женский вид N (1..16)\n"
           "  strivola-calc [ПАРАМЕТРЫ] --distance МЕТРЫ РЕЗУЛЬТАТ  время на дистанции "
           "(200..100000 м)\n"
           "  strivola-calc table (--men N | --women N | --distance МЕТРЫ) --from РЕЗУЛЬТАТ\n"
           "                --to РЕЗУЛЬТАТ --step ШАГ [--events СПИСОК] [ПАРАМЕТРЫ]\n"
           "  strivola-calc forecast [--first ГОД] [--last ГОД] [--step ШАГ] "
           "[--decimal-separator З]\n"
           "                [--json | --csv | --tsv]\n"
           "  strivola-calc --list-events [--json]\n"
           "\n"
           "Параметры:\n"
           "  --sex men|women          чей уровень даёт время на дистанциях (по умолчанию men);\n"
           "                           с --distance также пол введённого времени\n"
           "  --distances M1,M2,...    дистанции в метрах, целые или с десятичной точкой\n"
           "                           (по умолчанию 1000)\n"
           "  --decimal-separator З    десятичный разделитель отметок (по умолчанию из локали):\n"
           "                           один знак UTF-8, не цифра, не знак числа, не e/E,\n"
           "                           не пробел и не управляющий знак\n"
           "  --json                   ответ в формате JSON (у времени бега также pace_per_km,\n"
           "                           pace_per_mile и speed_kmh)\n"
           "  --csv, --tsv             ответ через запятую (RFC 4180) или через табуляцию\n"
           "  --pace                   темп на километр и на милю и скорость в км/ч\n"
           "                           в тексте, CSV и TSV\n"
           "  --batch                  читать по результату в строке со стандартного ввода,\n"
           "                           на каждую строку печатать объект JSON; отказ несёт\n"
           "                           поля error, message, line и input; строка длиннее\n"
           "                           1 МиБ отклоняется как неправильный формат\n"
           "  --help, --version\n"
           "\n"
           "Таблица: строка на каждый результат от --from до --to (вниз, если --from\n"
           "больше) с шагом --step; все три пишутся в обозначении вида (--step 0,10 —\n"
           "десятая секунды, 0,05 — пять сантиметров). --events выбирает столбцы:\n"
           "m1..m20, w1..w16 и d (все дистанции), через запятую. Не больше 100000 строк.\n"
           "\n"
           "Время пишется как 9,85, 44,36, 1.42,47 или 2:09.04; отметки в метрах: 8,52.\n"
           "Отрицательный результат отделяется от параметров: -- -10,5\n"
           "\n"
           "Коды выхода: 0 готово, 1 ошибка ввода-вывода, 2 ошибка в командной строке,\n"
           "3 неправильный формат результата, 4 результат вне области расчёта.\n"
           "С --batch: 0, если ответ дан на каждую строку, иначе код первой\n"
           "отклонённой строки (3 или 4); у таблицы 4, если хоть одна строка вне области.\n";
}

namespace {

constexpr std::size_t kBatchBuffer = std::size_t{1} << 16;
// How much of a line too long to read is echoed back in its refusal.
constexpr std::size_t kLongLineEcho = 256;

// The start of a line that was too long to keep, cut at a character.
std::string LongLineEcho(const std::string& text)
{
    std::size_t cut = std::min(text.size(), kLongLineEcho);
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "…";
}

// A batch line's object, and its status.
struct LineAnswer {
    std::string json;
    int status = kExitDone;
};

// Into a, whose text keeps its room from chunk to chunk.
void AnswerLine(const Calculator& calc, const InputLine& line, long long number, LineAnswer& a)
{
    Outcome o;
    if (line.tooLong) {
        o.failure = FailureKind::Format;
        o.message = kLongLineMessage;
    } else {
        o = calc.Evaluate(line.text);
    }
    a.json.clear();
    a.status = kExitDone;
    if (o.answer) {
        AppendAnswerJson(a.json, calc.Question(), *o.answer);
    } else {
        a.json = FailureJson(o, "line", number, line.tooLong ? LongLineEcho(line.text) : line.text);
        a.status = StatusOf(o);
    }
    a.json += '\n';
}

// Lines are read a chunk at a time and answered side by side; the chunk is
// bounded in lines and in bytes, so memory stays flat whatever the input.
int RunBatch(const Calculator& calc, ByteSource& in, ByteSink& out, std::ostream& err)
{
    constexpr std::size_t kChunkLines = 1024;
    constexpr std::size_t kChunkBytes = std::size_t{4} << 20;
    constexpr std::size_t kKeptRoom = std::size_t{64} << 10;
    LineReader reader(in);
    std::vector<InputLine> lines(kChunkLines);
    std::vector<LineAnswer> answers(kChunkLines);
    std::string buffer;
    long long number = 0;
    int status = kExitDone;
    LineReader::Status got = LineReader::Status::Line;
    while (got == LineReader::Status::Line) {
        std::size_t count = 0;
        std::size_t bytes = 0;
        while (count < kChunkLines && bytes < kChunkBytes &&
               (got = reader.Next(lines[count])) == LineReader::Status::Line)
            bytes += lines[count++].text.size();
        const long long first = number + 1;
        ForEachIndex(count, [&](std::size_t i) {
            AnswerLine(calc, lines[i], first + static_cast<long long>(i), answers[i]);
        });
        number += static_cast<long long>(count);
        // A slot that once held a long line gives its room back, or long
        // lines spread over many chunks would pile up in the slots.
        for (std::size_t i = 0; i < count; ++i) {
            if (lines[i].text.capacity() > kKeptRoom)
                std::string().swap(lines[i].text);
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (status == kExitDone)
                status = answers[i].status;
            buffer += answers[i].json;
            if (buffer.size() >= kBatchBuffer) {
                if (!WriteOrReport(out, buffer, err))
                    return kExitIo;
                buffer.clear();
            }
        }
    }
    // What was answered is written even when a read error ends the run.
    if (!WriteOrReport(out, buffer, err))
        return kExitIo;
    if (got == LineReader::Status::Error) {
        err << "strivola-calc: ошибка чтения: " << in.Failure() << '\n';
        return kExitIo;
    }
    return status;
}

int Table(const Options& options, ByteSink& out, std::ostream& err)
{
    const auto rows = ReadRows(options.question, options.range);
    if (const auto* refused = std::get_if<RangeRefusal>(&rows)) {
        err << "strivola-calc: " << refused->message << '\n';
        return refused->status;
    }
    return WriteTable(options, std::get<TableRows>(rows), out, err);
}

int Answer(const Options& options, ByteSink& out, std::ostream& err)
{
    const Calculator calc(options.question);
    const Outcome o = calc.Evaluate(options.result);
    if (!o.answer) {
        err << o.message << '\n';
        return StatusOf(o);
    }
    std::string text;
    switch (options.format) {
        case Format::Text:
            text = AnswerText(calc.Question(), *o.answer, options.pace);
            break;
        case Format::Json:
            text = AnswerJson(calc.Question(), *o.answer) + "\n";
            break;
        case Format::Csv:
        case Format::Tsv:
            text = AnswerDelimited(calc.Question(), *o.answer, DelimitedOf(options.format),
                                   options.pace);
            break;
    }
    return WriteOrReport(out, text, err) ? kExitDone : kExitIo;
}

}  // namespace

int Run(const Options& options, ByteSource& in, ByteSink& out, std::ostream& err)
{
    auto emit = [&](const std::string& text) {
        return WriteOrReport(out, text, err) ? kExitDone : kExitIo;
    };
    switch (options.mode) {
        case Mode::Help:
            return emit(UsageText());
        case Mode::Version:
            return emit("strivola-calc 1.0\n");
        case Mode::ListEvents:
            return emit(options.format == Format::Json ? EventListJson() + "\n" : EventListText());
        case Mode::Forecast: {
            const auto years =
                model::MakeYearSequence(options.firstYear, options.lastYear, options.yearStep);
            if (!years) {
                err << "strivola-calc: прогноз начинается не раньше 1800 года\n";
                return kExitUsage;
            }
            switch (options.format) {
                case Format::Json:
                    return emit(ForecastJson(*years, options.decimalSeparator) + "\n");
                case Format::Text:
                    return emit(ForecastText(*years, options.decimalSeparator));
                default:
                    return emit(ForecastDelimited(*years, options.decimalSeparator,
                                                  DelimitedOf(options.format)));
            }
        }
        case Mode::Table:
            return Table(options, out, err);
        case Mode::Equivalence:
            break;
    }
    if (options.batch)
        return RunBatch(Calculator(options.question), in, out, err);
    return Answer(options, out, err);
}

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    StreamSource source(in);
    StreamSink sink(out);
    return Run(options, source, sink, err);
}

}  // namespace strivola::cli
