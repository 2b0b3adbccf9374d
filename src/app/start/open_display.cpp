#include "app/start/open_display.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/main/settings_store.h"
#include "app/start/start.h"
#include "lang/translation.h"

namespace strivola::app {

namespace {

constexpr int kNoDisplayStatus = 1;

// A message of the toolkit's, held while the display opens.
struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What the message handler needs: it is a plain function, called with no
// context of its own, while the application is being made.
struct Opening {
    // The command line as given: the toolkit takes its own options out of
    // argv while it opens the display.
    QByteArrayList arguments;
    QtMessageHandler behind = nullptr;
    QList<Held> held;
};

Opening*& Current()
{
    static Opening* current = nullptr;
    return current;
}

// The value of one of the toolkit's options, read as it reads them
// ("-display :1", "--platform xcb"); empty when not given.
QByteArray ToolkitValue(const Opening& o, std::string_view name)
{
    QByteArray value;
    for (qsizetype i = 1; i + 1 < o.arguments.size(); ++i) {
        std::string_view arg(o.arguments[i].constData(), std::size_t(o.arguments[i].size()));
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg.starts_with('-') && arg.substr(1) == name)
            value = o.arguments[++i];
    }
    return value;
}

// The X display the toolkit tried, when it tried one: the platform is X11 (the
// default, or asked for) and a display is named.
QString XDisplayTried(const Opening& o)
{
    QByteArray platform = ToolkitValue(o, "platform");
    if (platform.isEmpty())
        platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb" && !platform.startsWith("xcb:"))
        return {};
    QByteArray display = ToolkitValue(o, "display");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");
    return QString::fromLocal8Bit(display);
}

[[noreturn]] void RefuseToStart(const Opening& o)
{
    QByteArray text;
    if (const QString display = XDisplayTried(o); !display.isEmpty()) {
        QStringList arguments;
        for (const QByteArray& arg : o.arguments)
            arguments << QString::fromLocal8Bit(arg);
        const SettingsStore store(SettingsStore::StandardFileName());
        const lang::Translation translation(
            ChosenLanguage(WithoutToolkitOptions(arguments), store));
        const std::string_view words = translation.Translate(
            "Start", QT_TRANSLATE_NOOP("Start",
                                       "strivola: не удаётся подключиться к дисплею «%1». "
                                       "Расчёты без окна: strivola-calc\n"));
        text = QString::fromUtf8(words.data(), qsizetype(words.size())).arg(display).toLocal8Bit();
    } else {
        // The toolkit's own account, which names the platform it tried.
        for (const Held& h : o.held) {
            const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
            text += qFormatLogMessage(h.type, context, h.text).toLocal8Bit() + '\n';
        }
    }
    std::fputs(text.constData(), stderr);
    std::fflush(stderr);
    // The application is half made: nothing of it is to be torn down.
    std::_Exit(kNoDisplayStatus);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Opening& o = *Current();
    o.held.push_back({type, QByteArray(context.category), text});
    if (type == QtFatalMsg)
        RefuseToStart(o);
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv)
{
    Opening opening;
    for (int i = 0; i < argc; ++i)
        opening.arguments << QByteArray(argv[i]);
    Current() = &opening;
    opening.behind = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(opening.behind);
    Current() = nullptr;
    for (const Held& h : opening.held) {
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
        opening.behind(h.type, context, h.text);
    }
    return app;
}

}  // namespace strivola::app
