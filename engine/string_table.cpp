/*
 * Reads the whole file through the engine, lets ParseStringTable fill the map and then answers
 * lookups from that map alone; the engine is held only while the constructor runs.
 */
#include "engine/string_table.h"

#include "engine/hge.h"
#include "engine/string_table_format.h"

hgeStringTable::hgeStringTable(const char* filename) {
  HGE* hge = hgeCreate(HGE_VERSION);
  if (hge == nullptr) return;
  DWORD size = 0;
  void* data = filename ? hge->Resource_Load(filename, &size) : nullptr;
  if (data == nullptr) {
    hge->System_Log("String table \"%s\": the file cannot be read", filename ? filename : "");
  } else {
    std::string error;
    if (!ParseStringTable(static_cast<const char*>(data), size, &strings_, &error))
      hge->System_Log("String table \"%s\": %s", filename, error.c_str());
    // The parser has copied keys and values into strings_, so the buffer can go whether or not the
    // parse succeeded.
    hge->Resource_Free(data);
  }
  hge->Release();
}

const char* hgeStringTable::GetString(const char* name) const {
  if (name == nullptr) return nullptr;
  auto it = strings_.find(name);
  return it == strings_.end() ? nullptr : it->second.c_str();
}
