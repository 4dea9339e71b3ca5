/*
 * Turns the text into a map in one pass, with a single index walking each line from left to right:
 * blanks, key, '=', opening quote, value, closing quote. The first check that fails returns
 * through Fail with the line number. Entries gather in a local map, which is moved to the caller
 * only after the last line has passed.
 */
#include "engine/string_table_format.h"

#include <string_view>
#include <utility>

#include "engine/text_format.h"

namespace {

using text_format::Fail;
using text_format::IsBlank;

bool IsKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool ParseStringTable(const char* data, size_t size, std::map<std::string, std::string>* out,
                      std::string* error) {
  std::string_view text;
  if (const char* why = text_format::OpenText(data, size, &text)) return Fail(error, 0, why);

  std::map<std::string, std::string> table;
  text_format::Lines lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    const int lineNo = lines.Number();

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
      // A backslash that ends the line leaves `closed` false, so it is reported below as an
      // unterminated value.
      if (i == n) break;
      char e = line[i++];
      if (e == 'n') value += '\n';
      else if (e == '"') value += '"';
      else if (e == '\\') value += '\\';
      else return Fail(error, lineNo, std::string("unknown escape \\") + e);
    }
    if (!closed) return Fail(error, lineNo, "unterminated value");
    while (i < n && IsBlank(line[i])) ++i;
    // The '\r' of a Windows line end was skipped as a blank; a `;` remark after the value is
    // refused.
    if (i != n) return Fail(error, lineNo, "text after the value");
    table[key] = std::move(value);
  }
  if (out) *out = std::move(table);
  return true;
}
