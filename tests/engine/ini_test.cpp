/*
 * Checks IniFile against real files in a temporary directory: how it reads text and numbers, what
 * a write changes in the file, and when it notices changes made by others. Tests alternate between
 * IniFile calls and the fixture's own Write and Read, which go round the class and so act as
 * another program or as an independent look at the bytes. Two tests fork a writer and kill it at
 * random moments to show that the file is always whole. Log lines from objects made by Open gather
 * in log_, and many tests count them.
 */
#include "engine/ini.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <clocale>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Gives each test its own directory with the profile at path_, so Files can tell whether a write
// left anything else behind.
class IniTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, which is why it gets a writable string.
    std::string tmpl = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/ini_test.XXXXXX";
    ASSERT_TRUE(mkdtemp(&tmpl[0]));
    dir_ = tmpl;
    path_ = dir_ + "/Ini";
  }
  // Removes plain files only; rmdir works just on an empty directory, so a test must not leave
  // subdirectories here.
  void TearDown() override {
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') unlink((dir_ + "/" + e->d_name).c_str());
      closedir(d);
    }
    rmdir(dir_.c_str());
  }
  // Rewrites the file in place, and the stream closes on return, so the content is there for the
  // next IniFile call.
  void Write(const std::string& text) {
    std::ofstream f(path_, std::ios::binary | std::ios::trunc);
    f << text;
  }
  std::string Read() {
    std::ifstream f(path_, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::vector<std::string> Files() {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir_.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') out.push_back(e->d_name);
      closedir(d);
    }
    return out;
  }
  // The callback holds this fixture, so the object must not outlive the test. Objects opened in
  // the same test share log_.
  IniFile Open() {
    return IniFile(path_, [this](const std::string& l) { log_.push_back(l); });
  }
  std::string dir_, path_;
  std::vector<std::string> log_;
};

struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  // An empty string here means the key exists with an empty value, which is not the same as
  // getting the default.
  const char* expect;  // nullptr: the default
};

TEST_F(IniTest, ReadsStringsLikeAProfileFile) {
  const ReadCase cases[] = {
      {"empty value is a value", "[A]\nk=\n", "A", "k", ""},
      {"missing key", "[A]\nother=1\n", "A", "k", nullptr},
      {"missing section", "[B]\nk=1\n", "A", "k", nullptr},
      {"blanks around key and value", "[A]\n \t k \t =  v v \t\n", "A", "k", "v v"},
      {"bytes above 127", "[A]\nk=\xC3\xA9\xFF\x80\n", "A", "k", "\xC3\xA9\xFF\x80"},
      {"first = splits, later = and ] belong to the value", "[A]\nk = a=b]c[d]\n", "A", "k", "a=b]c[d]"},
      {"CRLF lines", "[A]\r\nk=v\r\nj=w\r\n", "A", "j", "w"},
      {"first of duplicate keys", "[A]\nk=1\nk=2\n", "A", "k", "1"},
      {"case of section and key", "[sEcTiOn]\nKeY=v\n", "Section", "kEy", "v"},
      {"blanks around the section name, no final newline", "  [ A ]  \nk=v", "A", "k", "v"},
      {"keys before any section belong to none", "k=v\n[A]\n", "A", "k", nullptr},
      {"a section met twice reads as one", "[A]\nx=1\n[B]\nk=2\n[a]\nk=3\n", "A", "k", "3"},
      {"the other section is not mixed in", "[A]\nx=1\n[B]\nk=2\n[a]\nk=3\n", "B", "k", "2"},
      {"only ASCII letters fold", "[\xC3\x84]\nk=v\n", "\xC3\xA4", "k", nullptr},
      {"quotes are kept", "[A]\nk=\"q\"\n", "A", "k", "\"q\""},
      {"a comment line is no key", "[A]\n;k=v\n", "A", ";k", nullptr},
      {"a line without = is no key", "[A]\nk\n", "A", "k", nullptr},
      {"UTF-8 mark before the first section", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
      {"empty file", "", "A", "k", nullptr},
  };
  for (const ReadCase& c : cases) {
    Write(c.file);
    // A new object for each case, so nothing cached from the previous file can answer.
    IniFile ini = Open();
    EXPECT_EQ(ini.GetString(c.section, c.key, "DEF"), c.expect ? c.expect : "DEF") << c.what;
  }
  EXPECT_TRUE(log_.empty());
}

// The key is present in every table row, so the default 77 must not appear: text that is no number
// gives 0, and values out of range stop at the limit, as 99999999999 does at INT_MAX.
TEST_F(IniTest, ReadsNumbersLikeAtoiAndAtofInTheCLocale) {
  struct IntCase {
    const char* value;
    int expect;
  } ints[] = {
      {"12abc", 12}, {"-3", -3}, {" 7", 7}, {"abc", 0}, {"+5", 5}, {"", 0}, {"0x1F", 0}, {"1e2", 1},
      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"- 4", 0},
  };
  for (const IntCase& c : ints) {
    Write(std::string("[N]\nv=") + c.value + "\n");
    IniFile ini = Open();
    EXPECT_EQ(ini.GetInt("N", "v", 77), c.expect) << c.value;
  }
  struct FloatCase {
    const char* value;
    float expect;
  } floats[] = {
      {"1e2", 100.0f}, {"2.5", 2.5f}, {"-0.25x", -0.25f}, {".5", 0.5f}, {"5.", 5.0f}, {" 3", 3.0f},
      {"abc", 0.0f}, {"nan", 0.0f}, {"inf", 0.0f}, {"1e999", FLT_MAX}, {"-1e999", -FLT_MAX},
      {"1e", 1.0f}, {"32000", 32000.0f}, {"1,5", 1.0f}, {"", 0.0f},
  };
  for (const FloatCase& c : floats) {
    Write(std::string("[N]\nv=") + c.value + "\n");
    IniFile ini = Open();
    EXPECT_EQ(ini.GetFloat("N", "v", 77.0f), c.expect) << c.value;
  }
  // The file of the last float case is still there, so section N exists and only the key is
  // missing.
  IniFile ini = Open();
  EXPECT_EQ(ini.GetInt("N", "missing", 77), 77);
  EXPECT_EQ(ini.GetFloat("N", "missing", 1.5f), 1.5f);
}

TEST_F(IniTest, NumbersIgnoreTheProcessLocale) {
  const char* old = setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  if (!setlocale(LC_NUMERIC, "de_DE.UTF-8") && !setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  IniFile ini = Open();
  bool wrote = ini.SetFloat("N", "v", 2.5f);
  std::string text = Read();
  float got = IniFile(path_).GetFloat("N", "v", 0.0f);
  // The old locale comes back before anything is checked, so the results are gathered first and
  // compared afterwards.
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_TRUE(wrote);
  EXPECT_EQ(text, "[N]\nv=2.5\n");
  EXPECT_EQ(got, 2.5f);
}

TEST_F(IniTest, NoFileGivesDefaultsAndTheFirstWriteCreatesIt) {
  IniFile ini = Open();
  EXPECT_EQ(ini.GetInt("Init", "FullScreen", 1), 1);
  EXPECT_EQ(ini.GetString("Player1", "Name", "Player1"), "Player1");
  // Reads alone must not create the file.
  EXPECT_TRUE(Files().empty());
  ASSERT_TRUE(ini.SetString("Player1", "Name", "Bob"));
  EXPECT_EQ(Read(), "[Player1]\nName=Bob\n");
  EXPECT_EQ(ini.GetString("PLAYER1", "name", "x"), "Bob");
  EXPECT_TRUE(log_.empty());
}

struct WriteCase {
  const char* what;
  const char* before;  // nullptr: no file
  // Applied in order through one object, so later sets work on the result of earlier ones.
  std::vector<std::array<std::string, 3>> sets;  // section, key, value
  std::string after;
};

TEST_F(IniTest, WritesKeepTheFileAndChangeOnlyTheirLine) {
  const WriteCase cases[] = {
      {"new file", nullptr, {{"Init", "Title", "Game"}}, "[Init]\nTitle=Game\n"},
      {"CRLF file stays CRLF", "[A]\r\nx=1\r\n", {{"A", "y", "2"}}, "[A]\r\nx=1\r\ny=2\r\n"},
      {"spacing of a changed line kept, new key after the section's last key",
       "; comment\n[A]\nX = 1\n\n[B]\nz=3\n",
       {{"a", "x", "5"}, {"A", "y", "6"}},
       "; comment\n[A]\nX = 5\ny=6\n\n[B]\nz=3\n"},
      {"first duplicate changed", "[A]\nk=1\nk=2\n", {{"A", "K", "9"}}, "[A]\nk=9\nk=2\n"},
      {"new section at the end", "[A]\nx=1\n", {{"B", "n", "v"}}, "[A]\nx=1\n[B]\nn=v\n"},
      {"new key in an empty section", "[A]\n[B]\nx=1\n", {{"A", "k", "v"}}, "[A]\nk=v\n[B]\nx=1\n"},
      {"unknown lines kept byte for byte",
       "garbage line\n[A]\n  weird   =  spaced  \n\xFF\xFE\n=noval\n[unterminated\n",
       {{"A", "new", "1"}},
       "garbage line\n[A]\n  weird   =  spaced  \nnew=1\n\xFF\xFE\n=noval\n[unterminated\n"},
      {"a newline cannot inject a line", "[A]\n", {{"A", "name", "Bob\n[Init]\nFullScreen=0"}}, "[A]\nname=Bob\n"},
      {"a carriage return neither", "[A]\n", {{"A", "name", "Bob\rFullScreen=0"}}, "[A]\nname=Bob\n"},
      {"a NUL byte is cut, the file stays readable", "[A]\n", {{"A", "name", std::string("Bo\0b", 4)}, {"A", "n2", "x"}},
       "[A]\nname=Bo\nn2=x\n"},
      {"empty value", "[A]\nname=Bob\n", {{"A", "name", ""}}, "[A]\nname=\n"},
      {"no final newline", "[A]\nx=1", {{"A", "x", "2"}}, "[A]\nx=2\n"},
      {"bytes above 127 and ] in a value", "[A]\n", {{"A", "n", "\xC3\xA9]=x"}}, "[A]\nn=\xC3\xA9]=x\n"},
  };
  for (const WriteCase& c : cases) {
    // The previous case's file has to go first, otherwise a case without a starting file would
    // find it.
    unlink(path_.c_str());
    if (c.before) Write(c.before);
    IniFile ini = Open();
    for (const auto& s : c.sets) EXPECT_TRUE(ini.SetString(s[0], s[1], s[2])) << c.what;
    EXPECT_EQ(Read(), c.after) << c.what;
    // What was written reads back, in this object and in a fresh one.
    IniFile fresh = Open();
    for (const auto& s : c.sets) {
      // The value is expected to end at the first CR, LF or NUL, so "Bob\n[Init]" reads back as
      // "Bob"; without such a byte substr takes the whole string. The explicit length 3 keeps the
      // NUL in the search set.
      std::string want = s[2].substr(0, s[2].find_first_of(std::string("\r\n\0", 3)));
      EXPECT_EQ(ini.GetString(s[0], s[1], "DEF"), want) << c.what;
      EXPECT_EQ(fresh.GetString(s[0], s[1], "DEF"), want) << c.what;
    }
    EXPECT_EQ(Files(), std::vector<std::string>{"Ini"}) << c.what << ": temporary file left behind";
  }
  EXPECT_TRUE(log_.empty());
}

// If the line breaks got through, the file would gain a real Init section with these keys, and the
// reads would return 0 and 1 instead of their defaults.
TEST_F(IniTest, InjectedLinesDoNotChangeOtherKeys) {
  IniFile ini = Open();
  ASSERT_TRUE(ini.SetString("Player1", "Name", "x\n[Init]\nFullScreen=0\nScreenX=1"));
  EXPECT_EQ(ini.GetInt("Init", "FullScreen", 1), 1);
  EXPECT_EQ(ini.GetInt("Init", "ScreenX", 800), 800);
}

TEST_F(IniTest, NumbersRoundTrip) {
  IniFile ini = Open();
  for (int v : {0, -1, 42, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(ini.SetInt("N", "i", v));
    // Reading through a new object proves the number survived as text in the file, and the default
    // 7 is not among the tested values, so a lost key would show.
    EXPECT_EQ(IniFile(path_).GetInt("N", "i", 7), v);
  }
  for (float v : {0.0f, 2.5f, -0.1f, 32000.0f, 1e-7f, FLT_MAX}) {
    ASSERT_TRUE(ini.SetFloat("N", "f", v));
    EXPECT_EQ(IniFile(path_).GetFloat("N", "f", 7.0f), v);
  }
  // NaN has no useful text form, so the write succeeds but the value reads back as 0.
  ASSERT_TRUE(ini.SetFloat("N", "f", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(IniFile(path_).GetFloat("N", "f", 7.0f), 0.0f);
}

TEST_F(IniTest, ReloadsWhenTheFileChangesOnDisk) {
  Write("[A]\nk=1\n");
  IniFile ini = Open();
  EXPECT_EQ(ini.GetInt("A", "k", 0), 1);
  Write("[A]\nk=22\n");  // another size
  EXPECT_EQ(ini.GetInt("A", "k", 0), 22);
  Write("[A]\nk=33\n");  // same size: only the time tells
  // The first entry leaves the access time alone and the second sets the modification time far in
  // the past. That differs from the earlier one for certain, even where two quick writes would get
  // the same time stamp.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
  EXPECT_EQ(ini.GetInt("A", "k", 0), 33);
  // A write after an outside change starts from the new content.
  ASSERT_TRUE(ini.SetInt("A", "j", 4));
  EXPECT_EQ(Read(), "[A]\nk=33\nj=4\n");
  unlink(path_.c_str());
  // Once the file is gone the loaded content no longer counts, so the default 5 comes back and not
  // 33.
  EXPECT_EQ(ini.GetInt("A", "k", 5), 5);
  Write("[A]\nk=9\n");
  EXPECT_EQ(ini.GetInt("A", "k", 0), 9);
}

// Checked once a frame, a change made outside shows at the next frame's first
// read, never in the middle of a frame; a write still starts from the file as
// it is now, so it cannot undo the outside change.
TEST_F(IniTest, OncePerFrameSeesOutsideChangesFromTheNextFrame) {
  Write("[A]\nk=1\n");
  IniFile ini = Open();
  ini.CheckOncePerFrame(true);
  EXPECT_EQ(ini.GetInt("A", "k", 0), 1);
  Write("[A]\nk=22\n");
  // The first read of the frame has already checked the disk, so the new 22 stays unseen until
  // NewFrame.
  EXPECT_EQ(ini.GetInt("A", "k", 0), 1);  // the same frame
  EXPECT_EQ(ini.GetString("A", "k", ""), "1");
  ini.NewFrame();
  EXPECT_EQ(ini.GetInt("A", "k", 0), 22);

  Write("[A]\nk=333\nm=5\n");
  // The write loads the file again before changing it. Working from the content this frame had
  // read would put k back to 22 and lose m.
  ASSERT_TRUE(ini.SetInt("A", "j", 4));  // in the frame that already read
  EXPECT_EQ(Read(), "[A]\nk=333\nm=5\nj=4\n");
  EXPECT_EQ(ini.GetInt("A", "m", 0), 5);

  // Back to a check at every read.
  ini.CheckOncePerFrame(false);
  EXPECT_EQ(ini.GetInt("A", "k", 0), 333);
  Write("[A]\nk=4444\n");
  EXPECT_EQ(ini.GetInt("A", "k", 0), 4444);
  EXPECT_TRUE(log_.empty());
}

TEST_F(IniTest, UnparseableFileGivesDefaultsAndIsNeverOverwritten) {
  // The explicit length carries the NUL bytes into the string; a plain C string would end at the
  // first of them.
  const std::string damaged("[Init]\nFullScreen=0\n\0\0\0[Player1]\nName=Bob\n", 40);
  Write(damaged);
  IniFile ini = Open();
  EXPECT_EQ(ini.GetInt("Init", "FullScreen", 1), 1);
  EXPECT_EQ(ini.GetString("Player1", "Name", "Player1"), "Player1");
  ASSERT_EQ(log_.size(), 1u) << "one line for the file, not one a read";
  EXPECT_NE(log_[0].find(path_), std::string::npos) << log_[0];
  EXPECT_FALSE(ini.SetInt("Init", "FullScreen", 1));
  EXPECT_FALSE(ini.SetString("Player1", "Name", "Eve"));
  EXPECT_EQ(Read(), damaged);
  // One line came from the failed load and one from each refused write.
  EXPECT_EQ(log_.size(), 3u);
  // Mended on disk: read and written again.
  Write("[Init]\nFullScreen=0\n");
  EXPECT_EQ(ini.GetInt("Init", "FullScreen", 1), 0);
  EXPECT_TRUE(ini.SetInt("Init", "FullScreen", 1));
  EXPECT_EQ(Read(), "[Init]\nFullScreen=1\n");
}

TEST_F(IniTest, WriteKeepsTheFileModeAndCleansStaleTemporaries) {
  Write("[A]\nk=1\n");
  // A mode unlike the usual one for new files, so a write that puts a new file in place has to
  // carry it over.
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  // A leftover of a process that was killed mid-write (no such pid runs).
  std::string stale = path_ + ".tmp-" + std::to_string(INT_MAX - 1) + "-1";
  std::ofstream(stale) << "half";
  // The suffix is no process number, so this file is not one of the writer's temporaries and must
  // stay.
  std::string other = dir_ + "/Ini.tmp-notours";
  std::ofstream(other) << "keep";
  IniFile ini = Open();
  ASSERT_TRUE(ini.SetInt("A", "k", 2));
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(access(stale.c_str(), F_OK), 0);
  EXPECT_EQ(access(other.c_str(), F_OK), 0);
}

TEST_F(IniTest, BadNamesAndNoPathAreRefusedWithALogLine) {
  // Without a path, reads give the default and writes fail. This object has no log callback, so it
  // adds nothing to the count below.
  IniFile none;
  EXPECT_EQ(none.GetInt("A", "k", 3), 3);
  EXPECT_FALSE(none.SetInt("A", "k", 1));
  IniFile ini = Open();
  // Each of these names would break the line or section it is written into, for example "k=v"
  // would read back as key k. All six are refused with one log line each, and no file appears.
  EXPECT_FALSE(ini.SetInt("A", "k=v", 1));
  EXPECT_FALSE(ini.SetInt("A", "", 1));
  EXPECT_FALSE(ini.SetInt("A]x", "k", 1));
  EXPECT_FALSE(ini.SetInt("A", "k\nFullScreen", 1));
  EXPECT_FALSE(ini.SetInt("A\r\n[Init]", "k", 1));
  EXPECT_FALSE(ini.SetInt("A", std::string("k\0x", 3), 1));
  EXPECT_EQ(log_.size(), 6u);
  EXPECT_TRUE(Files().empty());
  IniFile missing_dir(dir_ + "/no/such/Ini", [this](const std::string& l) { log_.push_back(l); });
  EXPECT_FALSE(missing_dir.SetInt("A", "k", 1));
  EXPECT_EQ(log_.size(), 7u);
  // Blanks around asked names count for nothing, in writes and reads alike.
  ASSERT_TRUE(ini.SetInt(" A\t", " k ", 5));
  EXPECT_EQ(Read(), "[A]\nk=5\n");
  EXPECT_EQ(ini.GetInt("A ", "\tk", 0), 5);
}

// The stored text has no line ending, neither LF nor CRLF, and the final newline does not open a
// fifth line.
TEST(IniParse, SplitsLinesAndRefusesNul) {
  std::vector<IniFile::Line> lines;
  std::string error;
  const std::string text = "[S]\r\nk = v\n\n; c\n";
  ASSERT_TRUE(IniFile::Parse(text.data(), text.size(), &lines, &error));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].kind, IniFile::Line::kSection);
  EXPECT_EQ(lines[0].name, "S");
  EXPECT_EQ(lines[0].text, "[S]");
  EXPECT_EQ(lines[1].kind, IniFile::Line::kKey);
  EXPECT_EQ(lines[1].name, "k");
  EXPECT_EQ(lines[1].value, "v");
  EXPECT_EQ(lines[1].text, "k = v");
  EXPECT_EQ(lines[2].kind, IniFile::Line::kOther);
  EXPECT_EQ(lines[3].kind, IniFile::Line::kOther);
  const std::string bad("[S]\nk=\0\n", 8);
  EXPECT_FALSE(IniFile::Parse(bad.data(), bad.size(), &lines, &error));
  EXPECT_FALSE(error.empty());
}

// Every version the writer produces is "[A]\nk=<n>:<n-dependent padding>";
// the sizes vary so a torn or truncated file cannot pass for another version.
std::string Version(int n) { return std::to_string(n) + ":" + std::string(100 + (n * 397) % 3000, char('a' + n % 26)); }

TEST_F(IniTest, KilledWriterLeavesTheOldOrTheNewFileWhole) {
  std::mt19937 rng(12345);
  int newest = 0;
  for (int round = 0; round < 40; ++round) {
    {
      IniFile ini(path_);
      ASSERT_TRUE(ini.SetString("A", "k", Version(0)));
    }
    // The child loops without end and never returns into the test framework; only the SIGKILL
    // below stops it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      IniFile ini(path_);
      for (int n = 1;; ++n) ini.SetString("A", "k", Version(n));
    }
    // A wait of up to 15 ms lets the kill land at different points of a write, and the fixed seed
    // repeats the same waits.
    usleep(std::uniform_int_distribution<int>(0, 15000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string text = Read();
    ASSERT_EQ(text.compare(0, 6, "[A]\nk="), 0) << "round " << round;
    // Cuts off the 6 characters of "[A]\nk=" and the final newline; the size check keeps the
    // subtraction from wrapping on a very short file.
    std::string value = text.substr(6, text.size() > 7 ? text.size() - 7 : 0);
    int n = atoi(value.c_str());
    // The number at the front is enough to rebuild the whole expected file. Version 1, for
    // instance, is "1:" and 497 times b, so a missing or mixed part cannot match.
    ASSERT_EQ(text, "[A]\nk=" + Version(n) + "\n") << "round " << round << ": torn file";
    newest = std::max(newest, n);
  }
  EXPECT_GT(newest, 0) << "the writer never got a write done: the test checked nothing";
}

// Inside a batch, sets change only what this object holds, so its own reads see them while the
// file keeps its old text. Batches nest, and the outermost EndBatch does the single write.
TEST_F(IniTest, ABatchReachesTheFileInOneWriteAndReadsSeeItMeanwhile) {
  Write("[P]\nName=Old\nLostLevel=9\n");
  IniFile ini = Open();
  ini.BeginBatch();
  ASSERT_TRUE(ini.SetString("P", "Name", "New"));
  ASSERT_TRUE(ini.SetInt("P", "LostLevel", 1));
  ini.BeginBatch();  // nested: only the outer end writes
  ASSERT_TRUE(ini.SetInt("P", "PerlLev1", 0));
  EXPECT_TRUE(ini.EndBatch());
  EXPECT_EQ(Read(), "[P]\nName=Old\nLostLevel=9\n") << "nothing written inside the batch";
  EXPECT_EQ(ini.GetString("P", "Name", ""), "New");
  EXPECT_EQ(ini.GetInt("P", "LostLevel", 0), 1);
  EXPECT_TRUE(ini.EndBatch());
  EXPECT_EQ(Read(), "[P]\nName=New\nLostLevel=1\nPerlLev1=0\n");
  EXPECT_TRUE(ini.EndBatch()) << "an end without a begin changes nothing";
  EXPECT_EQ(ini.SetInt("P", "LostLevel", 2), true);
  EXPECT_EQ(Read(), "[P]\nName=New\nLostLevel=2\nPerlLev1=0\n") << "writes are immediate again";
}

// A profile written key by key could be cut between two keys; as a batch
// the file holds the old keys or the new ones, never a mix.
TEST_F(IniTest, KilledBatchWriterNeverLeavesHalfABatch) {
  std::mt19937 rng(54321);
  int newest = 0;
  for (int round = 0; round < 40; ++round) {
    {
      IniFile ini(path_);
      ini.BeginBatch();
      ini.SetString("P", "a", Version(0));
      ini.SetString("P", "b", Version(0));
      ASSERT_TRUE(ini.EndBatch());
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      IniFile ini(path_);
      for (int n = 1;; ++n) {
        ini.BeginBatch();
        ini.SetString("P", "a", Version(n));
        // Both keys get the same version in one batch, so finding them different afterwards would
        // mean that only part of it reached the file.
        ini.SetString("P", "b", Version(n));
        ini.EndBatch();
      }
    }
    usleep(std::uniform_int_distribution<int>(0, 15000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    IniFile ini(path_);
    const std::string a = ini.GetString("P", "a", "none"), b = ini.GetString("P", "b", "none");
    ASSERT_EQ(a, b) << "round " << round << ": half a batch";
    newest = std::max(newest, atoi(a.c_str()));
  }
  EXPECT_GT(newest, 0) << "the writer never finished a batch: the test checked nothing";
}

}  // namespace
