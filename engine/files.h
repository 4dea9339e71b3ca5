// File lookup for the engine: a path is matched case-insensitively with '\'
// read as '/', first in the attached packs (zip files) in attach order, then
// on disk under the base folder (the working directory by default).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

  // The whole file, or false when no pack and no disk file has it.
  bool Read(const std::string& path, std::vector<uint8_t>* out);
  bool Exists(const std::string& path);

  // The normalised form used for matching: '\' -> '/', lower case, no "./" prefix.
  static std::string Normalize(const std::string& path);

private:
  struct Pack;
  LogFn log_;
  std::string base_;
  std::vector<std::unique_ptr<Pack>> packs_;
};
