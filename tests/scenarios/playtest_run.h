// Runs the game through the harness in a throw-away copy of the game folder.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Image;

// A temporary game folder: the staged game (without the program itself), with
// the shipped settings and link files on top; throws when the build staged no
// game. Removed again on destruction.
class TempGame {
public:
  TempGame();
  ~TempGame();
  TempGame(const TempGame&) = delete;
  TempGame& operator=(const TempGame&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& relative) const { return dir_ + "/" + relative; }
  void Write(const std::string& relative, const std::string& content) const;
  void Remove(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  std::string Read(const std::string& relative) const;
  // Drops the level's page count from the copied tips, so that the level
  // opens without the help window and its world runs from the first frame.
  void WithoutTips(int level) const;
  // Replaces the copied settings' section `name` (when there is one) by a
  // section of that name holding `lines` ("key=value\n"...), at the end.
  void ReplaceIniSection(const std::string& name, const std::string& lines) const;

private:
  std::string dir_;
};

// The settings text without its section `name`.
std::string WithoutIniSection(const std::string& ini, const std::string& name);

struct PlaytestRun {
  int status = -1;                          // exit status; -1 when it did not exit normally
  std::map<std::string, std::string> dump;  // the --dump lines
  std::vector<std::string> log;             // the lines of "Log.log" ("" lines kept)
  bool has_log = false;
  std::string output;                       // what the harness printed
};

// Runs `playtest --dir <game> --dump <file> <args...>`, with `input` (when not
// empty) written to a file and passed as --input. The harness runs on SDL's
// dummy video driver and on `audio_driver` (dummy by default; a name that
// does not exist gives a machine without a sound device).
PlaytestRun RunPlaytest(const TempGame& game, const std::vector<std::string>& args,
                        const std::string& input = "", const char* audio_driver = "dummy");

// A shot the harness wrote (`--shot`), decoded; false when missing or damaged.
bool ReadShot(const std::string& path, Image* out);
// Pixels in the box (x0, y0)-(x1, y1) whose colours differ clearly between
// two shots of the same size.
int ChangedPixels(const Image& a, const Image& b, int x0, int y0, int x1, int y1);

// Whether `expected` occurs in `lines` in this order (other lines may come between).
bool ContainsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected, std::string* missing);

// Whether `line` is one of the run's log lines.
bool LogHas(const PlaytestRun& run, const std::string& line);

// The harness output and the log, for failure messages.
std::string Diagnose(const PlaytestRun& run);
