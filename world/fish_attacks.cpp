// The creatures that hurt the diver: the shark's bite, the jellyfish's
// homing and sting, the morays' and octopuses' lunges from ambush, the
// octopus's sleep cycle and the urchin's puffing.
#include "engine/animation.h"
#include "frame/global.h"
#include "world/diver.h"
#include "world/fish_steps.h"

namespace fish {

namespace {

const int kBiteLastFrame = 6;
const int kMurenaLungeLastFrame = 23;
const int kOctopusLungeLastFrame = 15;
const int kOctopusSleepLastFrame = 9;
const int kEzhPuffLastFrame = 9;
const float kJellyHomingEnd = 10;  // its age starts at 2: eight seconds of homing

// The lunge of a moray or an octopus: the reach lies on one side only, the
// right one including nothing at the creature's own x.
struct Lunge {
  bool reachesRight;
  int slot;       // the lunge animation
  float cooldown; // seconds before the next lunge may start
  const char* section;
};

bool DiverOnItsSide(const cFish& f, bool reachesRight) {
  return reachesRight ? vManPos.x > f.vPos.x : vManPos.x <= f.vPos.x;
}

bool DiverInZone(const cFish& f, bool reachesRight, float halfHeight) {
  const float x0 = reachesRight ? f.vPos.x : f.vPos.x - 150;
  const float x1 = reachesRight ? f.vPos.x + 150 : f.vPos.x;
  return x0 <= vManPos.x && vManPos.x <= x1 && f.vPos.y - halfHeight <= vManPos.y &&
         vManPos.y <= f.vPos.y + halfHeight;
}

// Starts a lunge when the cooldown is over, the last lunge has ended and the
// diver is in reach; only its first frame can bite.
void TryLunge(cFish& f, const Lunge& l) {
  if (!DiverOnItsSide(f, l.reachesRight)) return;
  hgeAnimation* lunge = Slot(f, l.slot);
  if (f.fTimer >= 0 || lunge->IsPlaying() || !DiverInZone(f, l.reachesRight, 60)) return;
  f.pAnim = lunge;
  lunge->Play();
  f.fTimer = l.cooldown;
  if (fBlinkTime <= 0 && !f.bState && DiverInZone(f, l.reachesRight, 50)) {
    f.bState = true;
    Hit(l.section, false);
  }
}

// Back to `idleSlot` once the lunge shows its last frame.
void EndLunge(cFish& f, int lungeSlot, int lastFrame, int idleSlot) {
  hgeAnimation* lunge = Slot(f, lungeSlot);
  if (f.pAnim != lunge || lunge->GetFrame() != lastFrame) return;
  f.pAnim = Slot(f, idleSlot);
  f.pAnim->SetFrame(0);
  f.pAnim->Play();
  lunge->SetFrame(0);
  lunge->Stop();
  f.bState = false;
}

}  // namespace

void AkulaBehaviour(cFish& f) {
  if (fBlinkTime > 0 || f.bState) return;
  if (!DiverWithin(f.vPos.x + 100 * f.vDir.x, f.vPos.y, 64)) return;
  f.bState = true;
  // Play, not only frame 0: the bite is a one-shot that stopped at its end
  // last time, and would otherwise show its first frame for good.
  f.pAnim = Slot(f, 2);
  f.pAnim->Play();
  Hit("Akula", true);
}

void AkulaAnimation(cFish& f) {
  if (!f.bState || f.pAnim != Slot(f, 2) || f.pAnim->GetFrame() != kBiteLastFrame) return;
  f.bState = false;
  f.pAnim = Slot(f, 1);
  f.pAnim->SetFrame(0);
}

void MeduzaBehaviour(cFish& f) {
  f.fTimer += fDeltaTime;
  if (f.fTimer < kJellyHomingEnd)
    f.vDir += Unit(vManPos - f.vPos) * (4 * fDeltaTime);
  else
    f.vDir += hgeVector(0, 1) * fDeltaTime;  // turns downward and sinks
  f.vDir = Unit(f.vDir);
  if (fBlinkTime <= 0 && DiverWithin(f.vPos.x, f.vPos.y - 45, 70)) {
    Hit("Meduza", false);
    f.fTimer = kJellyHomingEnd;
  }
}

void MeduzaAnimation(cFish& f) {
  Slot(f, 1)->Update(fDeltaTime);
  Slot(f, 2)->Update(fDeltaTime);
}

void MurenaBehaviour(cFish& f) {
  EndLunge(f, 1, kMurenaLungeLastFrame, 2);
  f.fTimer -= fDeltaTime;
  TryLunge(f, Lunge{f.nKind == FISH_MURENA_RIGHT, 1, 2.0f, "Murena"});
}

void EzhBehaviour(cFish& f) {
  const bool facedRight = FacesRight(f);
  if (fBlinkTime <= 0 && DiverWithin(f.vPos.x, f.vPos.y, 80)) Hit("Ezh", false);

  f.fTimer -= fDeltaTime;
  if (f.fTimer < 0) {
    f.fTimer = 5;
    if (hge->Random_Int(1, 10) == 10) f.vDir.x = -f.vDir.x;
    f.vDir.y = hge->Random_Float(-0.5f, 0.5f);
  }

  if (!f.bState && DiverWithin(f.vPos.x, f.vPos.y, 120)) {
    f.fTimer = 100;
    f.pAnim = Slot(f, FacesRight(f) ? 5 : 6);
    f.pAnim->Play();
    f.bState = true;
    f.bBlowed = false;
  }

  if (f.bState) {
    f.fSpeed -= 30 * fDeltaTime;
    if (f.fSpeed < 20) f.fSpeed = 20;
    f.vDir -= hgeVector(0, 1) * fDeltaTime;  // turns upward and rises
    f.vDir = Unit(f.vDir);
    if (!f.bBlowed && f.pAnim->GetFrame() == kEzhPuffLastFrame) {
      f.bBlowed = true;
      f.pAnim = Slot(f, FacesRight(f) ? 7 : 8);
      f.pAnim->Play();
    }
  }

  if (FacesRight(f) != facedRight) f.bTurn = true;
}

namespace {

void OctopusTransitionEnd(cFish& f) {
  hgeAnimation* change = Slot(f, 4);
  if (f.pAnim != change) return;
  if (change->GetMode() == HGEANIM_REV) {
    if (change->GetFrame() != 0) return;
    f.pAnim = Slot(f, 1);  // awake
  } else {
    if (change->GetFrame() != kOctopusSleepLastFrame) return;
    f.pAnim = Slot(f, 2);  // asleep
  }
  f.pAnim->SetFrame(0);
  f.pAnim->Play();
}

void OctopusClocks(cFish& f) {
  f.fTimer -= fDeltaTime;
  f.fSleepTime -= fDeltaTime;
  if (f.fSleepTime >= 0) return;
  hgeAnimation* change = Slot(f, 4);
  if (f.pAnim == Slot(f, 1)) {  // falls asleep
    f.pAnim = change;
    change->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
    change->SetFrame(0);
    change->Play();
    f.fSleepTime = static_cast<float>(hge->Ini_GetInt("Octopus", "SleepTime", 0));
  } else if (f.pAnim == Slot(f, 2)) {  // wakes
    f.pAnim = change;
    change->SetMode(HGEANIM_REV | HGEANIM_NOLOOP);
    change->SetFrame(change->GetFrames() - 1);
    change->Play();
    f.fSleepTime = static_cast<float>(hge->Ini_GetInt("Octopus", "NoSleepTime", 0));
  }
  // Lunging or changing: the clock stays below 0 until it is awake or asleep.
}

}  // namespace

void OctopusBehaviour(cFish& f) {
  EndLunge(f, 3, kOctopusLungeLastFrame, 1);
  OctopusTransitionEnd(f);
  OctopusClocks(f);
  if (f.pAnim != Slot(f, 1)) return;  // only an awake octopus lunges
  TryLunge(f, Lunge{f.nKind == FISH_OCTOPUS_RIGHT, 3, 1.0f, "Octopus"});
}

}  // namespace fish
