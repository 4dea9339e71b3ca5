// File lookup for the engine: a path is matched case-insensitively with '\'
// read as '/', first in the attached packs (zip files) in attach order, then
// on disk under the base folder (the working directory by default).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a lookup found, enough to tell whether the file changed since: the
// source (a pack entry or a disk file), its size and its last change.
struct FileStamp {
  std::string where;  // "PACKFILE#ENTRY" or the disk path
  long long size = -1;
  long long mtime_ns = 0;  // the disk file's, or the pack file's for an entry
  uint32_t crc = 0;        // a pack entry's checksum; 0 on disk

  bool operator==(const FileStamp& o) const {
    return where == o.where && size == o.size && mtime_ns == o.mtime_ns && crc == o.crc;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};

class FileSystem {
public:
  using LogFn = std::function<void(const std::string& line)>;

  explicit FileSystem(LogFn log = nullptr);
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  void SetBaseDir(const std::string& dir);
  // False (one log line naming the file) when the pack is missing or not a zip.
  // Attaching a pack that is already attached changes nothing and succeeds.
  bool AttachPack(const std::string& path);
  void RemovePack(const std::string& path);
  void RemoveAllPacks();
  size_t PackCount() const;

  // The whole file, or false when no pack and no disk file has it; `stamp`
  // (when given) describes what was read.
  bool Read(const std::string& path, std::vector<uint8_t>* out, FileStamp* stamp = nullptr);
  bool Exists(const std::string& path);
  // Where Read would look first, without reading: false when nothing is there.
  bool Stamp(const std::string& path, FileStamp* out);

  // The normalised form used for matching: '\' -> '/', lower case, no "./" prefix.
  static std::string Normalize(const std::string& path);

private:
  struct Pack;
  // The disk file for `path` under the base folder; false when there is none
  // or the path leaves the game folder (logged when `log_refusal`).
  bool DiskFile(const std::string& path, bool log_refusal, std::string* file);
  LogFn log_;
  std::string base_;
  std::vector<std::unique_ptr<Pack>> packs_;
};

// The game's one lookup, for layers that have no engine pointer (the audio):
// the live engine's (its packs, then the disk under its folder); before an
// engine exists, the disk under the working folder alone.
FileSystem& GameFiles();
