#pragma once

#include <string>
#include <vector>

#include "journal/store.h"

// The journal's tables, version by version. Version 1 held the results as
// typed; version 2 keeps each result's levels beside it, so that a ranking
// is one query over stored numbers; version 3 gives each athlete and result
// a row version, which a change made from an old copy is checked against,
// and counts the journal's changes, so that a window sees another's.
namespace strivola::journal {

// A change to how the model works out a level is a change of the schema
// too: the next version's step fills every stored level anew (as the step
// to version 2 does), so that a stored level never differs from the model's.
inline constexpr int kSchemaVersion = 3;

// The statements that make version `version` from nothing: what a program of
// that version made (the tests build old journals with them).
std::vector<std::string> SchemaStatements(const Dialect& sql, int version);

// Indexes that only make reading faster belong to no version: every
// program's writes keep them up, so a journal with or without them is the
// same journal to a program of any version, and one made by an older
// program stays writable by it. A writer makes those missing, where it may.
void AddMissingIndexes(Store& store);
// For a load into a SQLite journal with no result yet, inside its
// transaction: drops the indexes (true) so that MakeIndexes makes them once
// at the end, a sort of every entry rather than one insert each. (A server
// would lock the table against readers for it.)
bool SetIndexesAside(Store& store);
void MakeIndexes(Store& store);

// Brings the store to kSchemaVersion in one transaction: made from nothing
// when empty, migrated step by step from an older version, with the
// indexes; a journal of this version gets the indexes it lacks. A newer
// version is left alone (the caller opens it read-only).
void MigrateSchema(Store& store);
// The same inside a transaction the caller holds: a file's first change
// makes its schema with it.
void MigrateInside(Store& store);

}  // namespace strivola::journal
