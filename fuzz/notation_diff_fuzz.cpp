// The model's parse routines against a second reading of the notation
// written apart from them: the first byte chooses a time, or a mark under a
// comma or a point, the rest is the text. Both must accept the same texts,
// agree to the bit on every value, and leave 0 after a refusal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "model/notation.h"
#include "notation_grammar.h"

namespace {

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace strivola;
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    double model = -1;
    double grammar = -1;
    bool modelOk = false;
    bool grammarOk = false;
    switch (data[0] % 3) {
        case 0:
            modelOk = model::ParseTimeRes(text, model);
            grammarOk = fuzzing::ReadTime(text, grammar);
            break;
        case 1:
            modelOk = model::ParseMarkRes(text, model, ",");
            grammarOk = fuzzing::ReadMark(text, ',', grammar);
            break;
        default:
            modelOk = model::ParseMarkRes(text, model, ".");
            grammarOk = fuzzing::ReadMark(text, '.', grammar);
            break;
    }
    if (modelOk != grammarOk || !SameBits(model, grammar))
        std::abort();
    if (!modelOk && !SameBits(model, 0.0))
        std::abort();
    return 0;
}
