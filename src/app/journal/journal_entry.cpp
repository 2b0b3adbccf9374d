// The journal module's entry point: the main window finds it by name.
#include <type_traits>

#include "app/journal/journal_module.h"
#include "app/journal/journal_window.h"

extern "C" __attribute__((visibility("default"))) QWidget* StrivolaNewJournalWindow(
    const strivola::app::JournalWindowLinks* links, QWidget* parent)
{
    return new strivola::app::JournalWindow(*links, parent);
}
static_assert(std::is_same_v<decltype(&StrivolaNewJournalWindow), strivola::app::JournalEntry>);
