#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// The languages the program speaks and how one is chosen.
namespace strivola::lang {

enum class Language { Russian, English };

// The language of a list of the user's interface languages, best first, as
// QLocale::uiLanguages() gives them ("en-GB", "ru_RU", "C"): the first one
// the program speaks wins; none of them, the C and POSIX locales included,
// gives Russian.
Language LanguageOf(const QStringList& uiLanguages);

// The value of an environment variable, empty when it is not set.
using Environment = std::function<QString(const char* name)>;

// The user's languages, best first: those LANGUAGE lists (colon-separated),
// then the locale of messages (LC_ALL, else LC_MESSAGES, else LANG, the first
// one set). Where none of them is set (as on Windows) the system's own list,
// systemLanguages, as QLocale::uiLanguages() gives it.
QStringList UserLanguages(const Environment& environment, const QStringList& systemLanguages);

// LanguageOf the user's languages in this process's environment.
Language SystemLanguage();

// The language of a code as the command line and the settings write it
// ("ru", "en"); nothing for any other text.
std::optional<Language> LanguageNamed(QStringView code);
QString CodeOf(Language language);

// The language a command line asks for with "--lang CODE" or "--lang=CODE"
// (the last one before "--" wins); nothing when it asks for none or names
// a language the program does not speak, which its parser refuses.
std::optional<Language> AskedLanguage(const QStringList& arguments);

}  // namespace strivola::lang
