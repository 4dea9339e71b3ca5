/*
 * Finds and reads files by a path whose letter case and slashes need not match, first in the
 * attached zip packs and then on disk under a base folder. Attaching a pack builds an index from
 * normalised entry names to entry numbers, so later lookups need no search through the zip. Reads,
 * existence tests and stamps share that index and the same order: packs as attached, then the
 * disk, where each folder level may be matched without regard to case. Packs themselves are opened
 * from disk and may lie anywhere, while plain disk files must stay under the base folder.
 */
#include "engine/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "engine/text_format.h"

namespace {

// No file of the game comes near this; a bigger size is a damaged or hostile
// header asking us to allocate it.
constexpr uint64_t kMaxFileSize = 256ull << 20;

using text_format::FoldCase;
using text_format::SameNoCase;

// Splits a path into its components: '\' read as '/', empty and "."
// components dropped. `absolute` tells whether it started at the root.
std::vector<std::string> Split(const std::string& path, bool* absolute) {
  std::vector<std::string> parts;
  std::string cur;
  *absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  // Runs one step past the end, where an invented '/' closes the last component.
  // "data\.//fish.png" gives "data" and "fish.png"; ".." is kept, so that LeavesGameFolder can see
  // it.
  for (size_t i = 0; i <= path.size(); ++i) {
    char c = i < path.size() ? path[i] : '/';
    if (c == '\\') c = '/';
    if (c == '/') {
      if (!cur.empty() && cur != ".") parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return parts;
}

// Disk reads stay under the game folder: no absolute path, no "..".
bool LeavesGameFolder(bool absolute, const std::vector<std::string>& parts) {
  // Whole components are compared, so "a..b" passes, while "a/../b" is refused although it would
  // end up inside.
  if (absolute) return true;
  for (const std::string& part : parts)
    if (part == "..") return true;
  return false;
}

std::string Join(const std::string& a, const std::string& b) {
  // An empty base gives a relative path, and a base of "/" gets no second slash.
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

// Finds a file under `root` by its components: the exact name first, else
// for each level the exact component or, failing that, a case-insensitive
// match among the folder's entries (the smallest name when several match, so
// the choice does not depend on the directory's order).
bool ResolveOnDisk(const std::string& root, const std::vector<std::string>& parts, std::string* out) {
  // No components would mean the root folder itself, which is not a file.
  if (parts.empty()) return false;
  std::string exact = root;
  for (const std::string& p : parts) exact = Join(exact, p);
  struct stat st;
  // Success here only means that the path exists. It may be a folder, so callers test the type
  // themselves.
  if (::stat(exact.c_str(), &st) == 0) {
    *out = exact;
    return true;
  }
  std::string cur = root;
  for (const std::string& p : parts) {
    std::string next = Join(cur, p);
    if (::stat(next.c_str(), &st) == 0) {
      cur = next;
      continue;
    }
    // An empty root means the current folder, which opendir needs to be given as ".".
    DIR* dir = ::opendir(cur.empty() ? "." : cur.c_str());
    if (!dir) return false;
    std::string best;
    while (struct dirent* e = ::readdir(dir)) {
      // Byte order decides between several matches: "FISH.png" comes before "Fish.png", since 'I'
      // is smaller than 'i'.
      if (SameNoCase(e->d_name, p) && (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0))
        best = e->d_name;
    }
    ::closedir(dir);
    if (best.empty()) return false;
    cur = Join(cur, best);
  }
  *out = cur;
  return true;
}

long long MtimeNs(const struct stat& st) { return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec; }

void DiskStamp(const std::string& file, const struct stat& st, FileStamp* stamp) {
  stamp->where = file;
  stamp->size = (long long)st.st_size;
  stamp->mtime_ns = MtimeNs(st);
  stamp->crc = 0;
}

// Fills `out` and `stamp` only on success, so a failed read leaves the caller's data alone.
// `stamp` may be null.
bool ReadDiskFile(const std::string& path, std::vector<uint8_t>* out, FileStamp* stamp, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  struct stat st;
  // Asks the open descriptor, not the path, so type, size and time belong to the very file being
  // read even if the path is replaced meanwhile. Being taken before the read, the stamp does not
  // cover later writes.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = "not a regular file";
    ::close(fd);
    return false;
  }
  // Tested before the reserve below, which would otherwise ask for that much memory.
  if ((uint64_t)st.st_size > kMaxFileSize) {
    *error = "too big";
    ::close(fd);
    return false;
  }
  std::vector<uint8_t> data;
  data.reserve(size_t(st.st_size));
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before any data came; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // The file can grow after fstat, so the limit is kept against the bytes really read.
    if (data.size() + size_t(n) > kMaxFileSize) {
      *error = "too big";
      ::close(fd);
      return false;
    }
    data.insert(data.end(), buf, buf + n);
  }
  ::close(fd);
  *out = std::move(data);
  if (stamp) DiskStamp(path, st, stamp);
  return true;
}

// One entry of a pack, whole; false with `error` set when it is damaged.
bool ReadZipEntry(zip_t* zip, zip_uint64_t idx, std::vector<uint8_t>* out, std::string* error) {
  zip_stat_t zs;
  zip_stat_init(&zs);
  if (zip_stat_index(zip, idx, 0, &zs) != 0 || !(zs.valid & ZIP_STAT_SIZE)) {
    *error = zip_error_strerror(zip_get_error(zip));
    return false;
  }
  // The stated size decides the allocation below, so it must be checked first.
  if (zs.size > kMaxFileSize) {
    *error = "too big";
    return false;
  }
  zip_file_t* zf = zip_fopen_index(zip, idx, 0);
  if (!zf) {
    *error = zip_error_strerror(zip_get_error(zip));
    return false;
  }
  std::vector<uint8_t> data(size_t(zs.size));
  zip_uint64_t done = 0;
  bool ok = true;
  while (done < zs.size) {
    zip_int64_t n = zip_fread(zf, data.data() + done, zs.size - done);
    // Reading 0 bytes here means that the data ended before the stated size, which is as bad as an
    // error.
    if (n <= 0) {
      ok = false;
      break;
    }
    done += zip_uint64_t(n);
  }
  // One more read reaches the end, where the checksum is tested, and
  // shows whether the entry holds more than its stated size.
  uint8_t extra;
  if (ok) ok = zip_fread(zf, &extra, 1) == 0;
  if (!ok) {
    zip_error_t* ze = zip_file_get_error(zf);
    *error = (ze && zip_error_code_zip(ze) != ZIP_ER_OK) ? zip_error_strerror(ze) : "size does not match";
  }
  zip_fclose(zf);
  if (ok) *out = std::move(data);
  return ok;
}

}  // namespace

// One attached zip. Device and inode identify the file whatever path was used to attach it, and
// the object owns its open zip handle.
struct FileSystem::Pack {
  std::string given;  // the path as attached, normalised
  dev_t dev = 0;
  ino_t ino = 0;
  long long mtime_ns = 0;
  std::string file;   // where it was found on disk
  zip_t* zip = nullptr;
  // Normalised entry name to entry number; folder entries are left out.
  std::unordered_map<std::string, zip_uint64_t> index;

  ~Pack() {
    // Closes the archive without writing anything back.
    if (zip) zip_discard(zip);
  }
};

FileSystem::FileSystem(LogFn log) : log_(std::move(log)) {}

FileSystem::~FileSystem() { RemoveAllPacks(); }

void FileSystem::SetBaseDir(const std::string& dir) { base_ = dir; }

// Makes the key used for pack lookups: "Data\Fish.PNG" and "data//./fish.png" come out the same.
// The original case is lost, so disk access works from the path as given.
std::string FileSystem::Normalize(const std::string& path) {
  bool absolute = false;
  std::vector<std::string> parts = Split(path, &absolute);
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    for (char c : parts[i]) out += FoldCase(c);
  }
  return out;
}

// Unlike Read, this accepts absolute paths and "..". On failure it logs the reason and leaves the
// list of packs as it was.
bool FileSystem::AttachPack(const std::string& path) {
  bool absolute = false;
  std::vector<std::string> parts = Split(path, &absolute);
  std::string file;
  struct stat st;
  if (!ResolveOnDisk(absolute ? "/" : base_, parts, &file) || ::stat(file.c_str(), &st) != 0) {
    if (log_) log_("Can't open pack \"" + path + "\": no such file");
    return false;
  }
  // The same file under another name, such as a link, counts as attached already; it keeps its
  // place in the search order.
  for (const auto& p : packs_)
    if (p->dev == st.st_dev && p->ino == st.st_ino) return true;
  if (!S_ISREG(st.st_mode) || st.st_size == 0) {
    if (log_) log_("Can't open pack \"" + path + "\": not a zip file");
    return false;
  }

  int err = 0;
  // The extra consistency check turns away a damaged archive here, before any of its entries is
  // indexed.
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!zip) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    if (log_) log_("Can't open pack \"" + path + "\": " + zip_error_strerror(&ze));
    zip_error_fini(&ze);
    return false;
  }
  auto pack = std::make_unique<Pack>();
  pack->given = Normalize(path);
  pack->dev = st.st_dev;
  pack->ino = st.st_ino;
  pack->mtime_ns = MtimeNs(st);
  pack->file = file;
  pack->zip = zip;
  zip_int64_t n = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    // Takes the name's bytes as stored, without a character set conversion, so a path must use the
    // same bytes to match.
    const char* name = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!name || !*name) continue;
    size_t len = std::strlen(name);
    if (name[len - 1] == '/') continue;  // a folder entry
    std::string key = Normalize(name);
    if (key.empty()) continue;
    // Two entries differing only in case: the first one stands.
    pack->index.emplace(key, zip_uint64_t(i));
  }
  // Added at the end: when two packs hold the same path, the one attached first wins.
  packs_.push_back(std::move(pack));
  return true;
}

void FileSystem::RemovePack(const std::string& path) {
  std::string given = Normalize(path);
  bool absolute = false;
  std::vector<std::string> parts = Split(path, &absolute);
  std::string file;
  struct stat st;
  // st is filled in only when this is true, so the identity test below must stay behind have_id.
  // Matching by the given path still works after the pack file has gone from disk.
  bool have_id = ResolveOnDisk(absolute ? "/" : base_, parts, &file) && ::stat(file.c_str(), &st) == 0;
  for (auto it = packs_.begin(); it != packs_.end(); ++it) {
    if ((*it)->given == given || (have_id && (*it)->dev == st.st_dev && (*it)->ino == st.st_ino)) {
      // Destroys the Pack and with it closes its zip. The iterator is invalid afterwards, hence
      // the return straight away.
      packs_.erase(it);
      return;
    }
  }
}

void FileSystem::RemoveAllPacks() { packs_.clear(); }

size_t FileSystem::PackCount() const { return packs_.size(); }

// The stamp of a pack entry; false when its header is damaged.
static bool EntryStamp(zip_t* zip, zip_uint64_t idx, const std::string& pack_file, long long pack_mtime,
                       FileStamp* stamp) {
  zip_stat_t zs;
  zip_stat_init(&zs);
  if (zip_stat_index(zip, idx, 0, &zs) != 0 || !(zs.valid & ZIP_STAT_SIZE)) {
    zip_error_clear(zip);
    return false;
  }
  // The entry number tells entries of one pack apart: entry 7 of "a.zip" becomes "a.zip#7". The
  // time is the pack file's, as it was when attached.
  stamp->where = pack_file + "#" + std::to_string(idx);
  stamp->size = (long long)zs.size;
  stamp->mtime_ns = pack_mtime;
  stamp->crc = (zs.valid & ZIP_STAT_CRC) ? zs.crc : 0;
  return true;
}

// Turns a game path into a real disk path. `log_refusal` is false for Exists, so merely asking
// about an outside path leaves no line in the log.
bool FileSystem::DiskFile(const std::string& path, bool log_refusal, std::string* file) {
  bool absolute = false;
  std::vector<std::string> parts = Split(path, &absolute);
  if (LeavesGameFolder(absolute, parts)) {
    if (log_refusal && log_) log_("Refused to read \"" + path + "\": outside the game folder");
    return false;
  }
  return ResolveOnDisk(base_, parts, file);
}

// An entry that can't be unpacked is logged and the search goes on through later packs to the
// disk, so an intact copy further on is still found.
bool FileSystem::Read(const std::string& path, std::vector<uint8_t>* out, FileStamp* stamp) {
  std::string key = Normalize(path);
  if (key.empty()) return false;
  for (const auto& p : packs_) {
    auto it = p->index.find(key);
    if (it == p->index.end()) continue;
    std::string error;
    if (ReadZipEntry(p->zip, it->second, out, &error)) {
      // The data was read, so a failed stamp does not fail the call; the caller gets a default one
      // instead of stale values.
      if (stamp && !EntryStamp(p->zip, it->second, p->file, p->mtime_ns, stamp)) *stamp = FileStamp();
      return true;
    }
    if (log_) log_("Can't read \"" + path + "\" from pack \"" + p->file + "\": " + error);
    // Clears the error left in the shared zip handle, so it is not carried into later reads of
    // this pack.
    zip_error_clear(p->zip);
  }

  std::string file;
  if (!DiskFile(path, true, &file)) return false;
  std::string error;
  if (!ReadDiskFile(file, out, stamp, &error)) {
    if (log_) log_("Can't read \"" + file + "\": " + error);
    return false;
  }
  return true;
}

// For packs this looks at the index alone and does not unpack the entry, so true does not promise
// that Read will succeed.
bool FileSystem::Exists(const std::string& path) {
  std::string key = Normalize(path);
  if (key.empty()) return false;
  for (const auto& p : packs_)
    if (p->index.count(key)) return true;
  std::string file;
  struct stat st;
  return DiskFile(path, false, &file) && ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Describes the file from headers and stat data, without reading its contents. A pack entry whose
// header can't be read is passed over for the next place.
bool FileSystem::Stamp(const std::string& path, FileStamp* out) {
  std::string key = Normalize(path);
  if (key.empty()) return false;
  for (const auto& p : packs_) {
    auto it = p->index.find(key);
    if (it != p->index.end() && EntryStamp(p->zip, it->second, p->file, p->mtime_ns, out)) return true;
  }
  std::string file;
  struct stat st;
  if (!DiskFile(path, true, &file) || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  DiskStamp(file, st, out);
  return true;
}
