#include "model/texts.h"

#include <atomic>

namespace strivola::model {

namespace {

// The one place the process's language lives: a language is a choice of the
// whole process, as the toolkit's own installed translators are.
std::atomic<const Texts*>& InForce()
{
    static std::atomic<const Texts*> texts{nullptr};
    return texts;
}

}  // namespace

void UseTexts(const Texts* texts)
{
    InForce().store(texts, std::memory_order_release);
}

std::string_view Tr(std::string_view context, std::string_view source)
{
    const Texts* texts = InForce().load(std::memory_order_acquire);
    return texts ? texts->Translate(context, source) : source;
}

std::string Arg(std::string_view pattern, std::string_view arg)
{
    std::string out;
    out.reserve(pattern.size() + arg.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '1') {
            out += arg;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace strivola::model
