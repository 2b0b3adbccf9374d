#include "lang/language.h"

#include <QLocale>
#include <QRegularExpression>

namespace strivola::lang {

Language LanguageOf(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        // The language is what comes before the territory, script or encoding.
        const QString code = name.section(QRegularExpression("[-_.@]"), 0, 0).toLower();
        // Unknown codes are passed over: for "de-DE", "en-GB" the first gives nothing and the
        // second gives English.
        if (const auto known = LanguageNamed(code))
            return *known;
    }
    return Language::Russian;
}

QStringList UserLanguages(const Environment& environment, const QStringList& systemLanguages)
{
    // The toolkit's list on Unix is LANGUAGE's alone when that is set, so a list
    // of languages the program does not speak would hide the locale after it.
    QStringList languages = environment("LANGUAGE").split(':', Qt::SkipEmptyParts);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const QString locale = environment(name); !locale.isEmpty()) {
            languages << locale;
            break;
        }
    }
    return languages.isEmpty() ? systemLanguages : languages;
}

Language SystemLanguage()
{
    return LanguageOf(UserLanguages([](const char* name) { return qEnvironmentVariable(name); },
                                    QLocale::system().uiLanguages()));
}

std::optional<Language> LanguageNamed(QStringView code)
{
    if (code == u"ru")
        return Language::Russian;
    if (code == u"en")
        return Language::English;
    return std::nullopt;
}

std::optional<Language> AskedLanguage(const QStringList& arguments)
{
    std::optional<Language> asked;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == "--")
            break;
        // The value is consumed with its option, so a "--" right after "--lang" does not end the
        // scan. A later unknown code clears an earlier choice.
        if (arg == "--lang" && i + 1 < arguments.size())
            asked = LanguageNamed(arguments[++i]);
        else if (arg.startsWith("--lang="))
            asked = LanguageNamed(QStringView(arg).mid(7));
    }
    return asked;
}

QString CodeOf(Language language)
{
    return language == Language::English ? "en" : "ru";
}

}  // namespace strivola::lang
