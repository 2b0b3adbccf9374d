#pragma once

#include <QTranslator>

#include <mutex>
#include <string>
#include <unordered_map>

#include "lang/language.h"
#include "model/texts.h"

class QCoreApplication;

namespace strivola::lang {

// The program's texts in one language for as long as it lives: the
// toolkit's tr() and translate() once installed into an application, and
// the pure layers' model::Tr from its construction. Russian, the language
// the texts are written in, needs no catalogue and installs none.
class Translation final : public model::Texts {
public:
    explicit Translation(Language language);
    ~Translation() override;
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    Language language() const { return language_; }
    // Whether the catalogue of the language was found (always for Russian).
    bool loaded() const { return loaded_; }

    // Puts the catalogue into app's translators as well, for tr().
    void installInto(QCoreApplication& app);

    std::string_view Translate(std::string_view context, std::string_view source) const override;

    // The compiled catalogue of a language in the program's resources.
    static QString catalogueFile(Language language);

private:
    Language language_;
    bool loaded_ = false;
    bool installed_ = false;
    QTranslator translator_;
    mutable std::mutex mutex_;
    // Every text asked for so far, so that a view of it stays valid.
    mutable std::unordered_map<std::string, std::string> asked_;
};

}  // namespace strivola::lang
