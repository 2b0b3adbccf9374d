#include "cli/run.h"

#include <istream>
#include <ostream>
#include <string>

#include "cli/output.h"

namespace strivola::cli {

const char* UsageText()
{
    return "Использование:\n"
           "  strivola-calc [ПАРАМЕТРЫ] --men N РЕЗУЛЬТАТ        мужской вид N (1..20)\n"
           "  strivola-calc [ПАРАМЕТРЫ] --women N РЕЗУЛЬТАТ      женский вид N (1..16)\n"
           "  strivola-calc [ПАРАМЕТРЫ] --distance МЕТРЫ РЕЗУЛЬТАТ  время на дистанции "
           "(200..100000 м)\n"
           "  strivola-calc forecast [--first ГОД] [--last ГОД] [--step ШАГ] "
           "[--decimal-separator З] [--json]\n"
           "  strivola-calc --list-events [--json]\n"
           "\n"
           "Параметры:\n"
           "  --sex men|women          чей уровень даёт время на дистанциях (по умолчанию men);\n"
           "                           с --distance также пол введённого времени\n"
           "  --distances M1,M2,...    дистанции в метрах, целые или с десятичной точкой\n"
           "                           (по умолчанию 1000)\n"
           "  --decimal-separator З    десятичный разделитель отметок (по умолчанию из локали)\n"
           "  --json                   ответ в формате JSON\n"
           "  --batch                  читать по результату в строке со стандартного ввода,\n"
           "                           на каждую строку печатать объект JSON\n"
           "  --help, --version\n"
           "\n"
           "Время пишется как 9,85, 44,36, 1.42,47 или 2:09.04; отметки в метрах: 8,52.\n"
           "Отрицательный результат отделяется от параметров: -- -10,5\n"
           "\n"
           "Коды выхода: 0 готово, 2 ошибка в командной строке, 3 неправильный формат\n"
           "результата, 4 результат вне области расчёта.\n";
}

namespace {

int RunBatch(const Calculator& calc, std::istream& in, std::ostream& out)
{
    std::string line;
    std::string buffer;
    while (std::getline(in, line)) {
        // A CR before the newline ends the line; it is not part of the result.
        if (!line.empty() && line.back() == '\r' && !in.eof())
            line.pop_back();
        const Outcome o = calc.Evaluate(line);
        buffer += o.answer ? AnswerJson(calc.question(), *o.answer) : FailureJson(o);
        buffer += '\n';
        if (buffer.size() > (1u << 16)) {
            out << buffer;
            buffer.clear();
        }
    }
    out << buffer;
    return kExitDone;
}

}  // namespace

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    switch (options.mode) {
    case Mode::Help:
        out << UsageText();
        return kExitDone;
    case Mode::Version:
        out << "strivola-calc 1.0\n";
        return kExitDone;
    case Mode::ListEvents:
        out << (options.json ? EventListJson() + "\n" : EventListText());
        return kExitDone;
    case Mode::Forecast: {
        const auto years =
            model::MakeYearSequence(options.firstYear, options.lastYear, options.yearStep);
        if (!years) {
            err << "strivola-calc: прогноз начинается не раньше 1800 года\n";
            return kExitUsage;
        }
        out << (options.json ? ForecastJson(*years, options.decimalSeparator) + "\n"
                             : ForecastText(*years, options.decimalSeparator));
        return kExitDone;
    }
    case Mode::Equivalence:
        break;
    }

    const Calculator calc(options.question);
    if (options.batch)
        return RunBatch(calc, in, out);

    const Outcome o = calc.Evaluate(options.result);
    if (!o.answer) {
        err << o.message << '\n';
        return o.failure == FailureKind::Format ? kExitFormat : kExitRange;
    }
    out << (options.json ? AnswerJson(calc.question(), *o.answer) + "\n"
                         : AnswerText(calc.question(), *o.answer));
    return kExitDone;
}

}  // namespace strivola::cli
