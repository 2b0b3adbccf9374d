/*
 * Loads a language's catalogue and answers text lookups from it, remembering each answer. Outside
 * Russian, a loaded catalogue is registered with the model layer at construction and withdrawn at
 * destruction.
 */
#include "lang/translation.h"

#include <QCoreApplication>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope.
static void InitCatalogues()
{
    Q_INIT_RESOURCE(translations);
}

namespace strivola::lang {

Translation::Translation(Language language) : language_(language)
{
    InitCatalogues();
    if (language_ == Language::Russian) {
        loaded_ = true;
        return;
    }
    loaded_ = translator_.load(catalogueFile(language_));
    if (loaded_)
        model::UseTexts(this);
}

Translation::~Translation()
{
    if (language_ != Language::Russian && loaded_) {
        model::UseTexts(nullptr);
        if (installed_)
            QCoreApplication::removeTranslator(&translator_);
    }
}

void Translation::installInto(QCoreApplication&)
{
    if (language_ != Language::Russian && loaded_)
        installed_ = QCoreApplication::installTranslator(&translator_);
}

std::string_view Translation::Translate(std::string_view context, std::string_view source) const
{
    // The separator keeps pairs apart: without it, "a" with "bc" and "ab" with "c" would share a
    // key.
    std::string key;
    key.reserve(context.size() + 1 + source.size());
    key.append(context).push_back('\x04');
    key.append(source);
    const std::lock_guard lock(mutex_);
    if (const auto found = asked_.find(key); found != asked_.end())
        return found->second;
    const QString text =
        translator_.translate(std::string(context).c_str(), std::string(source).c_str());
    std::string utf8 = text.isEmpty() ? std::string(source) : text.toStdString();
    // Entries are never erased and do not move when the map grows, so returned views last as long
    // as this object.
    return asked_.emplace(std::move(key), std::move(utf8)).first->second;
}

QString Translation::catalogueFile(Language language)
{
    return QString(":/i18n/strivola_%1.qm").arg(CodeOf(language));
}

}  // namespace strivola::lang
