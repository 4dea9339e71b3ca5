// A table of texts read from a `.str` file (see string_table_format.h).
// A file that is missing or damaged gives a table without strings and one
// log line naming it.
#pragma once

#include <map>
#include <string>

class hgeStringTable {
public:
  explicit hgeStringTable(const char* filename);
  ~hgeStringTable() = default;
  hgeStringTable(const hgeStringTable&) = delete;
  hgeStringTable& operator=(const hgeStringTable&) = delete;

  // The value, valid as long as the table lives; null for a missing key.
  const char* GetString(const char* name) const;
  size_t Count() const { return strings_.size(); }

private:
  std::map<std::string, std::string> strings_;
};
