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
    return Args(pattern, {arg});
}

std::string Args(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : 9;
        if (pattern[i] == '%' && n < args.size()) {
            out += args.begin()[n];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace strivola::model
