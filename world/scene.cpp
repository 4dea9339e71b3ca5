// The scene: the whole frame in its layers, from the background to the
// splash, with the HUD. On the chase levels 7 and 21 it also holds the
// camera still, keeps the diver in flipper mode and scrolls the ground.
#include <cmath>

#include "engine/distortion_mesh.h"
#include "engine/font.h"
#include "engine/sprite.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/texture_manager.h"
#include "menus/splash.h"
#include "world/bonus.h"
#include "world/col_lin.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/flag.h"
#include "world/help.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/puzzle.h"
#include "world/statics.h"

namespace {

float fGroundPosA = 0.0f;    // chase levels: world x of the ground's first copy
float fGroundPosB = 800.0f;  // and of its second; never reset

const char kMenuNotice[] = "Pearl Diver - made with care by a small team";

void SetFilter(bool on) { hge->System_SetState(HGE_TEXTUREFILTER, on); }

void DrawChaseGround(hgeSprite* ground) {
  vScroll = hgeVector(-200, 0);
  cMan::TakeLasta();
  if (!bPause && !bHelpOpen) {
    fGroundPosA -= 200 * fDeltaTime;
    fGroundPosB -= 200 * fDeltaTime;
  }
  // A copy that has left on the left comes back at screen x 800, the other
  // aligned at screen x 0.
  if (fGroundPosA < -800 - vScroll.x) {
    fGroundPosA = 800 - vScroll.x;
    fGroundPosB = -vScroll.x;
  }
  if (fGroundPosB < -800 - vScroll.x) {
    fGroundPosB = 800 - vScroll.x;
    fGroundPosA = -vScroll.x;
  }
  SetFilter(true);
  if (!ground) return;
  ground->Render(vScroll.x + fGroundPosA, 539);
  ground->Render(vScroll.x + fGroundPosB, 539);
}

void DrawGround() {
  if (ScreenHasOwnPicture(nScreen)) return;
  hgeSprite* ground = pFonSprites[0];
  if (IsGoldFishLevel(nLevel)) {
    DrawChaseGround(ground);
    return;
  }
  if (!ground) return;
  for (float x = -400; x <= 2000; x += 800) ground->Render(vScroll.x + x, 539);
}

// The level's title, with a glow of two additive passes.
void DrawTitle() {
  hgeFont* font = pFonts[0];
  if (nLevel <= 0 || !font) return;
  font->SetColor(0xFFFFFFFF);
  font->SetScale(0.7f);
  for (int pass = 0; pass < 4; ++pass) {
    font->SetBlendMode(pass < 2 ? BLEND_DEFAULT : BLEND_COLORMUL | BLEND_ALPHAADD | BLEND_NOZWRITE);
    font->printf(10, 100, HGETEXT_LEFT, "%s%i", "Level ", nLevel);
  }
  font->SetBlendMode(BLEND_DEFAULT);
  font->SetScale(1.0f);
}

// Whether a picture whose every point lies within `reach` of the world
// point may show on the screen. Most of a wide level is off the screen, and
// its pictures cost as much to batch as the ones in view.
bool MayShow(float x, float y, float reach) {
  const float sx = x + vScroll.x, sy = y + vScroll.y;
  return sx > -reach && sx < 800 + reach && sy > -reach && sy < 600 + reach;
}

// Half the picture's diagonal, scaled; a swaying plant's top moves 10 px more.
bool StaticMayShow(const cStatic& s) {
  const hgeSprite* sprite = s.nKind >= 0 && s.nKind < 100 ? pStatics[s.nKind] : nullptr;
  if (!sprite) return false;
  const float reach = 0.5f * std::hypot(sprite->GetWidth(), sprite->GetHeight()) * std::fabs(s.fScale) + 16;
  return MayShow(s.vPos.x, s.vPos.y, reach);
}

// A shell's rays turn about a point of their picture: the whole diagonal.
bool ShellMayShow(const cZhem& z) {
  float reach = 64;
  if (const hgeSprite* rays = pSprites[10]) reach += std::hypot(rays->GetWidth(), rays->GetHeight());
  return MayShow(z.fX, z.fY, reach);
}

void DrawStatics(cPool<cStatic>* pool) {
  if (pool)
    pool->ForEach([](cStatic& s) {
      if (StaticMayShow(s)) s.Render();
    });
}

void DrawShells() {
  if (pZhems)
    pZhems->ForEach([](cZhem& z) {
      if (ShellMayShow(z)) z.Render();
    });
}

bool IsMoray(const cFish& f) { return f.nKind == FISH_MURENA_RIGHT || f.nKind == FISH_MURENA_LEFT; }

template <class T>
void DrawPool(cPool<T>* pool) {
  if (pool) pool->ForEach([](T& rec) { rec.Render(); });
}

void DrawFishes(bool morays) {
  if (pFishes)
    pFishes->ForEach([morays](cFish& f) {
      if (IsMoray(f) == morays) f.Render();
    });
}

void DrawPuzzleBoard() {
  if (!IsPuzzleLevel(nLevel)) return;
  if (!bPuzzleBlink && pPuzzleFrame) pPuzzleFrame->Render(0, 88);
  DrawPool(pPuzzlePieces);
  if (bPuzzleBlink && pPuzzleFrame) pPuzzleFrame->Render(0, 88);
}

// The world's layers, back to front.
void DrawWorld() {
  SetFilter(true);
  DrawFishes(true);
  DrawStatics(pWalls);
  DrawShells();
  if (nLevel > 0) cMan::Render();
  DrawFishes(false);
  exitFlag.Render();
  DrawPool(pEmitters);
  DrawPool(pBonuses);
  DrawPuzzleBoard();
  DrawStatics(pFloras);
  if (IsPuzzleLevel(nLevel)) cPuzzle::Render();
}

// A bar that grows upward from y 93, 0.93 px per point.
void DrawBar(hgeSprite* bar, float value, float x) {
  if (!bar) return;
  const float h = 0.93f * value;
  bar->SetTextureRect(0, 93 - h, 268, h);
  bar->Render(x, 93 - h);
}

void DrawCounter(hgeFont* font) {
  font->SetColor(0xFFFFFFFF);
  font->SetScale(0.9f);
  if (IsGoldFishLevel(nLevel)) {
    if (pSprites[6]) pSprites[6]->RenderEx(442, 28, 0, 0.8f);
    font->printf(457, 15, HGETEXT_LEFT, " %i/%i", nPerlCount, nNadoSobrat);
  } else if (IsPuzzleLevel(nLevel)) {
    if (pSprites[5]) pSprites[5]->RenderEx(460, 25, 0, 0.5f);
    font->printf(480, 20, HGETEXT_LEFT, "x  %i", nPuzzleTurns);
  } else {
    if (pSprites[5]) pSprites[5]->RenderEx(442, 18, 0, 0.5f);
    font->printf(457, 15, HGETEXT_LEFT, " %i/%i", nPerlCount, nNadoSobrat);
  }
  font->SetScale(1.0f);
}

void DrawHud() {
  if (nLevel <= 0) return;
  if (pSprites[1]) pSprites[1]->Render(0, 0);
  // The bars' edges stay sharp.
  SetFilter(false);
  if (fLife < 0) fLife = 0;
  DrawBar(pSprites[7], fLife, 800);
  if (fVozduh < 0) fVozduh = 0;
  DrawBar(pSprites[4], fVozduh, 0);
  if (hgeSprite* combo = pSprites[16]) {
    combo->SetTextureRect(0, 0, 2.56f * fCombo, 100);
    combo->Render(400, 0);
  }
  SetFilter(true);
  hgeFont* font = pFonts[1];
  if (!font) return;
  if (!IsPuzzleLevel(nLevel)) {
    font->SetColor(0xFFFFFFFF);
    font->printf(320, 8, HGETEXT_CENTER, "%i", nScore);
  }
  DrawCounter(font);
}

void DrawMenuNotice() {
  if (nLevel != 0 || nScreen != SCREEN_MAIN) return;
  if (hgeFont* font = pFonts[1]) {
    font->SetScale(0.7f);
    font->SetColor(0xFFFFFFFF);
    font->Render(400, 580, HGETEXT_CENTER, kMenuNotice);
    font->SetScale(1.0f);
  }
  if (pLogo) pLogo->Render(795, 595);
}

}  // namespace

void cObjManager::Render() {
  if (pBackground) pBackground->Render(0, 0);
  DrawGround();
  DrawTitle();
  DrawWorld();
  Global::RenderTemno(1);
  if (bPause && pSprites[2]) pSprites[2]->Render(310, 250);
  cGuiManager::Render();
  cHelp::Render();
  cParticleManager::Render();
  DrawHud();
  DrawMenuNotice();
  Global::RenderTemno(0);
  if (pSplash) pSplash->Render();
}
