// The game's side of the harness: its state as key=value lines, how the
// levels of a run end, where the live GUI buttons sit, and the direct start
// of a level. Everything here reads the game; only StartLevel changes it.
#pragma once

#include <string>
#include <vector>

// A dump value on one line: a line break becomes "\n", a carriage return goes.
std::string OneLine(const std::string& s);

// How the levels of a run end, from what each whole frame leaves behind:
// `none` at start-up and at every level start, `won` from the frame in which
// the statistics open (bStatActive turns true), `lost` from the frame in
// which a live "You lose!" caption (button 21) appears.
class LevelWatch {
public:
  enum Event { kNothing, kWon, kLost };

  // Call after each whole frame with its number; a frame already seen is
  // ignored. Gives the end that this frame brought.
  Event Observe(int frame);

  const char* Result() const;  // "none", "won" or "lost"
  // nLevel of every win in order, repeats included: "1,2,2".
  std::string LevelsWon() const;
  // The frames in which Global::InitLevel ran.
  const std::vector<int>& LevelStartFrames() const { return start_frames_; }

private:
  Event result_ = kNothing;
  std::vector<int> won_;
  std::vector<int> start_frames_;
  int last_frame_ = -1;
  int starts_seen_ = 0;
  bool stats_before_ = false;
  bool lose_before_ = false;
};

// One key=value line for each piece of game state, the watch's result among them.
std::string GameStateDump(const LevelWatch& watch);

// A live (not marked) button as a player sees it: its number, the point a
// click on it aims at, and its caption ("" for a picture).
struct SeenButton {
  int id;
  float x, y;
  std::string caption;
};
// Newest first.
std::vector<SeenButton> SeenButtons();
// Whether the lose panel's "You lose!" caption (button 21) is among them.
bool LoseCaptionShown(const std::vector<SeenButton>& seen);

// The centre of the newest live button with this id; false when there is none.
bool FindLiveButtonCentre(int id, float* x, float* y);

// The intro marked done, the chapter and its pearl total taken from the
// active profile, then `level` started as a click on its shell starts it,
// without the lock test.
void StartLevel(int level);
