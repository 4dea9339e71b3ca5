// Kill -9 at random moments of a play that writes the settings file again and
// again: after every kill the file parses, holds every profile, record and
// setting it held, and the progress in it has not gone back. The kills are
// aimed at the writes, and the test counts how many landed inside one (a
// write's temporary file left behind).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/ini.h"
#include "tests/hardening/hardening.h"

namespace fs = std::filesystem;

namespace {

using hardening::PlayersIni;
using hardening::SpawnPlaytestAside;

constexpr int kKills = 40;        // of the settings play
constexpr int kLevelKills = 100;  // of the levels play

// Keys as the file holds them: "section/key" (case as written) -> value.
using Keys = std::map<std::string, std::string>;

::testing::AssertionResult ParseKeys(const std::string& text, Keys* keys) {
  std::vector<IniFile::Line> lines;
  std::string error;
  if (!IniFile::Parse(text.data(), text.size(), &lines, &error))
    return ::testing::AssertionFailure() << "the settings file does not parse: " << error;
  std::string section;
  keys->clear();
  for (const IniFile::Line& l : lines) {
    if (l.kind == IniFile::Line::kSection) section = l.name;
    if (l.kind == IniFile::Line::kKey) keys->emplace(section + "/" + l.name, l.value);
  }
  return ::testing::AssertionSuccess();
}

bool IsPercent(const std::string& v) {
  if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  return std::stoi(v) <= 100;
}

// Settings this play may change, and what they may become.
bool MayChange(const std::string& key, const std::string& value) {
  if (key == "Music/VolumeSound" || key == "Music/VolumeMusic") return IsPercent(value);
  if (key == "Init/FullScreen") return value == "0" || value == "1";
  return false;
}

// Both files parse, and every key of `before` is in `after` with its value,
// unless `may_change` lets it have the new one.
::testing::AssertionResult KeysKept(const std::string& before_text, const std::string& after_text, Keys* before,
                                    Keys* after,
                                    const std::function<bool(const std::string&, const std::string&)>& may_change) {
  if (auto r = ParseKeys(before_text, before); !r) return r;
  if (auto r = ParseKeys(after_text, after); !r) return r;
  for (const auto& [key, value] : *before) {
    auto it = after->find(key);
    if (it == after->end()) return ::testing::AssertionFailure() << key << " is gone";
    if (it->second != value && !may_change(key, it->second))
      return ::testing::AssertionFailure() << key << " went from " << value << " to " << it->second;
  }
  return ::testing::AssertionSuccess();
}

// Every key of `before` is in `after`, the same unless this play may change
// it; nothing else was added; the notes and unknown lines are still there.
::testing::AssertionResult NothingLost(const std::string& before_text, const std::string& after_text) {
  Keys before, after;
  if (auto r = KeysKept(before_text, after_text, &before, &after, MayChange); !r) return r;
  for (const auto& [key, value] : after)
    if (!before.count(key)) return ::testing::AssertionFailure() << "new key " << key << "=" << value;
  if (after_text.size() < before_text.size() - 64 || after_text.find("; kept by hand") == std::string::npos)
    return ::testing::AssertionFailure() << "the notes were lost";
  return ::testing::AssertionSuccess();
}

bool WriteLeftBehind(const TempGame& game) {
  for (const auto& entry : fs::directory_iterator(game.Dir()))
    if (entry.path().filename().string().rfind("Ini.tmp-", 0) == 0) return true;
  return false;
}

ino_t Inode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The intro cut short, the options, then both volume sliders dragged to and
// fro and the full-screen box clicked between drags, for as long as the run
// lasts: a write in almost every frame.
std::string SliderPlay() {
  std::string in = "25 tap SPACE\n40 tap SPACE\n70 click 410 452\n";
  int f = 100;
  for (int round = 0; round < 40; ++round) {
    const int y = round % 2 ? 426 : 346;  // music, sound
    in += std::to_string(f++) + " move 464 " + std::to_string(y) + "\n";
    in += std::to_string(f++) + " down LBUTTON\n";
    for (int i = 0; i < 200; ++i)
      in += std::to_string(f++) + " move " + std::to_string(340 + (i * 7 + round * 13) % 200) + " " +
            std::to_string(y) + "\n";
    in += std::to_string(f++) + " up LBUTTON\n";
    in += std::to_string(f += 30) + " click 490 478\n";
    f += 30;
  }
  return in;
}

TEST(KillDuringPlay, EveryKillLeavesTheSettingsWholeAndProgressInPlace) {
  TempGame game;
  const std::string first = PlayersIni();
  game.Write("Ini", first);
  const std::string aside = game.Dir() + "-aside";
  fs::create_directories(aside);
  const std::string play = SliderPlay();
  std::mt19937 rng(20261219);
  int kills = 0, during_write = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const ino_t before = Inode(game.Path("Ini"));
    pid_t pid = SpawnPlaytestAside(game, aside, {"--frames", "100000", "--delta", "0.05"}, play);
    ASSERT_GT(pid, 0);
    // From the first write on, at a random moment.
    for (int ms = 0; ms < 30000 && Inode(game.Path("Ini")) == before; ++ms) usleep(1000);
    const bool wrote = Inode(game.Path("Ini")) != before;
    usleep(std::uniform_int_distribution<int>(0, 250000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(wrote) << "the play made no write";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the play ended before the kill";
    ++kills;
    if (WriteLeftBehind(game)) ++during_write;
    ASSERT_TRUE(NothingLost(first, game.Read("Ini")));
  }
  std::printf("kills: %d, inside a write: %d\n", kills, during_write);
  // At least one kill in five inside a write, so the writes' own safety was
  // tested and not only the moments between them.
  EXPECT_GE(during_write * 5, kills) << during_write << " of " << kills << " kills landed inside a write";
  // The next start clears what the killed writes left.
  pid_t pid = SpawnPlaytestAside(game, aside, {"--frames", "10", "--delta", "0.05"}, "");
  waitpid(pid, nullptr, 0);
  EXPECT_FALSE(WriteLeftBehind(game));
  EXPECT_TRUE(NothingLost(first, game.Read("Ini")));
  fs::remove_all(aside);
}

// Levels 1 to 3 made small for this test (two shells, the flag, no air use,
// no creature that bites), so each round's play reaches its win and its
// saves quickly whatever the autopilot can do on the real levels.
void SmallLevels(const TempGame& game) {
  game.Write("Data/String/HelpLevel.str", "; no tips in this test\n");
  for (int l = 1; l <= 3; ++l)
    game.Write("Maps/MAP" + std::to_string(l) + ".lua",
               "Zhem(400, 545, 1)\nZhem(600, 545, 1)\nFlag(" + std::to_string(800 + 50 * l) + ", 470)\n");
  IniFile ini(game.Path("Ini"));
  for (int l = 1; l <= 3; ++l) {
    const std::string section = "Level" + std::to_string(l);
    ini.SetInt(section, "NadoSobrat", 2);
    ini.SetInt(section, "SpeedVozduh", 0);
    for (const char* key : {"TimeAkula", "TimeMeduza", "TimeEzh"}) ini.SetInt(section, key, 32000);
  }
  // Four players with progress of their own, and slot 5 for the new ones.
  for (int p = 1; p <= 4; ++p) {
    const std::string section = "Player" + std::to_string(p);
    ini.SetString(section, "Name", "Old " + std::to_string(p));
    ini.SetInt(section, "LostLevel", 2 + p);
    for (int l = 1; l < 2 + p; ++l) ini.SetInt(section, "PerlLev" + std::to_string(l), 2 + l);
  }
}

// The road of a new player from the intro: the players' screen, a new
// player in slot 5 (its old name rubbed out), then the fire chapter's first
// shell; the autopilot plays from there.
std::string NewPlayerThroughTheMenus(const std::string& name) {
  std::string in = "150 tap SPACE\n250 tap SPACE\n450 button 6\n500 button 17\n550 button 14\n";
  for (int i = 0; i < 16; ++i) in += std::to_string(560 + 2 * i) + " tap BACKSPACE\n";
  in += "600 text " + name + "\n620 tap ENTER\n700 button 1\n750 button 33\n800 button 100\n";
  return in;
}

int Number(const Keys& keys, const std::string& key) {
  auto it = keys.find(key);
  return it == keys.end() ? 0 : std::atoi(it->second.c_str());
}

// After a kill: nothing lost; other players and every setting as they were;
// the records not behind where they were, and the new player's progress
// neither (unless the round made the player anew).
::testing::AssertionResult ProgressKept(const std::string& before_text, const std::string& after_text,
                                        bool new_player) {
  Keys before, after;
  auto playing = [](const std::string& key, const std::string&) {
    return key.rfind("Player5/", 0) == 0 || key.find("/Best") != std::string::npos || key == "Init/ActivPlayer";
  };
  if (auto r = KeysKept(before_text, after_text, &before, &after, playing); !r) return r;
  for (int l = 1; l <= 3; ++l) {
    const std::string perl = "Player5/PerlLev" + std::to_string(l), best = "Level" + std::to_string(l) + "/BestScore";
    if (Number(after, best) < Number(before, best))
      return ::testing::AssertionFailure() << best << " went back to " << Number(after, best);
    if (!new_player && Number(before, perl) >= 2 && Number(after, perl) < 2)
      return ::testing::AssertionFailure() << perl << " went back to " << Number(after, perl);
  }
  if (!new_player && Number(after, "Player5/LostLevel") < Number(before, "Player5/LostLevel"))
    return ::testing::AssertionFailure() << "LostLevel went back to " << Number(after, "Player5/LostLevel");
  return ::testing::AssertionSuccess();
}

TEST(KillDuringPlay, LevelsOneToThreeWithANewPlayerKeepEveryProgress) {
  TempGame game;
  SmallLevels(game);
  const std::string aside = game.Dir() + "-aside";
  fs::create_directories(aside);
  std::mt19937 rng(1219);
  int kills = 0, during_write = 0, wins = 0, players = 0, through = 0;
  for (int round = 0; kills < kLevelKills && round < 4 * kLevelKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Keys keys;
    ASSERT_TRUE(ParseKeys(game.Read("Ini"), &keys));
    const int level = Number(keys, "Player5/LostLevel");
    const bool named = players > 0 && keys["Player5/Name"] == "New" + std::to_string(players);
    if (named && level > 3) ++through;
    // A new player when the last one is through level 3, or was not made
    // whole (a kill inside the making).
    const bool make = !named || level > 3 || level < 1;
    std::vector<std::string> args = {"--autopilot", "--until", "won", "--frames", "20000", "--delta", "0.02"};
    std::string input;
    if (make) {
      input = NewPlayerThroughTheMenus("New" + std::to_string(++players));
    } else {
      args.insert(args.begin(), {"--level", std::to_string(level)});
    }
    const std::string before = game.Read("Ini");
    pid_t pid = SpawnPlaytestAside(game, aside, args, input);
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    if (round % 3 != 2) {
      // Two rounds in three aimed into a burst of writes (a new player, the
      // saves of a win), watched from the first write's temporary file on;
      // the third round at any moment.
      for (int polls = 0; polls < 2000000 && !WriteLeftBehind(game) && !ended; ++polls) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        usleep(20);
      }
      if (!ended) usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    } else {
      usleep(std::uniform_int_distribution<int>(0, 2500000)(rng));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    if (WIFSIGNALED(status)) {
      ++kills;
      if (WriteLeftBehind(game)) ++during_write;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the play failed";
      ++wins;
    }
    ASSERT_TRUE(ProgressKept(before, game.Read("Ini"), make));
  }
  std::printf("kills: %d, inside a write: %d, plays to a win: %d, new players: %d, through level 3: %d\n", kills,
              during_write, wins, players, through);
  EXPECT_EQ(kills, kLevelKills);
  EXPECT_GE(during_write * 5, kills) << during_write << " of " << kills << " kills landed inside a write";
  EXPECT_GT(through, 0) << "no player got through level 3: the saves of every win were not reached";
  fs::remove_all(aside);
}

}  // namespace
