// Cache of string tables ("Data/String/<name>.str"), each loaded on its first
// lookup and kept for the run. Ten tables at most; names are case-sensitive.
#pragma once

// The value of `key` in table `table`, or null (a missing key, a table file
// that could not be read, or an eleventh table); valid until FreeStringTables.
const char* GetTableString(const char* table, const char* key);
// Fills cache slot `slot` (0..9) with table `name` when the slot is empty. A
// missing file still fills the slot, with an empty table, so it is not tried
// again.
void LoadStringTable(int slot, const char* name);
// Deletes every cached table; the cache is empty afterwards.
void FreeStringTables();
