// The spawner: creatures and bonuses arriving from the world's edges on
// timers from the level's settings, the aquarium's fishes in the menus, and
// the plants streaming by on the chase levels 7 and 21.
#include <cstdio>

#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/level.h"
#include "frame/texture_manager.h"
#include "world/bonus.h"
#include "world/diver.h"
#include "world/fish.h"
#include "world/obj_manager.h"

namespace {

constexpr float kNever = 32000.0f;  // an interval of exactly this spawns nothing

float fFloraTimer;
int nLastFloraKind;

bool MenuScreenStill() { return nLevel == 0 && ScreenHasOwnPicture(nScreen); }

// The world's width, W.
float Width() { return vManMax.x - vManMin.x; }
int WidthInt() { return static_cast<int>(Width()); }

// A tropic fish kind; the slow kind 5 is drawn again in most cases.
int TropicKind() {
  int kind = hge->Random_Int(1, 7);
  if (kind == 5 && hge->Random_Int(0, 10) > 4) kind = hge->Random_Int(1, 7);
  return kind;
}

void AquariumFish() {
  const int side = hge->Random_Int(0, 1);
  const int kind = TropicKind();
  const float dirY = hge->Random_Float(-0.5f, 0.5f);
  const int y = hge->Random_Int(100, 500);
  cObjManager::AddFish(static_cast<float>(900 * side - 50), static_cast<float>(y), kind,
                       static_cast<float>(1 - 2 * side), dirY);
}

// A fish from a random side of the world; on the chase levels tropic and
// gold fishes come from the right only (no side is drawn there).
void EdgeFish(int kind, bool fromRight) {
  const int side = fromRight ? 1 : hge->Random_Int(0, 1);
  const int k = kind == 0 ? TropicKind() : kind;
  const float dirY = hge->Random_Float(-0.5f, 0.5f);
  const int y = hge->Random_Int(100, 500);
  cObjManager::AddFish(side * Width() - 400, static_cast<float>(y), k, static_cast<float>(1 - 2 * side),
                       dirY);
}

void SpawnTropic() { EdgeFish(0, IsGoldFishLevel(nLevel)); }
void SpawnGold() { EdgeFish(FISH_GOLDFISH, IsGoldFishLevel(nLevel)); }
void SpawnEzh() { EdgeFish(FISH_EZH, false); }

void SpawnAkula() {
  if (IsGoldFishLevel(nLevel)) {
    const int y = hge->Random_Int(100, 500);
    cObjManager::AddFish(Width() + 200 - 500, static_cast<float>(y), FISH_AKULA, -1, 0);
    return;
  }
  const int side = hge->Random_Int(0, 1);
  const int y = hge->Random_Int(100, 500);
  cObjManager::AddFish(side * (Width() + 200) - 500, static_cast<float>(y), FISH_AKULA,
                       static_cast<float>(1 - 2 * side), 0);
}

// Rises from below the screen.
void SpawnMeduza() {
  const float dirX = hge->Random_Float(-0.5f, 0.5f);
  const int x = hge->Random_Int(-400, WidthInt());
  cObjManager::AddFish(static_cast<float>(x), 650, FISH_MEDUZA, dirX, -1);
}

int BonusKindOfLevel() {
  switch (nLevel) {
    case 3: return BONUS_STAR;
    case 4:
    case 5: return hge->Random_Int(0, 1) * 2;
    case 6: {
      static const int kKinds[] = {BONUS_STAR, BONUS_GEMS, BONUS_CLOCK};
      return kKinds[hge->Random_Int(0, 2)];
    }
    case 8:
    case 9: {
      static const int kKinds[] = {BONUS_STAR, BONUS_GEMS, BONUS_CLOCK, BONUS_AQUALUNG};
      return kKinds[hge->Random_Int(0, 3)];
    }
    case 10:
    case 11:
    case 12:
    case 13: return hge->Random_Int(0, 4);
    default: return BONUS_GEMS;
  }
}

void SpawnBonus() {
  if (IsGoldFishLevel(nLevel)) {
    // A clock or gems entering from the right.
    const int r = hge->Random_Int(0, 1);
    const int y = hge->Random_Int(100, 500);
    cObjManager::AddBonus(Width() + 200 - 500, static_cast<float>(y), BONUS_CLOCK - r);
    return;
  }
  const int kind = BonusKindOfLevel();
  const int x = hge->Random_Int(-400, WidthInt());
  cObjManager::AddBonus(static_cast<float>(x), 650, kind);
}

struct SpawnKind {
  float* timer;
  const char* key;
  float interval;  // when the level's section has no key
  void (*spawn)();
};

const SpawnKind kKinds[] = {
    {&fTimeTropicFish, "TimeTropicFish", 1.0f, SpawnTropic},
    {&fTimeGoldFish, "TimeGoldFish", 1.0f, SpawnGold},
    {&fTimeAkula, "TimeAkula", 35.0f, SpawnAkula},
    {&fTimeMeduza, "TimeMeduza", 35.0f, SpawnMeduza},
    {&fTimeEzh, "TimeEzh", 1.0f, SpawnEzh},
    {&fTimeBonus, "TimeBonus", 1.0f, SpawnBonus},
};

// Plants sunk partly into the ground.
int SinkOf(int kind) {
  if (kind == 22 || kind == 23) return 64;
  if (kind >= 52 && kind <= 57) return 32;
  if (kind == 26) return 128;
  return 0;
}

void StreamPlant() {
  fFloraTimer -= fDeltaTime;
  if (fFloraTimer >= 0) return;
  fFloraTimer = hge->Random_Float(0.5f, 1.5f);
  int kind = hge->Random_Int(22, 57);
  while (kind == nLastFloraKind) kind = hge->Random_Int(22, 57);
  if (kind == 47) kind = 46;  // the fire idol never streams by
  if (!pStatics[kind]) cTextureManager::LoadStatic(kind);
  const int half = pStatics[kind] ? static_cast<int>(pStatics[kind]->GetHeight() / 2) : 0;
  const int offset = half - SinkOf(kind);
  cObjManager::AddStatic(1400, static_cast<float>(600 - offset), kind, false, 1.0f, 0, false);
  nLastFloraKind = kind;
}

void SpawnAquarium() {
  if (!MenuScreenStill()) fTimeTropicFish -= fDeltaTime;
  if (fTimeTropicFish < 0) {
    fTimeTropicFish = 2.0f;
    AquariumFish();
  }
}

void SpawnLevel() {
  char section[32];
  std::snprintf(section, sizeof section, "Level%d", nLevel);
  for (const SpawnKind& kind : kKinds) *kind.timer -= fDeltaTime;
  for (const SpawnKind& kind : kKinds) {
    if (*kind.timer >= 0) continue;
    // The full interval: the overshoot is not carried over.
    *kind.timer = hge->Ini_GetFloat(section, kind.key, kind.interval);
    if (*kind.timer != kNever) kind.spawn();
  }
  if (IsGoldFishLevel(nLevel)) StreamPlant();
}

}  // namespace

void cObjManager::Spawn() {
  if (nLevel == 0 || IsPuzzleLevel(nLevel))
    SpawnAquarium();
  else
    SpawnLevel();
}
