/*
 * Carries out parsed options and turns what happened into an exit status. Run picks the work by
 * mode: fixed texts, the event list and the forecast are built whole and written at once, a table
 * goes through Table, and an equivalence goes either to the batch reader or to Answer for a single
 * result. Answers go to the ByteSink and refusals to err, so the two never mix in redirected
 * output. A failed write yields kExitIo in place of success.
 */
#include "cli/run.h"

#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "cli/batch.h"
#include "cli/io.h"
#include "cli/output.h"
#include "cli/table.h"
#include "model/texts.h"

namespace strivola::cli {

// The ranges, defaults and exit codes quoted here are plain text, tied to no constant: a change to
// a limit or a status elsewhere must be repeated here by hand.
std::string_view UsageText()
{
    return model::Tr(
        "Cli",
        "Использование:\n"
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
        "  strivola-calc journal [--db ПУТЬ] import|export|athlete|rank ...  журнал "
        "спортсменов\n"
        "                (strivola-calc journal --help)\n"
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
        "  --lang ru|en             язык сообщений и заголовков (по умолчанию из локали)\n"
        "  --help, --version        справка или версия, где бы они ни стояли до --\n"
        "\n"
        "Таблица: строка на каждый результат от --from до --to (вниз, если --from\n"
        "больше) с шагом --step; все три пишутся в обозначении вида (--step 0,10 —\n"
        "десятая секунды, 0,05 — пять сантиметров). --events выбирает столбцы:\n"
        "m1..m20, w1..w16 и d (все дистанции), через запятую. Не больше 100000 строк.\n"
        "\n"
        "Время пишется как 9,85, 44,36, 1.42,47 или 2:09.04; отметки в метрах: 8,52.\n"
        "Отрицательный результат пишется как есть: --men 1 -10,5 (также -,5 и -.5);\n"
        "любой другой результат, который начинается с «-», пишется после --: -- -·5\n"
        "\n"
        "Коды выхода: 0 готово, 1 ошибка ввода-вывода, 2 ошибка в командной строке,\n"
        "3 неправильный формат результата, 4 результат вне области расчёта.\n"
        "С --batch: 0, если ответ дан на каждую строку, иначе код первой\n"
        "отклонённой строки (3 или 4); у таблицы 4, если хоть одна строка вне области.\n");
}

namespace {

int Table(const Options& options, ByteSink& out, std::ostream& err)
{
    // The range texts are checked before anything is written, so a refused range leaves the output
    // empty. The status depends on the refusal: a malformed --from gives 3, while a step that is
    // not positive or a table with too many rows gives 2.
    const auto range = sheet::ReadRange(options.question, options.range);
    if (const auto* refused = std::get_if<sheet::RangeRefusal>(&range)) {
        const RangeReport report = ReportOf(*refused, options.range, options.question);
        Complain(err) << report.message << '\n';
        return report.status;
    }
    // std::get cannot throw here, since the refusal alternative has already returned. The status
    // may be that of the first refused row even though the whole table was written.
    return WriteTable(options, std::get<sheet::ResultRange>(range), out, err);
}

int Answer(const Options& options, ByteSink& out, std::ostream& err)
{
    const Calculator calc(options.question);
    const Outcome o = calc.Evaluate(options.result);
    // A refused result prints only its message to err, and its status tells a wrong format from a
    // value out of range.
    if (!o.answer) {
        Complain(err) << o.message << '\n';
        return StatusOf(o);
    }
    std::string text;
    switch (options.format) {
        case Format::Text:
            text = AnswerText(calc.Question(), *o.answer, options.pace);
            break;
        case Format::Json:
            // The line end is added here for JSON only; the text and delimited answers are written
            // just as they are returned.
            text = AnswerJson(calc.Question(), *o.answer) + "\n";
            break;
        case Format::Csv:
        case Format::Tsv:
            text = AnswerDelimited(calc.Question(), *o.answer, DelimitedOf(options.format),
                                   options.pace);
            break;
    }
    // An answer that was worked out but could not be written still ends with kExitIo, so a script
    // can't take lost output for success.
    return WriteOrReport(out, text, err) ? kExitDone : kExitIo;
}

}  // namespace

int Run(const Options& options, ByteSource& in, ByteSink& out, std::ostream& err)
{
    // Shared by the modes whose output is one finished text; it makes the write's outcome the exit
    // status.
    auto emit = [&](std::string_view text) {
        return WriteOrReport(out, text, err) ? kExitDone : kExitIo;
    };
    switch (options.mode) {
        case Mode::Help:
            return emit(UsageText());
        case Mode::Version:
            // The three parts are joined as adjacent literals, so STRIVOLA_VERSION must expand to
            // a string literal.
            return emit("strivola-calc " STRIVOLA_VERSION "\n");
        case Mode::ListEvents:
            // Any format but Json falls back to the text list here.
            return emit(options.format == Format::Json ? EventListJson() + "\n" : EventListText());
        case Mode::Forecast: {
            // An empty result means that no sequence can be made from the period. It is reported
            // as a usage error, before any output.
            const auto years = model::MakeYearSequence(options.period);
            if (!years) {
                Complain(err) << model::Tr("Cli", "прогноз начинается не раньше 1800 года") << '\n';
                return kExitUsage;
            }
            switch (options.format) {
                case Format::Json:
                    return emit(ForecastJson(*years, options.decimalSeparator) + "\n");
                case Format::Text:
                    return emit(ForecastText(*years, options.decimalSeparator));
                // Covers Csv and Tsv, which DelimitedOf tells apart; a format added to the enum
                // would land here too.
                default:
                    return emit(ForecastDelimited(*years, options.decimalSeparator,
                                                  DelimitedOf(options.format)));
            }
        }
        case Mode::Table:
            return Table(options, out, err);
        // Leaves the switch for the code below, where --batch chooses between many results and
        // one.
        case Mode::Equivalence:
            break;
    }
    // Only this path reads from in. The question is fixed for the whole batch, and options.result
    // stays unused, as each line brings its own result.
    if (options.batch)
        return RunBatch(Calculator(options.question), in, out, err);
    return Answer(options, out, err);
}

// Wraps standard streams for the overload above, which does all the work. The adapters are locals,
// so they last exactly as long as the call that uses them.
int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    StreamSource source(in);
    StreamSink sink(out);
    return Run(options, source, sink, err);
}

}  // namespace strivola::cli
