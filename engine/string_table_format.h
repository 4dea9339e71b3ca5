// Reader of `.str` string tables: one `key = "value"` a line. Blank lines and
// lines starting with `;` are skipped; keys are letters, digits and `_`
// (case-sensitive); in values `\n` is a line break, `\"` a quote and `\\` a
// backslash. A later duplicate key replaces the earlier one. Pure: no engine
// calls, only the standard library.
#pragma once

#include <cstddef>
#include <map>
#include <string>

// Any other escape, an unquoted or unterminated value, text after the closing
// quote, a bad key or a NUL byte gives false with `error` set (naming the
// line) and leaves `out` untouched.
bool ParseStringTable(const char* data, size_t size, std::map<std::string, std::string>* out,
                      std::string* error);
