// The string-table cache. Paths and names are std::strings, so a table name
// of any length is safe (it simply names no file when too long for the disk).
#include "frame/string_tables.h"

#include <string>

#include "engine/string_table.h"

namespace {

const int kSlots = 10;

hgeStringTable* pStringTables[kSlots];
std::string szStringTableNames[kSlots];  // set once the slot holds a table

}  // namespace

void LoadStringTable(int slot, const char* name) {
  if (slot < 0 || slot >= kSlots || !name || pStringTables[slot]) return;
  const std::string path = std::string("Data/String/") + name + ".str";
  pStringTables[slot] = new hgeStringTable(path.c_str());
  szStringTableNames[slot] = name;
}

const char* GetTableString(const char* table, const char* key) {
  if (!table || !key) return nullptr;
  for (int i = 0; i < kSlots; ++i)
    if (pStringTables[i] && szStringTableNames[i] == table) return pStringTables[i]->GetString(key);
  for (int i = 0; i < kSlots; ++i) {
    if (pStringTables[i]) continue;
    LoadStringTable(i, table);
    return pStringTables[i] ? pStringTables[i]->GetString(key) : nullptr;
  }
  return nullptr;
}

void FreeStringTables() {
  for (int i = 0; i < kSlots; ++i) {
    delete pStringTables[i];
    pStringTables[i] = nullptr;
    szStringTableNames[i].clear();
  }
}
