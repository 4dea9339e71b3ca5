#include "engine/string_table_format.h"

#include <string_view>
#include <utility>

namespace {

bool Fail(std::string* error, int line, const std::string& what) {
  if (error) *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool ParseStringTable(const char* data, size_t size, std::map<std::string, std::string>* out,
                      std::string* error) {
  if (data == nullptr && size > 0) return Fail(error, 0, "no data");
  std::string_view text(data ? data : "", size);
  if (text.find('\0') != std::string_view::npos) return Fail(error, 0, "not a text file");
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::map<std::string, std::string> table;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;

    size_t i = 0, n = line.size();
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n || line[i] == ';') continue;

    size_t k = i;
    while (i < n && IsKeyChar(line[i])) ++i;
    if (i == k) return Fail(error, lineNo, "expected a key");
    std::string key(line.substr(k, i - k));
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n || line[i] != '=') return Fail(error, lineNo, "expected '=' after \"" + key + "\"");
    ++i;
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n || line[i] != '"') return Fail(error, lineNo, "expected a quoted value");
    ++i;

    std::string value;
    bool closed = false;
    while (i < n) {
      char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        value += c;
        continue;
      }
      if (i == n) break;
      char e = line[i++];
      if (e == 'n') value += '\n';
      else if (e == '"') value += '"';
      else if (e == '\\') value += '\\';
      else return Fail(error, lineNo, std::string("unknown escape \\") + e);
    }
    if (!closed) return Fail(error, lineNo, "unterminated value");
    while (i < n && IsBlank(line[i])) ++i;
    if (i != n) return Fail(error, lineNo, "text after the value");
    table[key] = std::move(value);
  }
  if (out) *out = std::move(table);
  return true;
}
