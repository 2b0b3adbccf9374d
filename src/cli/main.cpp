#include <QLocale>

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"

namespace {

int CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

std::string LocaleDecimalSeparator()
{
    const std::string sep = QLocale::system().decimalPoint().toStdString();
    return sep.empty() ? "." : sep;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace strivola::cli;
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv, argv + argc);
    const ParsedArguments parsed = ParseArguments(args, CurrentYear(), LocaleDecimalSeparator());
    if (!parsed.ok) {
        std::cerr << "strivola-calc: " << parsed.error << "\nСправка: strivola-calc --help\n";
        return kExitUsage;
    }
    return Run(parsed.options, std::cin, std::cout, std::cerr);
}
