/*
 * Runs FileSystem against real files and real zip packs in a scratch folder. The lookups checked
 * go through the attached packs in the order they were attached, then to the game folder on disk,
 * with case and slash direction folded. Put and Zip create the files, ReadText turns a lookup into
 * a string that can be compared, and log_ gathers what FileSystem reports. Many tests count those
 * log lines, so they clear log_ just before the call they measure. The later tests cover damaged
 * packs, paths that leave the game folder, and the stamps that tell whether a file has changed.
 */
#include "engine/files.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

namespace {

// One file to be put in a pack by Zip. A name ending in a slash makes a folder entry.
struct Entry {
  std::string name;
  std::string data;
  bool stored = false;  // stored rather than deflated
};

// The game folder sits one level below the scratch folder, so a test can place files outside the
// game that are still removed at the end.
class FilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/files_test.XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable string. If it fails, top_
    // stays empty and TearDown finds nothing to delete.
    ASSERT_TRUE(mkdtemp(&tmpl[0]));
    top_ = tmpl;
    base_ = top_ + "/game";
    ASSERT_EQ(mkdir(base_.c_str(), 0755), 0);
    fs_.SetBaseDir(base_);
  }
  void TearDown() override {
    // Packs are detached before their files are deleted.
    fs_.RemoveAllPacks();
    RemoveTree(top_);
  }
  static void RemoveTree(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string p = dir + "/" + n;
        struct stat st;
        // lstat does not follow links, so a link to a folder is unlinked itself and what it points
        // at is kept.
        if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
          RemoveTree(p);
        else
          unlink(p.c_str());
      }
      closedir(d);
    }
    // rmdir removes empty folders only, so it has to come after the loop.
    rmdir(dir.c_str());
  }
  // Makes the folders of a path under the game folder.
  void MakeDirs(const std::string& rel) {
    size_t start = 0, slash;
    // Each slash ends one folder: "a/b/c.txt" makes "a", then "a/b", and leaves the last part for
    // the file. Errors are ignored because the folder may exist already.
    while ((slash = rel.find('/', start)) != std::string::npos) {
      mkdir((base_ + "/" + rel.substr(0, slash)).c_str(), 0755);
      start = slash + 1;
    }
  }
  void Put(const std::string& rel, const std::string& data) {
    MakeDirs(rel);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before any
    // lookup. An existing file is replaced.
    std::ofstream(base_ + "/" + rel, std::ios::binary) << data;
  }
  // Returns the full path of the pack. Because it returns a value it cannot use ASSERT, so
  // failures are recorded and the function goes on or returns early.
  std::string Zip(const std::string& rel, const std::vector<Entry>& entries) {
    MakeDirs(rel);
    std::string path = base_ + "/" + rel;
    int err = 0;
    // Truncating starts from an empty archive even when a pack of that name was written before.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_TRUE(z) << err;
    if (!z) return path;
    for (const Entry& e : entries) {
      // The last argument, 0, leaves the data with the caller. libzip reads it as late as
      // zip_close, so the entries must live until then.
      zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
      zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
      EXPECT_GE(idx, 0) << e.name;
      if (e.stored) zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_STORE, 0);
    }
    // This is where the archive is written. After a failed close the handle is still owned here
    // and has to be discarded.
    if (zip_close(z) != 0) {
      ADD_FAILURE() << zip_strerror(z);
      zip_discard(z);
    }
    return path;
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string ReadText(const std::string& path) {
    std::vector<uint8_t> data;
    // The marker lets a table hold contents and misses in one column, and keeps a miss apart from
    // an empty file, which gives "".
    if (!fs_.Read(path, &data)) return "<missing>";
    return std::string(data.begin(), data.end());
  }

  std::string top_, base_;
  std::vector<std::string> log_;
  // Declared after log_, so it is built later and destroyed earlier: the callback has a live list
  // for as long as fs_ exists.
  FileSystem fs_{[this](const std::string& l) { log_.push_back(l); }};
};

// Normalize works on text alone: ".." and a leading slash are kept, not resolved, and bytes
// outside ASCII are not folded. In the third case two "./" prefixes, a doubled separator and the
// final slash all drop out, leaving "a/b/c".
TEST(FilesNormalize, FoldsCaseSlashesAndDotPrefixes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Data\\Another.MG", "data/another.mg"},
      {"./FONs/FonMenu2.jpg", "fons/fonmenu2.jpg"},
      {".\\.\\a\\\\b//c/", "a/b/c"},
      {"a/./b", "a/b"},
      {"/abs/Path", "/abs/path"},
      {"../Up", "../up"},
      {"\xC3\x84.dds", "\xC3\x84.dds"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystem::Normalize(c.first), c.second) << c.first;
}

// A match needs the full path within the pack: a bare file name or a missing extension fails. The
// "GUI/" entry is a folder and does not read as a file. Plain misses leave the log empty.
TEST_F(FilesTest, PackLookupIgnoresCaseAndBackslashes) {
  std::string pack = Zip("Data/Another.mg", {{"FONs/FonMenu2.jpg", "menu"}, {"Particles/par1.psi", "p1"}, {"GUI/", ""}});
  ASSERT_TRUE(fs_.AttachPack("Data/Another.mg"));
  const std::pair<const char*, const char*> cases[] = {
      {"FONs/FonMenu2.jpg", "menu"},   {"fons/fonmenu2.JPG", "menu"}, {"FONs\\FonMenu2.jpg", "menu"},
      {"./FONs//FonMenu2.jpg", "menu"}, {"PARTICLES\\PAR1.PSI", "p1"}, {"FonMenu2.jpg", "<missing>"},
      {"FONs/FonMenu2", "<missing>"},  {"GUI", "<missing>"},          {"", "<missing>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadText(c.first), c.second) << c.first;
  EXPECT_TRUE(fs_.Exists("fons\\FONMENU2.jpg"));
  EXPECT_FALSE(fs_.Exists("fons/nothing.jpg"));
  EXPECT_TRUE(log_.empty());
}

// The same path exists in both packs and on disk with different text, so the text read shows which
// source answered.
TEST_F(FilesTest, FirstAttachedPackWinsAndRemovalFallsThrough) {
  Zip("a.mg", {{"Shared/X.txt", "from a"}, {"only_a.txt", "a"}});
  Zip("b.mg", {{"shared/x.TXT", "from b"}});
  Put("Shared/x.txt", "from disk");

  ASSERT_TRUE(fs_.AttachPack("a.mg"));
  ASSERT_TRUE(fs_.AttachPack("b.mg"));
  EXPECT_EQ(fs_.PackCount(), 2u);
  EXPECT_EQ(ReadText("shared/x.txt"), "from a");
  fs_.RemovePack("A.MG");  // the name as the game may spell it
  EXPECT_EQ(fs_.PackCount(), 1u);
  EXPECT_EQ(ReadText("shared/x.txt"), "from b");
  // This entry was in the removed pack alone, so nothing is left to fall back on.
  EXPECT_EQ(ReadText("only_a.txt"), "<missing>");
  fs_.RemovePack("b.mg");
  EXPECT_EQ(ReadText("shared/x.txt"), "from disk");

  // Attached the other way round, which shows that attach order decides and not the pack's name.
  ASSERT_TRUE(fs_.AttachPack("b.mg"));
  ASSERT_TRUE(fs_.AttachPack("a.mg"));
  EXPECT_EQ(ReadText("Shared/X.txt"), "from b");
  fs_.RemoveAllPacks();
  EXPECT_EQ(fs_.PackCount(), 0u);
  EXPECT_EQ(ReadText("Shared/X.txt"), "from disk");
  EXPECT_TRUE(log_.empty());
}

// Another case, backslashes and the absolute path all count as the same pack. Attachments are not
// counted either: one RemovePack undoes four AttachPack calls.
TEST_F(FilesTest, AttachingTwiceChangesNothing) {
  Zip("Data/Dynamics.mg", {{"a.txt", "1"}});
  ASSERT_TRUE(fs_.AttachPack("Data/Dynamics.mg"));
  EXPECT_TRUE(fs_.AttachPack("Data/Dynamics.mg"));
  EXPECT_TRUE(fs_.AttachPack("data\\dynamics.MG"));
  EXPECT_TRUE(fs_.AttachPack(base_ + "/Data/Dynamics.mg"));
  EXPECT_EQ(fs_.PackCount(), 1u);
  fs_.RemovePack("Data/Dynamics.mg");
  EXPECT_EQ(fs_.PackCount(), 0u);
  EXPECT_EQ(ReadText("a.txt"), "<missing>");
}

// A folder does not read as a file, and a path that goes on beyond a file is a miss.
TEST_F(FilesTest, DiskLookupExactThenCaseInsensitive) {
  Put("Maps/MAP1.lua", "map1");
  Put("Sounds/Music/Theme.ogg", "ogg");
  const std::pair<const char*, const char*> cases[] = {
      {"Maps/MAP1.lua", "map1"},          {"maps/map1.LUA", "map1"},  {"Maps\\MAP1.lua", "map1"},
      {"SOUNDS\\music\\theme.OGG", "ogg"}, {"Maps/MAP2.lua", "<missing>"}, {"Maps", "<missing>"},
      {"Maps/MAP1.lua/x", "<missing>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadText(c.first), c.second) << c.first;
  EXPECT_TRUE(fs_.Exists("maps/map1.lua"));
  EXPECT_FALSE(fs_.Exists("maps"));
}

// Needs a disk that keeps names differing in case apart. For "TEX.PNG" the expected pick is
// "Tex.png", the first in byte order, as 'T' is 84 and 't' is 116.
TEST_F(FilesTest, DiskLookupPrefersTheExactSpelling) {
  Put("Tex.png", "upper");
  Put("tex.png", "lower");
  EXPECT_EQ(ReadText("Tex.png"), "upper");
  EXPECT_EQ(ReadText("tex.png"), "lower");
  // Neither matches exactly: the same one every time, whatever the folder order.
  EXPECT_EQ(ReadText("TEX.PNG"), "upper");
}

TEST_F(FilesTest, PathsLeavingTheGameFolderAreRefused) {
  // The file really exists, so a miss below means the path was refused and not that there was
  // nothing to find.
  std::ofstream(top_ + "/secret") << "secret";
  Put("Maps/MAP1.lua", "map1");
  // The last path leads back to a file inside the game folder and is refused all the same.
  for (const std::string& path : std::vector<std::string>{"../secret", "..\\secret", "Maps/../../secret", top_ + "/secret", "/etc/passwd",
                                                           "Maps/../MAPS/MAP1.lua"}) {
    log_.clear();
    EXPECT_EQ(ReadText(path), "<missing>") << path;
    EXPECT_FALSE(fs_.Exists(path)) << path;
    // One line in total for both calls above, the read and the Exists.
    EXPECT_EQ(log_.size(), 1u) << path;
  }
}

// The half copy has lost the directory a zip keeps at its end, and the other cut drops the last
// five bytes, which damages the closing record. The rest are plain text, an empty file, a folder
// and a name that does not exist.
TEST_F(FilesTest, DamagedPacksAreRefusedWithOneLogLine) {
  std::string good = Zip("good.mg", {{"a.txt", std::string(5000, 'a')}, {"b.txt", "b"}});
  std::string bytes = Slurp(good);
  std::ofstream(base_ + "/text.mg") << "this is not a zip file at all, just some words";
  std::ofstream(base_ + "/half.mg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(base_ + "/cut.mg", std::ios::binary) << bytes.substr(0, bytes.size() - 5);
  std::ofstream(base_ + "/empty.mg");
  mkdir((base_ + "/folder.mg").c_str(), 0755);
  for (const char* name : {"text.mg", "half.mg", "cut.mg", "empty.mg", "folder.mg", "none.mg"}) {
    log_.clear();
    EXPECT_FALSE(fs_.AttachPack(name)) << name;
    ASSERT_EQ(log_.size(), 1u) << name;
    EXPECT_NE(log_[0].find(name), std::string::npos) << log_[0];
  }
  EXPECT_EQ(fs_.PackCount(), 0u);
  // The pack the damaged copies came from does attach, so they were refused for their damage.
  EXPECT_TRUE(fs_.AttachPack("good.mg"));
}

// Corrupts the data of the first entry of a zip, leaving every header intact.
void CorruptFirstEntry(const std::string& path) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char h[30];
  f.read(reinterpret_cast<char*>(h), 30);
  // A failed ASSERT leaves this helper only; the calling test carries on with the pack unchanged.
  ASSERT_EQ(h[0], 'P');
  // Sizes in a zip header are little-endian. The top byte is widened first, as shifting a value of
  // 128 or more by 24 would overflow an int.
  size_t csize = h[18] | h[19] << 8 | h[20] << 16 | size_t(h[21]) << 24;
  // The data follows the 30 fixed bytes, the name and the extra field: with "Data/Z.psi", ten
  // characters, and no extra field it starts at 40.
  size_t data = 30 + (h[26] | h[27] << 8) + (h[28] | h[29] << 8);
  // Keeps the four bytes written from the middle inside the data: with 9 bytes they cover 4 to 7.
  ASSERT_GT(csize, 8u);
  f.seekp(long(data + csize / 2));
  f.write("\x55\xAA\x55\xAA", 4);
}

// Runs once per storage method because they fail differently: damaged deflate data can break the
// decoder, while stored data still copies out and is betrayed by its checksum alone.
TEST_F(FilesTest, EntryThatFailsToDecompressReadsAsMissing) {
  const std::string text(20000, 'q');
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "deflated");
    // The second round writes bad.mg again, so the pack from the first must be detached; attaching
    // the same name twice would change nothing.
    fs_.RemoveAllPacks();
    std::string pack = Zip("bad.mg", {{"Data/Z.psi", text + "tail", stored}, {"ok.txt", "fine"}});
    CorruptFirstEntry(pack);
    // Same path as the damaged entry but other text, so the read shows that the lookup moved on to
    // the disk.
    Put("Data/Z.psi", "loose copy");
    ASSERT_TRUE(fs_.AttachPack("bad.mg"));
    log_.clear();
    EXPECT_EQ(ReadText("Data/Z.psi"), "loose copy");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("Data/Z.psi"), std::string::npos) << log_[0];
    // The damage stays with its entry; the rest of the pack still reads.
    EXPECT_EQ(ReadText("ok.txt"), "fine");
    // With the loose copy gone there is no source left, so the read fails instead of returning
    // damaged bytes.
    unlink((base_ + "/Data/Z.psi").c_str());
    EXPECT_EQ(ReadText("Data/Z.psi"), "<missing>");
  }
}

// A stamp names what Read would give and changes with it: callers that keep
// decoded files (the sounds) use it to see a changed or shadowed file.
TEST_F(FilesTest, StampNamesTheSourceReadWouldUseAndFollowsChanges) {
  Put("Sounds/a.wav", "disk one");
  FileStamp disk, read;
  ASSERT_TRUE(fs_.Stamp("SOUNDS\\A.WAV", &disk));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(fs_.Read("sounds/a.wav", &bytes, &read));
  // Stamp and Read were given different spellings and still agree.
  EXPECT_EQ(disk, read);
  EXPECT_EQ(disk.size, 8);

  // 15 bytes instead of 8, so the stamps differ without relying on the time between two writes.
  Put("Sounds/a.wav", "disk number two");  // another size
  FileStamp changed;
  ASSERT_TRUE(fs_.Stamp("Sounds/a.wav", &changed));
  EXPECT_NE(changed, disk);
  EXPECT_EQ(changed.where, disk.where);

  // Both entries hold the same six bytes, so their stamps can differ through where alone.
  Zip("p.mg", {{"Sounds/A.wav", "packed"}, {"Sounds/b.wav", "packed"}});
  ASSERT_TRUE(fs_.AttachPack("p.mg"));
  FileStamp a, b;
  ASSERT_TRUE(fs_.Stamp("Sounds/a.wav", &a));
  ASSERT_TRUE(fs_.Stamp("Sounds/b.wav", &b));
  EXPECT_NE(a.where, disk.where);  // the pack shadows the disk
  EXPECT_NE(a.where, b.where);     // same bytes, two entries
  ASSERT_TRUE(fs_.Read("Sounds/a.wav", &bytes, &read));
  EXPECT_EQ(read, a);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "packed");

  FileStamp none;
  EXPECT_FALSE(fs_.Stamp("Sounds/c.wav", &none));
  EXPECT_FALSE(fs_.Stamp("Sounds", &none));  // a folder
  log_.clear();
  // The path points back into the game folder at an existing file, yet it is refused and logged.
  EXPECT_FALSE(fs_.Stamp("../game/Sounds/a.wav", &none));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(FilesTest, PacksOutsideTheGameFolderMayBeAttached) {
  std::string outside = top_ + "/outside.mg";
  Zip("tmp.mg", {{"x.txt", "x"}});
  // Zip writes under the game folder only, so the pack is built there and then moved out.
  ASSERT_EQ(rename((base_ + "/tmp.mg").c_str(), outside.c_str()), 0);
  // An absolute path is accepted for a pack, unlike for the files read through Read.
  EXPECT_TRUE(fs_.AttachPack(outside));
  EXPECT_EQ(ReadText("X.TXT"), "x");
  fs_.RemovePack(outside);
  EXPECT_EQ(fs_.PackCount(), 0u);
}

}  // namespace
