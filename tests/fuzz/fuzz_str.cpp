// Feeds any bytes to the string-table reader. Keys it accepts are never
// empty and hold only letters, digits and '_'.
#include "engine/string_table_format.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> table;
  std::string error;
  if (!ParseStringTable(reinterpret_cast<const char*>(data), size, &table, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& entry : table) {
    if (entry.first.empty()) std::abort();
    for (char c : entry.first) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      if (!ok) std::abort();
    }
  }
  return 0;
}
