/*
 * Builds a throw-away game folder, lets a test edit the text files in it, runs the harness there
 * as a child process and gathers what the run left behind. RunPlaytest keeps its input, dump and
 * output files in the TempGame's folder and looks for the log there, so the folder must outlive
 * the call and the reading of its shots. Dump and log come back parsed in a PlaytestRun, which the
 * search and message helpers take; shots are decoded and compared separately.
 */
#include "tests/scenarios/playtest_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/image.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A missing file and an empty one both give ""; only `found` tells them apart.
std::string Slurp(const std::string& path, bool* found = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (found) *found = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final newline adds no empty last line, and "\r\n" endings lose their "\r", so callers that
// join the lines with "\n" change such endings.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TempGame::TempGame() {
  // mkdtemp overwrites the six X's in this buffer, so afterwards `pattern` holds the real folder
  // name.
  std::string pattern = (fs::temp_directory_path() / "diver-game-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;

  // The build stages the game; without it no scenario means anything.
  const fs::path staged(DIVER_GAME_DIR);
  if (!fs::is_directory(staged)) {
    // A constructor that throws gets no destructor call, so the new folder has to be removed here.
    fs::remove_all(dir_);
    throw std::runtime_error("no staged game folder at " + staged.string());
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(staged)) {
    const std::string name = entry.path().filename().string();
    // A log copied from the staged folder would set has_log for a run that wrote none. The
    // settings come from the source folder below.
    if (name == "diver" || name == "Log.log" || name == "Ini") continue;
    fs::copy(entry.path(), fs::path(dir_) / name,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  const fs::path data = fs::path(DIVER_SOURCE_DIR) / "data";
  fs::copy_file(data / "Ini", fs::path(dir_) / "Ini", fs::copy_options::overwrite_existing);
  fs::copy_file(data / "play.url", fs::path(dir_) / "play.url",
                fs::copy_options::overwrite_existing);
}

TempGame::~TempGame() {
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void TempGame::Write(const std::string& relative, const std::string& content) const {
  const fs::path path = fs::path(dir_) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

void TempGame::Remove(const std::string& relative) const {
  std::error_code ec;
  fs::remove_all(fs::path(dir_) / relative, ec);
}

void TempGame::WithoutTips(int level) const {
  const std::string file = "Data/String/HelpLevel.str";
  const std::string key = "Level" + std::to_string(level) + "_kolHelp";
  std::string kept;
  for (const std::string& line : SplitLines(Read(file))) {
    const size_t start = line.find_first_not_of(" \t");
    // When nothing follows the key, `end` is npos and compare stops at the end of the line. The
    // whole word must match: for level 1, "Level14_kolHelp" stays.
    const size_t end = line.find_first_of(" \t=", start);
    if (start != std::string::npos && line.compare(start, end - start, key) == 0) continue;
    kept += line + "\n";
  }
  Write(file, kept);
}

std::string WithoutIniSection(const std::string& ini, const std::string& name) {
  std::string out;
  bool skip = false;
  for (const std::string& line : SplitLines(ini)) {
    // Decided afresh at every header, so repeated sections of that name all go, and lines before
    // the first header stay. The match is exact: "[Level14]" survives the removal of "Level1".
    if (!line.empty() && line[0] == '[') skip = line == "[" + name + "]";
    if (!skip) out += line + "\n";
  }
  return out;
}

void TempGame::ReplaceIniSection(const std::string& name, const std::string& lines) const {
  Write("Ini", WithoutIniSection(Read("Ini"), name) + "\n[" + name + "]\n" + lines);
}

bool ReadShot(const std::string& path, Image* out) {
  bool found = false;
  const std::string bytes = Slurp(path, &found);
  std::string error;
  return found && !bytes.empty() &&
         DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, &error);
}

// Sums the differences of the three low colour bytes and ignores the top one. 20 in each gives 60
// and does not count; 21, 20 and 20 give 61 and do. x1 and y1 are exclusive, and the box is
// clipped to both pictures.
int ChangedPixels(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  auto distance = [](uint32_t p, uint32_t q) {
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8)
      d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
    return d;
  };
  int n = 0;
  for (int y = std::max(y0, 0); y < y1 && y < a.height && y < b.height; ++y)
    for (int x = std::max(x0, 0); x < x1 && x < a.width && x < b.width; ++x)
      if (distance(a.argb[static_cast<size_t>(y) * a.width + x],
                   b.argb[static_cast<size_t>(y) * b.width + x]) > 60)
        ++n;
  return n;
}

bool TempGame::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(fs::path(dir_) / relative, ec);
}

std::string TempGame::Read(const std::string& relative) const { return Slurp(Path(relative)); }

PlaytestRun RunPlaytest(const TempGame& game, const std::vector<std::string>& args,
                        const std::string& input, const char* audio_driver) {
  const std::string dump_path = game.Path("playtest-dump.txt");
  const std::string out_path = game.Path("playtest-output.txt");
  // A second run in the same folder must not read the first one's dump if it ends before writing
  // its own.
  std::remove(dump_path.c_str());

  std::vector<std::string> argv_text = {DIVER_PLAYTEST, "--dir", game.Dir(), "--dump", dump_path};
  if (!input.empty()) {
    game.Write("playtest-input.txt", input);
    argv_text.push_back("--input");
    argv_text.push_back(game.Path("playtest-input.txt"));
  }
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers lead into argv_text, which must not grow or change from here until the spawn.
  std::vector<char*> argv;
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // No display and no sound card, whatever the calling shell has.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", audio_driver, 1);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must come after the open above, so that stderr joins stdout in the output file. With a file,
  // nobody has to drain a pipe while waitpid blocks.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  PlaytestRun run;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error rather than setting errno; status stays -1 here.
  if (spawned != 0) {
    run.output = "could not start " + std::string(argv[0]);
    return run;
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    // A signal may interrupt the wait, which is then repeated; other errors leave status at -1.
    if (errno != EINTR) return run;
  }
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);

  run.output = Slurp(out_path);
  for (const std::string& line : SplitLines(Slurp(dump_path))) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Splits at the first '=', so a value may contain more of them; a repeated key keeps its last
    // value.
    run.dump[line.substr(0, eq)] = line.substr(eq + 1);
  }
  run.log = SplitLines(Slurp(game.Path("Log.log"), &run.has_log));
  return run;
}

bool ContainsInOrder(const std::vector<std::string>& lines,
                     const std::vector<std::string>& expected, std::string* missing) {
  size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) {
      if (missing) *missing = want;
      return false;
    }
    // Steps past the matched line, so a text expected twice needs two lines. Lines A, B with B, A
    // expected fail with A as the missing one.
    ++at;
  }
  return true;
}

bool LogHas(const PlaytestRun& run, const std::string& line) {
  for (const std::string& l : run.log)
    if (l == line) return true;
  return false;
}

std::string Diagnose(const PlaytestRun& run) {
  std::string text = "harness output:\n" + run.output + "\nLog.log:\n";
  for (const std::string& line : run.log) text += line + "\n";
  return text;
}
