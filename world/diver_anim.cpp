// The diver's six animations (normal, aqualung, flippers; each facing right
// and left), made once for the run, and his drawing.
#include <cmath>

#include "engine/animation.h"
#include "frame/global.h"
#include "frame/level.h"
#include "world/diver.h"
#include "world/fish.h"
#include "world/help.h"
#include "world/obj_manager.h"

hgeAnimation *pManAnimR, *pManAnimL, *pAkvaAnimR, *pAkvaAnimL, *pLastaAnimR, *pLastaAnimL;

namespace {

HTEXTURE hManAnim, hManAnimAkva, hManAnimLasta;

struct Sheet {
  const char* file;
  HTEXTURE* texture;
  hgeAnimation** right;
  hgeAnimation** left;
  int frames;
  float height, hotY;
};

const Sheet kSheets[] = {
    {"Enemies/ManAnim.dds", &hManAnim, &pManAnimR, &pManAnimL, 29, 34, 17},
    {"Enemies/ManAnimAkva.dds", &hManAnimAkva, &pAkvaAnimR, &pAkvaAnimL, 29, 34, 17},
    {"Enemies/ManAnimLasta.dds", &hManAnimLasta, &pLastaAnimR, &pLastaAnimL, 19, 43, 21},
};

hgeAnimation* MakeAnimation(const Sheet& sheet, bool flipY) {
  hgeAnimation* anim = new hgeAnimation(*sheet.texture, sheet.frames, 20, 0, 0, 128, sheet.height);
  anim->SetHotSpot(64, sheet.hotY);
  // Right: mirrored across; left: mirrored both ways, so that turned about
  // half round to swim left it shows the sheet's frames upright.
  anim->SetFlip(true, flipY, false);
  anim->SetZ(0.5f, -1);
  return anim;
}

hgeAnimation* Current(bool right) {
  switch (nManMode) {
    case MAN_AQUALUNG: return right ? pAkvaAnimR : pAkvaAnimL;
    case MAN_LASTA: return right ? pLastaAnimR : pLastaAnimL;
    default: return right ? pManAnimR : pManAnimL;
  }
}

// A turn keeps the stroke going: each animation of the new facing takes the
// frame of its twin.
void Face(bool right) {
  bManRight = right;
  for (const Sheet& sheet : kSheets) {
    if (right)
      cMan::CarryFrame(*sheet.right, *sheet.left);
    else
      cMan::CarryFrame(*sheet.left, *sheet.right);
  }
}

}  // namespace

bool cMan::LoadRes(int) {
  hge->System_Log("cMan::LoadRes()");
  hge->Resource_AttachPack("Data/Dynamics.mg");
  for (const Sheet& sheet : kSheets) {
    if (!*sheet.texture) *sheet.texture = hge->Texture_Load(sheet.file);
    if (!*sheet.texture) return false;
  }
  for (const Sheet& sheet : kSheets) {
    if (!*sheet.right) *sheet.right = MakeAnimation(sheet, false);
    if (!*sheet.left) *sheet.left = MakeAnimation(sheet, true);
    (*sheet.right)->Play();
    (*sheet.left)->Play();
  }
  hge->Resource_RemoveAllPacks();
  return true;
}

void cMan::FreeRes() {
  for (const Sheet& sheet : kSheets) {
    delete *sheet.right;
    delete *sheet.left;
    *sheet.right = *sheet.left = nullptr;
    if (*sheet.texture) hge->Texture_Free(*sheet.texture);
    *sheet.texture = 0;
  }
}

void cMan::CarryFrame(hgeAnimation* to, const hgeAnimation* from) {
  if (to && from) to->SetFrame(from->GetFrame());
}

void cMan::AdvanceAnimation() {
  hgeAnimation* anim = Current(bManRight);
  if (!anim) return;
  anim->SetSpeed(std::fabs(14 + fManSpeed / 15));
  anim->Update(fDeltaTime);
}

void cMan::Render() {
  const float angle = IsGoldFishLevel(nLevel) ? 0.0f : vManDir.Angle();
  if (vManDir.x > 0 && !bManRight) Face(true);
  if (vManDir.x < 0 && bManRight) Face(false);
  if (bBlinkHide || bHelpOpen) return;
  hgeAnimation* anim = Current(bManRight);
  if (anim) anim->RenderEx(vManPos.x + vScroll.x, vManPos.y + vScroll.y, angle, 1.0f);
}
