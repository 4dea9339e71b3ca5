/*
 * Parses the font description in one pass, line by line: each line is split into a tag and
 * key/value views, then the tag decides which numbers are read and range-checked. Checks that need
 * the whole file, such as the char count and the page bounds, wait until the last line. Everything
 * is collected in a private description that reaches the caller only on success, so a refused file
 * leaves the caller's object as it was.
 */
#include "engine/font_format.h"

#include <charconv>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/text_format.h"

namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

// Bounds on what a file may state; they also keep later sums small, since x + width can reach
// 32768 at most and fits an int.
constexpr int kMaxPageSize = 16384;
constexpr int kMaxMetric = 4096;

using text_format::Fail;
using text_format::IsBlank;

// Splits `tag key=value key="quoted value" ...`.
bool Tokenize(std::string_view s, std::string_view* tag, Pairs* pairs, std::string* why) {
  // The tag and pairs are views into `s`, so they last only as long as its text. A blank line
  // succeeds with an empty tag and no pairs.
  size_t i = 0, n = s.size();
  auto skip = [&] {
    while (i < n && IsBlank(s[i])) ++i;
  };
  skip();
  size_t start = i;
  while (i < n && !IsBlank(s[i])) ++i;
  *tag = s.substr(start, i - start);
  pairs->clear();
  for (;;) {
    skip();
    if (i >= n) return true;
    size_t k = i;
    while (i < n && s[i] != '=' && !IsBlank(s[i])) ++i;
    // The '=' must touch the key: "x =3" stops at the blank and is refused.
    if (i >= n || s[i] != '=') {
      *why = "expected key=value";
      return false;
    }
    std::string_view key = s.substr(k, i - k);
    ++i;  // '='
    std::string_view value;
    if (i < n && s[i] == '"') {
      // There are no escapes: the value ends at the next quote, and "" gives an empty value.
      size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) {
        *why = "unterminated quoted value";
        return false;
      }
      value = s.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t v = i;
      while (i < n && !IsBlank(s[i])) ++i;
      value = s.substr(v, i - v);
    }
    if (key.empty()) {
      *why = "empty key";
      return false;
    }
    pairs->emplace_back(key, value);
  }
}

// With a repeated key the first one wins. The pointer leads into `pairs` and is stale once the
// next line is tokenized.
const std::string_view* Find(const Pairs& pairs, std::string_view key) {
  for (const auto& p : pairs)
    if (p.first == key) return &p.second;
  return nullptr;
}

// A whole-number value within [lo, hi]; `required` false leaves *out as it was when absent.
bool Int(const Pairs& pairs, std::string_view key, int lo, int hi, bool required, int* out,
         std::string* why) {
  const std::string_view* v = Find(pairs, key);
  if (v == nullptr) {
    if (!required) return true;
    *why = "missing " + std::string(key);
    return false;
  }
  int value = 0;
  const char* b = v->data();
  const char* e = b + v->size();
  auto res = std::from_chars(b, e, value);
  // The number must fill the whole value: "12px" stops early and "+5" does not start, so both are
  // refused. A value too big for an int also lands here, not in the range check.
  if (v->empty() || res.ec != std::errc() || res.ptr != e) {
    *why = std::string(key) + " is not a number";
    return false;
  }
  if (value < lo || value > hi) {
    *why = std::string(key) + " out of range";
    return false;
  }
  *out = value;
  return true;
}

// The page must stay inside the font's folder: no absolute path, no "..".
bool SafeRelativePath(std::string_view p) {
  if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
  if (p.size() >= 2 && p[1] == ':') return false;
  size_t start = 0;
  // Runs one step past the end so that the last component is compared too. Only a whole component
  // counts: "a/../b" is refused, "a..b" passes.
  for (size_t i = 0; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/' || p[i] == '\\') {
      if (p.substr(start, i - start) == "..") return false;
      start = i + 1;
    }
  }
  return true;
}

}  // namespace

bool ParseFnt(const char* data, size_t size, FontDesc* out, std::string* error) {
  std::string_view text;
  if (const char* why = text_format::OpenText(data, size, &text)) return Fail(error, 0, why);

  auto d = std::make_unique<FontDesc>();
  bool haveCommon = false, havePage = false;
  int charsCount = -1, charLines = 0;
  std::string why;
  std::string_view tag;
  Pairs pairs;
  text_format::Lines lines(text);
  std::string_view line;
  while (lines.Next(&line)) {
    const int lineNo = lines.Number();
    if (!Tokenize(line, &tag, &pairs, &why)) return Fail(error, lineNo, why);
    if (tag.empty()) continue;

    if (tag == "common") {
      if (haveCommon) return Fail(error, lineNo, "second common line");
      // `pages` may be left out, but when given it must be 1.
      int pages = 1;
      if (!Int(pairs, "lineHeight", 1, kMaxMetric, true, &d->lineHeight, &why) ||
          !Int(pairs, "base", 0, kMaxMetric, true, &d->base, &why) ||
          !Int(pairs, "scaleW", 1, kMaxPageSize, true, &d->scaleW, &why) ||
          !Int(pairs, "scaleH", 1, kMaxPageSize, true, &d->scaleH, &why) ||
          !Int(pairs, "pages", 1, 1, false, &pages, &why))
        return Fail(error, lineNo, why);
      haveCommon = true;
    } else if (tag == "page") {
      if (havePage) return Fail(error, lineNo, "only one page is supported");
      int id = 0;
      if (!Int(pairs, "id", 0, 0, true, &id, &why)) return Fail(error, lineNo, why);
      const std::string_view* file = Find(pairs, "file");
      if (file == nullptr) return Fail(error, lineNo, "missing file");
      if (!SafeRelativePath(*file)) return Fail(error, lineNo, "bad page file name");
      d->pageFile.assign(file->data(), file->size());
      havePage = true;
    } else if (tag == "chars") {
      // Stays -1 without a chars line, which turns off the count check at the end; a later chars
      // line replaces an earlier count.
      if (!Int(pairs, "count", 0, 256, true, &charsCount, &why)) return Fail(error, lineNo, why);
    } else if (tag == "char") {
      int id = 0, page = 0;
      FontGlyph g;
      if (!Int(pairs, "id", 0, 255, true, &id, &why) ||
          !Int(pairs, "x", 0, kMaxPageSize, true, &g.x, &why) ||
          !Int(pairs, "y", 0, kMaxPageSize, true, &g.y, &why) ||
          !Int(pairs, "width", 0, kMaxPageSize, true, &g.width, &why) ||
          !Int(pairs, "height", 0, kMaxPageSize, true, &g.height, &why) ||
          !Int(pairs, "xoffset", -kMaxMetric, kMaxMetric, true, &g.xoffset, &why) ||
          !Int(pairs, "yoffset", -kMaxMetric, kMaxMetric, true, &g.yoffset, &why) ||
          !Int(pairs, "xadvance", -kMaxMetric, kMaxMetric, true, &g.xadvance, &why) ||
          !Int(pairs, "page", 0, 0, false, &page, &why))
        return Fail(error, lineNo, why);
      // Refusing repeats keeps `charLines` equal to the number of filled glyph slots, so a doubled
      // char cannot make up for a lost one in the count.
      if (d->glyphs[id].present) return Fail(error, lineNo, "char " + std::to_string(id) + " given twice");
      g.present = true;
      d->glyphs[id] = g;
      ++charLines;
    } else if (tag == "kerning") {
      FontKerning k;
      if (!Int(pairs, "first", 0, 255, true, &k.first, &why) ||
          !Int(pairs, "second", 0, 255, true, &k.second, &why) ||
          !Int(pairs, "amount", -kMaxMetric, kMaxMetric, true, &k.amount, &why))
        return Fail(error, lineNo, why);
      // Pairs are kept in file order, repeats included, and may name chars that have no glyph.
      d->kernings.push_back(k);
    }
    // "info", "kernings" and anything else: only checked for form.
  }

  const int lineNo = lines.Number();
  if (!haveCommon) return Fail(error, lineNo, "missing common line");
  if (!havePage) return Fail(error, lineNo, "missing page line");
  if (charLines == 0) return Fail(error, lineNo, "no char lines");
  // A file that states 95 chars but ends after 94 char lines is refused here.
  if (charsCount >= 0 && charsCount != charLines)
    return Fail(error, lineNo,
                "chars count " + std::to_string(charsCount) + " but " + std::to_string(charLines) + " char lines");
  // Waits for the end because the common line may come after char lines. On a page 256 wide, x =
  // 250 with width 10 reaches 260 and is refused; a sum of exactly 256 passes.
  for (int id = 0; id < 256; ++id) {
    const FontGlyph& g = d->glyphs[id];
    if (g.present && (g.x + g.width > d->scaleW || g.y + g.height > d->scaleH))
      return Fail(error, lineNo, "char " + std::to_string(id) + " lies outside the page");
  }
  // A null `out` makes the call a check of the file only.
  if (out) *out = std::move(*d);
  return true;
}
