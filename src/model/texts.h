#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a user's text of a pure layer for the translation tools, which read
// STRIVOLA_TEXT(context, source) as the toolkit's QT_TRANSLATE_NOOP: the
// Russian source is the text shown in Russian and the key of its translation.
#define STRIVOLA_TEXT(context, source) source

// The pure layers word their texts in Russian and show them through Tr,
// which a face that speaks another language fills with a catalogue of its
// own (the windows' and strivola-calc's, over the toolkit's translations).
namespace strivola::model {

class Texts {
public:
    virtual ~Texts() = default;
    // The text for source in the user's language; the view stays valid for
    // the life of the catalogue.
    virtual std::string_view Translate(std::string_view context, std::string_view source) const = 0;
};

// Puts texts in force for the whole process (nullptr: the Russian sources),
// before any thread asks for a text.
void UseTexts(const Texts* texts);

// The user's text for source in context. The translation tools read a call
// with literals as the toolkit's translate(), so Tr("Ctx", "текст") both
// marks and shows a text.
std::string_view Tr(std::string_view context, std::string_view source);

// pattern with every "%1" replaced by arg, as the toolkit's QString::arg
// fills a translated pattern.
std::string Arg(std::string_view pattern, std::string_view arg);
// The same with "%1" to "%9" replaced by the args in their order.
std::string Args(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace strivola::model
