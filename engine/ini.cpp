#include "engine/ini.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/text_format.h"

namespace {

// A settings file is a few kilobytes; anything this big is not one, and
// reading it whole would only waste memory.
constexpr long long kMaxFileSize = 16LL << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& s, size_t from, size_t to) {
  while (from < to && IsBlank(s[from])) ++from;
  while (to > from && IsBlank(s[to - 1])) --to;
  return s.substr(from, to - from);
}

using text_format::SameNoCase;

// What a value may hold when written: nothing from the first line break (or
// NUL) on, so no text can add lines of its own to the file.
std::string CutAtLineBreak(const std::string& s) {
  size_t n = s.find_first_of(std::string("\n\r\0", 3));
  return n == std::string::npos ? s : s.substr(0, n);
}

// atoi in the C locale, saturated instead of overflowing.
int ParseInt(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (IsBlank(s[i]) || s[i] == '\n')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > (long long)INT_MAX + 1) v = (long long)INT_MAX + 1;
  }
  if (neg) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return int(v);
}

// atof in the C locale, decimal notation only: "inf", "nan" and hex floats
// read as 0 (a speed of NaN would poison everything it touches); values past
// the float range saturate.
float ParseFloat(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (IsBlank(s[i]) || s[i] == '\n')) ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
      i = j;
    }
  }
  std::string num = s.substr(start, i - start);
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  double d = c_locale ? strtod_l(num.c_str(), nullptr, c_locale) : strtod(num.c_str(), nullptr);
  if (std::isnan(d)) return 0.0f;
  if (d > FLT_MAX) return FLT_MAX;
  if (d < -FLT_MAX) return -FLT_MAX;
  return float(d);
}

// False on a read error or past kMaxFileSize (the file grew meanwhile).
bool ReadAll(int fd, std::string* data) {
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    data->append(buf, size_t(n));
    if ((long long)data->size() > kMaxFileSize) return false;
  }
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

IniFile::IniFile(std::string path, LogFn log) { Open(std::move(path), std::move(log)); }

void IniFile::Open(std::string path, LogFn log) {
  path_ = std::move(path);
  log_ = std::move(log);
  lines_.clear();
  readable_ = true;
  crlf_ = false;
  stamp_mtime_ = -1;
  stamp_size_ = -1;
  stamp_ino_ = 0;
  stamp_dev_ = 0;
  stamp_valid_ = false;
  check_due_ = true;
  RemoveStaleTemps();
}

void IniFile::CheckOncePerFrame(bool on) {
  once_per_frame_ = on;
  check_due_ = true;
}

void IniFile::ReloadForRead() {
  if (batch_depth_ > 0) return;  // the batch's changes are not in the file yet
  if (once_per_frame_ && !check_due_) return;
  check_due_ = false;
  Reload();
}

// A write killed between creating its temporary file and renaming it leaves
// the temporary behind; remove those of processes that no longer run.
void IniFile::RemoveStaleTemps() {
  if (path_.empty()) return;
  std::string dir = DirOf(path_);
  size_t slash = path_.rfind('/');
  std::string prefix = (slash == std::string::npos ? path_ : path_.substr(slash + 1)) + ".tmp-";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (struct dirent* e = ::readdir(d)) {
    const char* name = e->d_name;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    const char* p = name + prefix.size();
    long long pid = 0;
    while (*p >= '0' && *p <= '9' && pid < INT_MAX) pid = pid * 10 + (*p++ - '0');
    if (*p != '-' || pid <= 0 || pid >= INT_MAX) continue;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink((dir + "/" + name).c_str());
  }
  ::closedir(d);
}

void IniFile::Log(const std::string& line) {
  if (log_) log_(line);
}

bool IniFile::Parse(const char* data, size_t size, std::vector<Line>* out, std::string* error) {
  out->clear();
  if (size > 0 && std::memchr(data, '\0', size)) {
    if (error) *error = "holds a NUL byte";
    return false;
  }
  size_t pos = 0;
  bool first = true;
  while (pos < size) {
    const char* nl = static_cast<const char*>(std::memchr(data + pos, '\n', size - pos));
    size_t end = nl ? size_t(nl - data) : size;
    size_t text_end = end;
    if (nl && text_end > pos && data[text_end - 1] == '\r') --text_end;
    Line line;
    line.text.assign(data + pos, text_end - pos);
    pos = nl ? end + 1 : size;

    // A UTF-8 byte order mark is kept in the text but does not hide the first line.
    size_t from = 0;
    if (first && line.text.compare(0, 3, "\xEF\xBB\xBF") == 0) from = 3;
    first = false;
    const std::string& t = line.text;
    while (from < t.size() && IsBlank(t[from])) ++from;
    if (from < t.size() && t[from] == '[') {
      size_t close = t.rfind(']');
      if (close != std::string::npos && close > from) {
        line.kind = Line::kSection;
        line.name = Trim(t, from + 1, close);
      }
    } else if (from < t.size() && t[from] != ';' && t[from] != '#') {
      size_t eq = t.find('=', from);
      if (eq != std::string::npos) {
        std::string key = Trim(t, from, eq);
        if (!key.empty()) {
          line.kind = Line::kKey;
          line.name = key;
          line.value = Trim(t, eq + 1, t.size());
        }
      }
    }
    out->push_back(std::move(line));
  }
  return true;
}

void IniFile::Reload() {
  struct stat st;
  if (path_.empty() || ::stat(path_.c_str(), &st) != 0) {
    int err = path_.empty() ? ENOENT : errno;
    // No file: every read gives its default and the first write creates it.
    lines_.clear();
    crlf_ = false;
    readable_ = true;
    stamp_valid_ = false;
    if (err != ENOENT && err != ENOTDIR) {
      // Something is there that we cannot look at: never write over it.
      if (!stamp_error_) Log("Ini: cannot read \"" + path_ + "\": " + std::strerror(err));
      stamp_error_ = true;
      readable_ = false;
    } else {
      stamp_error_ = false;
    }
    return;
  }
  stamp_error_ = false;
  long long mtime = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  if (stamp_valid_ && mtime == stamp_mtime_ && (long long)st.st_size == stamp_size_ &&
      st.st_ino == stamp_ino_ && st.st_dev == stamp_dev_)
    return;
  stamp_valid_ = true;
  stamp_mtime_ = mtime;
  stamp_size_ = (long long)st.st_size;
  stamp_ino_ = st.st_ino;
  stamp_dev_ = st.st_dev;
  lines_.clear();
  crlf_ = false;
  readable_ = false;

  if (!S_ISREG(st.st_mode)) {
    Log("Ini: \"" + path_ + "\" is not a regular file; settings are read as defaults and not written");
    return;
  }
  if (st.st_size > kMaxFileSize) {
    Log("Ini: \"" + path_ + "\" is too big to be a settings file; settings are read as defaults and not written");
    return;
  }
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log("Ini: cannot open \"" + path_ + "\": " + std::strerror(errno) + "; settings are read as defaults and not written");
    return;
  }
  std::string data;
  bool ok = ReadAll(fd, &data);
  ::close(fd);
  if (!ok) {
    Log("Ini: cannot read \"" + path_ + "\"; settings are read as defaults and not written");
    return;
  }
  std::string error;
  std::vector<Line> lines;
  if (!Parse(data.data(), data.size(), &lines, &error)) {
    Log("Ini: cannot parse \"" + path_ + "\": " + error + "; settings are read as defaults and not written");
    return;
  }
  size_t nl = data.find('\n');
  crlf_ = nl != std::string::npos && nl > 0 && data[nl - 1] == '\r';
  lines_ = std::move(lines);
  readable_ = true;
}

const IniFile::Line* IniFile::Find(const std::string& section_in, const std::string& key_in) const {
  // Names in the file are trimmed, so the asked ones are too.
  std::string section = Trim(section_in, 0, section_in.size());
  std::string key = Trim(key_in, 0, key_in.size());
  // Sections that appear twice are read as one, in file order: the first
  // matching key wins.
  bool in = false;
  for (const Line& l : lines_) {
    if (l.kind == Line::kSection)
      in = SameNoCase(l.name, section);
    else if (in && l.kind == Line::kKey && SameNoCase(l.name, key))
      return &l;
  }
  return nullptr;
}

std::string IniFile::GetString(const std::string& section, const std::string& key, const std::string& def) {
  ReloadForRead();
  const Line* l = Find(section, key);
  return l ? l->value : def;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int def) {
  ReloadForRead();
  const Line* l = Find(section, key);
  return l ? ParseInt(l->value) : def;
}

float IniFile::GetFloat(const std::string& section, const std::string& key, float def) {
  ReloadForRead();
  const Line* l = Find(section, key);
  return l ? ParseFloat(l->value) : def;
}

bool IniFile::SetInt(const std::string& section, const std::string& key, int value) {
  return SetString(section, key, std::to_string(value));
}

bool IniFile::SetFloat(const std::string& section, const std::string& key, float value) {
  if (std::isnan(value)) value = 0.0f;
  if (value > FLT_MAX) value = FLT_MAX;
  if (value < -FLT_MAX) value = -FLT_MAX;
  // Shortest text that reads back as the same float, never with a locale's comma.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return SetString(section, key, std::string(buf, res.ptr));
}

bool IniFile::SetString(const std::string& section_in, const std::string& key_in, const std::string& value_in) {
  if (path_.empty()) {
    Log("Ini: no settings file set; \"" + key_in + "\" not written");
    return false;
  }
  std::string section = Trim(section_in, 0, section_in.size());
  std::string key = Trim(key_in, 0, key_in.size());
  std::string value = CutAtLineBreak(value_in);
  // A name that would not read back as itself is refused rather than changed.
  const std::string breaks("\n\r\0", 3);
  if (key.empty() || key.find('=') != std::string::npos || key[0] == '[' || key[0] == ';' || key[0] == '#' ||
      key.find_first_of(breaks) != std::string::npos || section.find(']') != std::string::npos ||
      section.find_first_of(breaks) != std::string::npos) {
    Log("Ini: refused to write the key \"" + key + "\" of [" + section + "] to \"" + path_ + "\": not a valid name");
    return false;
  }
  if (batch_depth_ == 0) Reload();
  if (!readable_) {
    Log("Ini: refused to write [" + section + "] " + key + " to \"" + path_ +
        "\": the file could not be read and is left as it is");
    return false;
  }

  std::vector<Line> saved = lines_;
  // The first matching key is the one reads see, so it is the one changed.
  Line* hit = const_cast<Line*>(Find(section, key));
  if (hit) {
    // Keep the line's own spelling and spacing up to the value.
    size_t eq = hit->text.find('=');
    size_t vstart = eq + 1;
    while (vstart < hit->text.size() && IsBlank(hit->text[vstart])) ++vstart;
    hit->text = hit->text.substr(0, vstart) + value;
    hit->value = Trim(value, 0, value.size());
  } else {
    Line nl;
    nl.kind = Line::kKey;
    nl.text = key + "=" + value;
    nl.name = key;
    nl.value = Trim(value, 0, value.size());
    InsertKey(section, std::move(nl));
  }
  if (batch_depth_ > 0) {
    batch_dirty_ = true;
    return true;
  }
  if (!WriteFile()) {
    lines_ = std::move(saved);
    return false;
  }
  return true;
}

void IniFile::BeginBatch() {
  if (batch_depth_++ == 0) {
    Reload();
    batch_dirty_ = false;
  }
}

bool IniFile::EndBatch() {
  if (batch_depth_ == 0 || --batch_depth_ > 0 || !batch_dirty_) return true;
  batch_dirty_ = false;
  if (WriteFile()) return true;
  // The file keeps the old values; so does the copy reads come from.
  stamp_valid_ = false;
  Reload();
  return false;
}

void IniFile::InsertKey(const std::string& section, Line key) {
  // A new key goes after the last key of the first section of that name.
  size_t insert = lines_.size();
  bool found = false, in = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.kind == Line::kSection) {
      if (found) break;
      in = SameNoCase(l.name, section);
      if (in) {
        found = true;
        insert = i + 1;
      }
    } else if (in && l.kind == Line::kKey) {
      insert = i + 1;
    }
  }
  if (found) {
    lines_.insert(lines_.begin() + long(insert), std::move(key));
    return;
  }
  Line sl;
  sl.kind = Line::kSection;
  sl.text = "[" + section + "]";
  sl.name = section;
  lines_.push_back(std::move(sl));
  lines_.push_back(std::move(key));
}

bool IniFile::WriteFile() {
  const char* eol = crlf_ ? "\r\n" : "\n";
  std::string data;
  for (const Line& l : lines_) {
    data += l.text;
    data += eol;
  }

  // Replace the file a symbolic link points at, not the link itself.
  std::string target = path_;
  struct stat lst;
  if (::lstat(path_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char* real = ::realpath(path_.c_str(), nullptr);
    if (real) {
      target = real;
      free(real);
    }
  }
  struct stat old;
  bool had_old = ::stat(target.c_str(), &old) == 0;

  // A unique temporary file beside the target, so the rename stays on one
  // file system and is atomic.
  static unsigned counter = 0;
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Log("Ini: cannot write \"" + path_ + "\": cannot create a temporary file: " + std::strerror(errno));
    return false;
  }
  if (had_old) (void)::fchmod(fd, old.st_mode & 07777);
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  struct stat st;
  if (ok) ok = ::fstat(fd, &st) == 0;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    Log("Ini: cannot write \"" + path_ + "\": " + std::strerror(err) + "; the old file is left whole");
    return false;
  }
  // Make the rename itself survive a power cut.
  int dfd = ::open(DirOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  // The in-memory copy is what we just wrote: no need to read it back.
  stamp_valid_ = true;
  stamp_error_ = false;
  stamp_mtime_ = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  stamp_size_ = (long long)st.st_size;
  stamp_ino_ = st.st_ino;
  stamp_dev_ = st.st_dev;
  return true;
}
