#include <QLocale>
#include <QStringList>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/io.h"
#include "cli/mode_journal.h"
#include "cli/options.h"
#include "cli/run.h"
#include "lang/translation.h"
#include "model/texts.h"
#include "platform/local_date.h"

namespace {

std::string LocaleDecimalSeparator()
{
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    return sep.empty() ? "." : sep;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace strivola::cli;
    // The system's reasons for a failed read or write in the user's language,
    // in the locale's characters (in the C character set they come out
    // transliterated); numbers are written by the program itself and keep the
    // C locale.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv, argv + argc);
    // The language comes first, so that everything said is in it.
    QStringList arguments;
    for (const std::string& arg : args)
        arguments << QString::fromLocal8Bit(arg.c_str());
    const strivola::lang::Translation translation(
        strivola::lang::AskedLanguage(arguments).value_or(strivola::lang::SystemLanguage()));
    FdSource in(0);
    FdSink out(1);
    if (const auto journal = JournalArguments(args))
        return RunJournal(*journal, LocaleDecimalSeparator(), in, out, std::cerr);
    const ParsedArguments parsed =
        ParseArguments(args, strivola::platform::Today().year, LocaleDecimalSeparator());
    if (!parsed.ok) {
        Complain(std::cerr) << parsed.error << '\n';
        Complain(std::cerr) << strivola::model::Tr("Cli", "Справка: strivola-calc --help") << '\n';
        return kExitUsage;
    }
    // Standard output is written with write(2) alone, so that no buffer is
    // left to flush unchecked at exit.
    return Run(parsed.options, in, out, std::cerr);
}
