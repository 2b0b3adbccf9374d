#pragma once

#include <QLatin1StringView>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <iterator>

// What every test and benchmark program does with the toolkit's messages: the
// offscreen platform says that it lacks a feature each time a window asks for it,
// hundreds of times a run, which buries a real warning. Those lines, and only
// those, are dropped; every other message, ours or the toolkit's, goes on to the
// handler that was there before (QtTest's log in a test, standard error otherwise).
namespace strivola::testing {

// The offscreen platform's words, exactly as the toolkit writes them, without a
// category of their own. A new one is added here once it is seen in a run.
inline constexpr QLatin1StringView kPlatformChatter[] = {
    QLatin1StringView("This plugin does not support propagateSizeHints()"),
    QLatin1StringView("This plugin does not support raise()"),
    QLatin1StringView("This plugin does not support grabbing the keyboard"),
};

inline bool IsPlatformChatter(QtMsgType type, const QMessageLogContext& context,
                              const QString& message)
{
    if (type != QtWarningMsg || !context.category || qstrcmp(context.category, "default") != 0)
        return false;
    return std::any_of(std::begin(kPlatformChatter), std::end(kPlatformChatter),
                       [&](QLatin1StringView chatter) { return message == chatter; });
}

// The handler the chatter filter passes the rest on to. The toolkit takes a plain
// function, so the one it stands in front of is kept here.
inline QtMessageHandler& HandlerBehindFilter()
{
    static QtMessageHandler behind = nullptr;
    return behind;
}

inline void FilterPlatformChatter(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message)
{
    if (!IsPlatformChatter(type, context, message))
        HandlerBehindFilter()(type, context, message);
}

// Puts the filter in front of the handler in place now; the toolkit answers with its
// own default handler when none was installed. Once is enough, until that handler changes.
inline void DropPlatformChatter()
{
    QtMessageHandler behind = qInstallMessageHandler(FilterPlatformChatter);
    if (behind != FilterPlatformChatter)
        HandlerBehindFilter() = behind;
}

}  // namespace strivola::testing
