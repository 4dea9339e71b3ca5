// The settings file with Windows profile semantics: case-insensitive sections
// and keys, a missing key gives the default, numbers read like atoi/atof in the
// C locale. Reads come from an in-memory copy reloaded when the file's
// modification time (or size) changes, looked at on every read or, while a
// frame loop runs, at the first read of each frame; every write rewrites the whole file
// through a temporary file renamed over the old one, so a crash never leaves a
// truncated file. Lines the game does not know are kept as they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

class IniFile {
public:
  using LogFn = std::function<void(const std::string& line)>;

  IniFile() = default;
  explicit IniFile(std::string path, LogFn log = nullptr);
  void Open(std::string path, LogFn log = nullptr);
  const std::string& Path() const { return path_; }

  // With `on`, reads look at the file for outside changes only at the first
  // read after each NewFrame (a menu frame reads a dozen keys); without, at
  // every read. Writes always look first, so they never undo an outside edit.
  void CheckOncePerFrame(bool on);
  void NewFrame() { check_due_ = true; }

  int GetInt(const std::string& section, const std::string& key, int def);
  float GetFloat(const std::string& section, const std::string& key, float def);
  std::string GetString(const std::string& section, const std::string& key, const std::string& def);
  // Writes return false (and log) when the file could not be replaced; the old
  // file is then left whole.
  bool SetInt(const std::string& section, const std::string& key, int value);
  bool SetFloat(const std::string& section, const std::string& key, float value);
  bool SetString(const std::string& section, const std::string& key, const std::string& value);

  // Writes between BeginBatch and the matching EndBatch change the in-memory
  // copy only; EndBatch writes the file once (false, and the changes dropped,
  // when it could not). A group of keys that belong together, such as a new
  // profile, then reaches the file whole or not at all, whenever the process
  // dies. Batches nest; reads inside one see its changes.
  void BeginBatch();
  bool EndBatch();

  // Parsed form of a file's text, one entry a line (kept for writing back).
  struct Line {
    enum Kind { kOther, kSection, kKey } kind = kOther;
    std::string text;  // the raw line without its end of line
    std::string name;  // section name or key
    std::string value; // key value
  };
  // Splits text into lines (LF or CRLF). Returns false with `error` set when the
  // text is not a settings file (for example it holds NUL bytes).
  static bool Parse(const char* data, size_t size, std::vector<Line>* out, std::string* error);

private:
  void ReloadForRead();
  void Reload();
  const Line* Find(const std::string& section, const std::string& key) const;
  void InsertKey(const std::string& section, Line key);
  bool WriteFile();
  void RemoveStaleTemps();
  void Log(const std::string& line);
  std::string path_;
  LogFn log_;
  std::vector<Line> lines_;
  bool readable_ = true;
  bool crlf_ = false;        // the file's lines end in CRLF, and are written back so
  bool stamp_valid_ = false; // the stamp describes the file now in lines_
  bool stamp_error_ = false; // the file could not even be looked at (logged once)
  bool once_per_frame_ = false;
  bool check_due_ = true;
  int batch_depth_ = 0;
  bool batch_dirty_ = false;
  long long stamp_mtime_ = -1;
  long long stamp_size_ = -1;
  unsigned long long stamp_ino_ = 0;
  unsigned long long stamp_dev_ = 0;
};
