// What the text-file readers share: the check that the bytes are text at all,
// the walk through the lines, the blanks between words and names compared
// without case. Only the standard library, like the readers themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text_format {

// Spaces, tabs and the '\r' of Windows line ends.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// ASCII lower case, whatever the process locale: names in files and paths
// match without case the way Windows matches them.
inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Sets *error (when given) to "line N: what"; false, for `return Fail(...)`.
inline bool Fail(std::string* error, int line, const std::string& what) {
  if (error) *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

// Why `data` cannot be read as text ("no data", "not a text file"), or
// nullptr with *text set to it, without a leading UTF-8 byte order mark.
inline const char* OpenText(const char* data, size_t size, std::string_view* text) {
  if (data == nullptr && size > 0) return "no data";
  std::string_view t(data ? data : "", size);
  if (t.find('\0') != std::string_view::npos) return "not a text file";
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  *text = t;
  return nullptr;
}

// The lines of a text, numbered from 1, without their '\n'; a last line
// with no '\n' counts, nothing after a final '\n' does.
class Lines {
public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool Next(std::string_view* line) {
    if (pos_ >= text_.size()) return false;
    size_t eol = text_.find('\n', pos_);
    if (eol == std::string_view::npos) eol = text_.size();
    *line = text_.substr(pos_, eol - pos_);
    pos_ = eol + 1;
    ++number_;
    return true;
  }
  // The number of the line Next gave last (0 before the first).
  int Number() const { return number_; }

private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace text_format
