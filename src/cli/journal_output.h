#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal.h"

// What strivola-calc journal writes: aligned text for a reader, CSV and
// JSON for scripts. Marks carry the given decimal separator; JSON numbers
// are exact.
namespace strivola::cli {

enum class JournalFormat { Text, Csv, Json };

// What tells an athlete from a namesake: "муж., 1990".
std::string AthleteDetails(const journal::Athlete& athlete);

std::string AthleteOutput(const journal::Athlete& athlete,
                          const std::vector<journal::Result>& results,
                          const std::vector<journal::Best>& best, JournalFormat format,
                          std::string_view decimalSeparator);
// The ranking of query, handed out a piece at a time; false once put
// refuses a piece.
bool RankOutput(const journal::Journal& journal, const journal::RankQuery& query,
                JournalFormat format, std::string_view decimalSeparator,
                const std::function<bool(std::string_view)>& put);
// The whole journal as one JSON array, handed out a piece at a time; false
// once put refuses a piece.
bool ExportJson(const journal::Journal& journal, std::string_view decimalSeparator,
                const std::function<bool(std::string_view)>& put);

}  // namespace strivola::cli
