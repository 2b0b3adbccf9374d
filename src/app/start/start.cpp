#include "app/start/start.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string_view>

#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "app/start/open_display.h"
#include "app/table/table_commands.h"
#include "lang/translation.h"
#include "platform/display.h"
#include "sheet/messages.h"
#include "widgets/dialogs.h"
#include "widgets/picture_style.h"
#include "widgets/window_role.h"

namespace strivola::app {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kNoDisplayStatus = 1;
constexpr int kWriteFailedStatus = 1;

void NameTheProgram()
{
    QCoreApplication::setApplicationName("strivola");
    QCoreApplication::setApplicationVersion(STRIVOLA_VERSION);
}

// False, with errno telling why, when the text did not reach the stream.
bool Print(std::FILE* stream, const QString& text)
{
    errno = 0;
    return std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

// Answers help, version and refusals; -1 when the window is to be opened.
int Answer(const CommandLine& asked)
{
    switch (asked.action) {
        case CommandLine::Action::Print:
            // A help or version that went nowhere (a full disk, a closed
            // output) is a failure, as strivola-calc reports it.
            if (!Print(stdout, asked.text)) {
                const int error = errno;
                Print(stderr, QString::fromStdString(
                                  "strivola: " +
                                  sheet::WriteErrorMessage(sheet::FileErrorReason(error)) + '\n'));
                return kWriteFailedStatus;
            }
            return 0;
        case CommandLine::Action::Refuse:
            Print(stderr,
                  QCoreApplication::translate("Start", "strivola: %1\nПодробнее: strivola --help\n")
                      .arg(asked.text));
            return kUsageStatus;
        default:
            return -1;
    }
}

int ShowMainWindow(QApplication& app, lang::Language language, SettingsStore& store)
{
    widgets::QtDialogs dialogs(PreviewInPrintModule);
    MainWindowSettings settings{&dialogs, {}};
    settings.store = &store;
    settings.language = language;
    TForm1 Form1(settings);
    if (const QScreen* screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.frameGeometry().center() +
                   Form1.pos());
    Form1.show();
    return app.exec();
}

// The option name as it stands among the arguments: "--bogus", "-x", the part of
// "--name=value" before the "=".
QString AsTyped(const QStringList& arguments, const QString& name)
{
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--"))
            break;
        for (const QString& dashes : {QStringLiteral("--"), QStringLiteral("-")}) {
            const QString option = dashes + name;
            if (arg == option || arg.startsWith(option + QLatin1Char('=')))
                return option;
        }
    }
    return QStringLiteral("--") + name;
}

// True when nothing names a display for the window: the platform is the
// toolkit's default or X11, no -platform or -display is given, and the
// environment names none (platform::NoDisplayInEnvironment: neither DISPLAY
// nor WAYLAND_DISPLAY on Linux; never on Windows). The toolkit would then abort with a
// message about reinstalling it. Anything else (a Wayland session, offscreen,
// VNC, a display given on the command line) is left for the toolkit to open.
bool NoDisplayNamed(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        for (const std::string_view name : {"platform", "display"}) {
            for (const std::string_view dashes : {"-", "--"}) {
                if (arg.size() >= dashes.size() + name.size() && arg.starts_with(dashes) &&
                    arg.substr(dashes.size(), name.size()) == name &&
                    (arg.size() == dashes.size() + name.size() ||
                     arg[dashes.size() + name.size()] == '='))
                    return false;
            }
        }
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb" && !platform.startsWith("xcb:"))
        return false;
    return platform::NoDisplayInEnvironment();
}

}  // namespace

bool InstallToolkitTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void InstallLanguage(QCoreApplication& app, lang::Translation& translation)
{
    // The toolkit speaks English of itself.
    if (translation.language() == lang::Language::Russian)
        InstallToolkitTranslation(app);
    else
        translation.installInto(app);
}

void PrepareWindows(QApplication& app)
{
    lang::Translation russian(lang::Language::Russian);  // installs no catalogue
    PrepareWindows(app, russian);
}

lang::Language ChosenLanguage(const QStringList& arguments, const SettingsStore& store)
{
    if (const auto asked = lang::AskedLanguage(arguments))
        return *asked;
    return store.language().value_or(lang::SystemLanguage());
}

void PrepareWindows(QApplication& app, lang::Translation& translation)
{
    NameTheProgram();
    QGuiApplication::setDesktopFileName("strivola");
    InstallLanguage(app, translation);
    widgets::UsePictureStyle();
    widgets::UseWindowRole();
}

CommandLine ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // One dash and a word is one option, as the toolkit's own are: "-reverse" is not
    // "-r -e -v ...", which would read as a request for the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate(
        "Start",
        "Равноценные результаты во всех видах лёгкой атлетики и прогнозы мировых рекордов.\n"
        "Понимает и ключи самой библиотеки Qt, например -platform и -style."));
    // Not addHelpOption(): its --help-all would list the toolkit's options only once a display
    // is open. The line itself is the toolkit's, in its translation.
    const QCommandLineOption help(
        {"h", "help"},
        QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption language(
        "lang",
        QCoreApplication::translate("Start",
                                    "Язык интерфейса, ru или en; программа запомнит выбор."),
        "ru|en");
    parser.addOption(language);
    const bool understood = parser.parse(arguments);
    if (parser.isSet(help))
        return {CommandLine::Action::Print, parser.helpText()};
    if (parser.isSet(version))
        return {CommandLine::Action::Print,
                QString("%1 %2\n").arg(QCoreApplication::applicationName(),
                                       QCoreApplication::applicationVersion())};
    if (!understood) {
        // The toolkit's parser names an unknown option without its dashes; the
        // user is shown it as typed.
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return {CommandLine::Action::Refuse, parser.errorText()};
        return {CommandLine::Action::Refuse,
                QCoreApplication::translate("Start", "неизвестный параметр «%1»")
                    .arg(AsTyped(arguments, unknown.first()))};
    }
    if (parser.isSet(language) && !lang::LanguageNamed(parser.value(language)))
        return {CommandLine::Action::Refuse,
                QCoreApplication::translate("Start", "--lang: ожидается ru или en, а не «%1»")
                    .arg(parser.value(language))};
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Refuse,
                QCoreApplication::translate("Start", "лишний аргумент «%1»")
                    .arg(parser.positionalArguments().first())};
    return {};
}

QStringList WithoutToolkitOptions(const QStringList& arguments)
{
    // Qt's own (QGuiApplication, QApplication) and its X11 platform's; each is also
    // understood with two dashes.
    static const QStringList kFlags = {"reverse", "widgetcount", "testability", "nograb", "dograb"};
    static const QStringList kValued = {"platform",        "platformpluginpath",
                                        "platformtheme",   "plugin",
                                        "qwindowgeometry", "geometry",
                                        "qwindowtitle",    "title",
                                        "qwindowicon",     "icon",
                                        "session",         "style",
                                        "stylesheet",      "qmljsdebugger",
                                        "display",         "name",
                                        "visual"};
    static const QStringList kJoined = {"style=", "stylesheet=", "qmljsdebugger="};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const QString name = arg.startsWith("--") ? arg.mid(2) : arg.mid(1);
        const bool option = i > 0 && arg.startsWith('-');
        if (option && kFlags.contains(name))
            continue;
        if (option && kValued.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (option && std::any_of(kJoined.begin(), kJoined.end(),
                                  [&](const QString& j) { return name.startsWith(j); }))
            continue;
        kept << arg;
    }
    return kept;
}

int Start(int argc, char** argv)
{
    const bool noDisplay = NoDisplayNamed(argc, argv);
    if (argc > 1 || noDisplay) {
        // The command line is answered before any display is opened, so that help, version
        // and a refusal come on a text console too, rather than the toolkit's abort for a
        // display it cannot open.
        QCoreApplication console(argc, argv);
        NameTheProgram();
        const QStringList arguments = WithoutToolkitOptions(console.arguments());
        const SettingsStore store(SettingsStore::StandardFileName());
        lang::Translation translation(ChosenLanguage(arguments, store));
        InstallLanguage(console, translation);
        const int status = Answer(ReadCommandLine(arguments));
        if (status >= 0)
            return status;
        if (noDisplay) {
            Print(stderr, QCoreApplication::translate(
                              "Start",
                              "strivola: нет дисплея для окна: не заданы ни DISPLAY, ни "
                              "WAYLAND_DISPLAY. Расчёты без окна: strivola-calc\n"));
            return kNoDisplayStatus;
        }
    }
    const std::unique_ptr<QApplication> app = OpenDisplay(argc, argv);
    NameTheProgram();
    const QStringList arguments = WithoutToolkitOptions(app->arguments());
    SettingsStore store(SettingsStore::StandardFileName());
    // An explicit choice stays for the next runs.
    if (const auto asked = lang::AskedLanguage(arguments))
        store.setLanguage(*asked);
    lang::Translation translation(ChosenLanguage(arguments, store));
    PrepareWindows(*app, translation);
    return ShowMainWindow(*app, translation.language(), store);
}

}  // namespace strivola::app
