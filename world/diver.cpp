// The diver's state, its level start, its per-frame step (timers, combo,
// blink, air and life, the lose panel, steering, the exchange with its
// physics body, limits and scroll) and the bonus effects. The animations and
// the drawing are in diver_anim.cpp.
#include "world/diver.h"

#include <cstdio>

#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/physics_host.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "world/fish.h"
#include "world/help.h"
#include "world/obj_manager.h"

hgeVector vManPos, vManTarget, vManDir;
float fManSpeed;
int nManMaxSpeed;
bool bManArrived;
int nManMode;
float fTimeAqualung, fTimeLasta;
float fVozduh, fSpeedVozduh, fLife;
bool bAlarmMusic;
int nScore;
float fCombo, fComboSpeed;
float fBlinkTime, fBlinkStep;
bool bBlinkHide, bManRight, bManActive;
hgeVector vManMin, vManMax, vScrollMin, vScrollMax;
neRigidBody* pManBody;
bool bManBodyCreated;
bool bMouseReleased = true;

namespace {

constexpr int kNormalTopSpeed = 150;
constexpr float kNearTarget = 20.0f;  // px on each axis: a press or a target this near counts as here
constexpr int kNoDiver = 32000;       // the start position of a level without a diver

// A press or a target `d` away counts as here.
bool Here(const hgeVector& d) {
  return d.x >= -kNearTarget && d.x <= kNearTarget && d.y >= -kNearTarget && d.y <= kNearTarget;
}

neSimulator* pBodySimulator;  // the simulator pManBody lives in

// The body belongs to the simulator: once Quit has released that, the body
// is gone with it and must not be touched.
neRigidBody* Body() {
  if (!pSimulator || pSimulator != pBodySimulator) {
    pManBody = nullptr;
    bManBodyCreated = false;
  }
  return bManBodyCreated ? pManBody : nullptr;
}

void ReadLevelSettings(int level) {
  char section[32];
  std::snprintf(section, sizeof section, "Level%d", level);
  vManMin = hgeVector(-384, 100);
  vScrollMax = hgeVector(384, 0);
  vManMax = hgeVector(static_cast<float>(hge->Ini_GetInt(section, "MaxPosX", 2000)), 600);
  vScrollMin = hgeVector(static_cast<float>(hge->Ini_GetInt(section, "MinScrX", -1200)), 0);
  fSpeedVozduh = hge->Ini_GetFloat(section, "SpeedVozduh", 2.0f);
}

void PlaceBody(float x, float y) {
  if (!Body() && pSimulator) {
    pManBody = pSimulator->CreateRigidBody();
    if (pManBody) {
      neGeometry* sphere = pManBody->AddGeometry();
      if (sphere) sphere->SetSphereDiameter(30);
      pManBody->UpdateBoundingInfo();
      pManBody->SetInertiaTensor(neSphereInertiaTensor(16, 1));
      pManBody->SetMass(1);
      bManBodyCreated = true;
      pBodySimulator = pSimulator;
    }
  }
  if (neRigidBody* body = Body()) {
    body->SetPos(neV3(x, y, 0));
    // A level starts at rest, whatever the last one left in the body: the
    // first advance would otherwise carry the old motion over.
    body->SetVelocity(neV3(0, 0, 0));
  }
}

// Steps 1 to 4: the bonus timers and the end of a bonus mode, which carries
// the stroke's frame over to the normal animations.
void UpdateModes() {
  fTimeAqualung -= fDeltaTime;
  fTimeLasta -= fDeltaTime;
  if (nManMode != MAN_LASTA) {
    nManMaxSpeed = kNormalTopSpeed;
    if (fManSpeed > kNormalTopSpeed) fManSpeed = kNormalTopSpeed;
  }
  if (nManMode == MAN_AQUALUNG && fTimeAqualung < 0) {
    nManMode = MAN_NORMAL;
    cMan::CarryFrame(pManAnimR, pAkvaAnimR);
    cMan::CarryFrame(pManAnimL, pAkvaAnimL);
  }
  if (nManMode == MAN_LASTA && fTimeLasta < 0) {
    nManMode = MAN_NORMAL;
    cMan::CarryFrame(pManAnimR, pLastaAnimR);
    cMan::CarryFrame(pManAnimL, pLastaAnimL);
  }
}

// Step 6: the combo meter rises by its rate and the rate decays.
void UpdateCombo() {
  fCombo += fComboSpeed * fDeltaTime;
  if (fCombo > 200) {
    fCombo = 200;
    fComboSpeed = 0;
    cMan::TakeLasta();
  } else if (fCombo > 100) {
    fComboSpeed -= 50 * fDeltaTime;
    if (fComboSpeed < -15) fComboSpeed = -15;
  } else if (fCombo > 0) {
    fComboSpeed -= 20 * fDeltaTime;
    if (fComboSpeed < -15) fComboSpeed = -15;
  } else {
    fCombo = 0;
    fComboSpeed = 0;
  }
}

// Step 7: after a hit, hidden 0.02 s and shown 0.04 s in turn.
void UpdateBlink() {
  if (fBlinkTime > 0) {
    fBlinkTime -= fDeltaTime;
    fBlinkStep -= fDeltaTime;
    if (fBlinkStep < 0) {
      bBlinkHide = !bBlinkHide;
      fBlinkStep = bBlinkHide ? 0.02f : 0.04f;
    }
  }
  if (fBlinkTime <= 0) bBlinkHide = false;
}

void PlayLevelMusic() {
  cSoundManager::PlayMusic(hge->Random_Int(1, 2) == 1 ? "Sounds/Music1.wav" : "Sounds/Music2.wav");
}

// Steps 8 and 9: air use, then the empty tank draining life and the
// low-air music.
void UpdateAir() {
  if (nManMode != MAN_AQUALUNG && !cGuiManager::TextExists(TXT_STATIC))
    fVozduh -= fSpeedVozduh * fDeltaTime;
  if (fVozduh > 100) fVozduh = 100;
  if (fVozduh < 1) {
    fVozduh = 0;
    fLife -= fSpeedVozduh * fDeltaTime * 1.5f;
  } else if (fVozduh < 20) {
    if (!bAlarmMusic) {
      cSoundManager::PlayMusic("Sounds/Music3.wav");
      bAlarmMusic = true;
    }
  } else if (bAlarmMusic) {
    bAlarmMusic = false;
    PlayLevelMusic();
  }
}

// Steps 12 and 13: a held button drags the target; a press on the diver
// himself is ignored.
void UpdateMouse() {
  if (hge->Input_GetKeyState(HGEK_LBUTTON) && bMouseReleased) {
    const hgeVector mouse(fMouseX - vScroll.x, fMouseY - vScroll.y);
    if (!Here(mouse - vManPos)) {
      vManTarget = IsGoldFishLevel(nLevel) ? hgeVector(vManPos.x + 40, mouse.y) : mouse;
      bManArrived = false;
    }
  }
  if (hge->Input_KeyUp(HGEK_LBUTTON) && !bHelpOpen) bMouseReleased = true;
}

// Step 14: accelerate toward the target, brake once there.
void UpdateSteering() {
  if (bManArrived) {
    if (fManSpeed > 0)
      fManSpeed -= nManMaxSpeed * fDeltaTime * 2.5f;
    else
      fManSpeed = 0;
    return;
  }
  const hgeVector d = vManTarget - vManPos;
  vManDir = d;
  vManDir.Normalize();
  if (Here(d))
    bManArrived = true;
  else if (fManSpeed < nManMaxSpeed)
    fManSpeed += nManMaxSpeed * fDeltaTime * 5;
}

// Steps 15 to 18: the velocity for the next advance, this advance's result
// read back and held inside the limits, and the scroll that follows it.
void ExchangeWithBody() {
  neRigidBody* body = Body();
  if (body) {
    body->SetVelocity(neV3(vManDir.x * fManSpeed, vManDir.y * fManSpeed, 0));
    const neV3 pos = body->GetPos();
    vManPos = hgeVector(pos.x, pos.y);
  }
  if (vManPos.y < vManMin.y) vManPos.y = vManMin.y;
  if (vManPos.y > 2 * vWorld.y) vManPos.y = 2 * vWorld.y;
  if (vManPos.x < vManMin.x) vManPos.x = vManMin.x;
  if (vManPos.x > vManMax.x) vManPos.x = vManMax.x;
  if (body) body->SetPos(neV3(vManPos.x, vManPos.y, 0));

  vScroll.x = 384 - vManPos.x;
  if (vScroll.x > vScrollMax.x) vScroll.x = vScrollMax.x;
  if (vScroll.x < vScrollMin.x) vScroll.x = vScrollMin.x;
  if (vScroll.y > vScrollMax.y) vScroll.y = vScrollMax.y;
  if (vScroll.y < vScrollMin.y) vScroll.y = vScrollMin.y;

  if (IsGoldFishLevel(nLevel)) {
    if (body) {
      const neV3 pos = body->GetPos();
      vManPos = hgeVector(pos.x, pos.y);
    }
    vManPos.x = 400;
    if (vManPos.y < 100) vManPos.y = 100;
    if (body) body->SetPos(neV3(vManPos.x, vManPos.y, 0));
  }
}

}  // namespace

bool DiverWithin(float x, float y, float r) {
  return x - r <= vManPos.x && vManPos.x <= x + r && y - r <= vManPos.y && vManPos.y <= y + r;
}

void cMan::InitLevel(int level, int x, int y) {
  vManTarget = vManPos = hgeVector(static_cast<float>(x), static_cast<float>(y));
  ReadLevelSettings(level);
  bManActive = x != kNoDiver;
  fManSpeed = 0;
  nManMaxSpeed = kNormalTopSpeed;
  fBlinkTime = 0;
  fBlinkStep = 0;
  bBlinkHide = false;
  nManMode = MAN_NORMAL;
  fTimeAqualung = 0;
  nScore = 0;
  fVozduh = 100;
  fLife = 100;
  PlaceBody(static_cast<float>(x), static_cast<float>(y));
  bManRight = true;
}

bool cMan::Update() {
  if (!bManActive) {
    // The puzzle levels: the air is the level's clock.
    fVozduh -= fSpeedVozduh * fDeltaTime;
    if (fVozduh < 1) ShowLosePanel();
    return true;
  }
  UpdateModes();
  AdvanceAnimation();
  UpdateCombo();
  UpdateBlink();
  UpdateAir();
  if (fLife < 1) ShowLosePanel();
  if (nScore < 0) nScore = 0;
  UpdateMouse();
  UpdateSteering();
  ExchangeWithBody();
  return true;
}

void cMan::ShowLosePanel() {
  bPause = true;
  cGuiManager::AddButton(BTN_CAPTION, 415, 264, 0, 0, "You lose!", nullptr, pFonts[1], 1, 10, 0, 0);
  cGuiManager::AddButton(BTN_RESTART, 410, 326, 0, 0, "Restart", nullptr, pFonts[1], 1, 10, 0, 0);
  cGuiManager::AddButton(BTN_EXIT_TO_MENU, 410, 386, 0, 0, "Exit to Menu", nullptr, pFonts[1], 1, 10,
                         0, 0);
  cSoundManager::StopMusic();
  cSoundManager::PlaySound("Sounds/gameover.ogg");
}

void cMan::TakeAqualung() {
  nManMode = MAN_AQUALUNG;
  fTimeAqualung = hge->Ini_GetFloat("Bonus", "TimeAqualung", 0);
  fTimeLasta = 0;
}

void cMan::TakeLasta() {
  nManMode = MAN_LASTA;
  fTimeLasta = hge->Ini_GetFloat("Bonus", "TimeLasta", 0);
  nManMaxSpeed = hge->Ini_GetInt("Bonus", "MaxSpeed", 0);
  fTimeAqualung = 0;
}

void cMan::PlusLive() {
  fLife += static_cast<float>(hge->Ini_GetInt("Bonus", "PlusLive", 0));
  if (fLife > 100) fLife = 100;
}

void cMan::PlusVozduh() {
  const char* key = IsGoldFishLevel(nLevel) ? "PlusVozduh7" : "PlusVozduh";
  fVozduh += static_cast<float>(hge->Ini_GetInt("Bonus", key, 0));
  if (fVozduh > 100) fVozduh = 100;
}
