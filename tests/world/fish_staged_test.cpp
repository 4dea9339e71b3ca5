// Every creature kind and bonus made from the forged data of the staged game
// folder, on the real engine: each sheet loads from "Data/Dynamics.mg", every
// frame of every animation lies inside its sheet, and "Data/Z.psi" reads.
#include <string>

#include "engine/animation.h"
#include "engine/particle.h"
#include "frame/global.h"
#include "frame/texture_manager.h"
#include "tests/forge/staged_game.h"
#include "world/bonus.h"
#include "world/fish.h"
#include "world/obj_manager.h"

namespace {

// The code under test works through globals, so the fixture lends them out and puts them back: the
// old engine pointer is saved, and a pool is deleted at the end only if this fixture made it.
class StagedCreatures : public StagedGame {
protected:
  void SetUp() override {
    StagedGame::SetUp();
    // The global pointer and the fixture's own member are separate variables; creature code reads
    // the global one, so it must be switched before a sheet is loaded.
    savedHge_ = ::hge;
    ::hge = StagedGame::hge;
    if (!pFishes) {
      pFishes = new cPool<cFish>(MAX_FISHES);
      ownFishes_ = true;
    }
    if (!pBonuses) {
      pBonuses = new cPool<cBonus>(50);
      ownBonuses_ = true;
    }
  }
  // Creatures and bonuses go first because their animations use the textures freed next. The base
  // TearDown comes last, since freeing a texture still needs the staged engine.
  void TearDown() override {
    cFish::KillAll(0);
    pBonuses->ReleaseEach([](cBonus& b) { b.Release(); });
    cFish::FreeRes(1);
    for (HTEXTURE& t : hFishTextures) {
      if (t) StagedGame::hge->Texture_Free(t);
      // A handle left in the table would pass for a loaded sheet in the next test.
      t = 0;
    }
    cBonus::FreeRes();
    if (ownFishes_) delete pFishes, pFishes = nullptr;
    if (ownBonuses_) delete pBonuses, pBonuses = nullptr;
    nLevel = 0;
    ::hge = savedHge_;
    StagedGame::TearDown();
  }
  HGE* savedHge_ = nullptr;
  bool ownFishes_ = false, ownBonuses_ = false;
};

TEST_F(StagedCreatures, EveryKindIsMadeAndEveryFrameLiesInsideItsSheet) {
  nLevel = 0;
  cFish::LoadRes(0);
  const int kinds[] = {1,  2,  3,  4,  5,  6,  7,  101, 102, 103, 104, 105, 106, 107,
                       20, 21, 22, 23, 24, 25, 26, 27};
  for (int kind : kinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const int before = pFishes->Active();
    cObjManager::AddFish(300, 300, kind, 1, 0);
    // The count is checked before Front() is used, or a creature refused by AddFish would leave an
    // earlier kind to be measured in its place.
    ASSERT_EQ(pFishes->Active(), before + 1);
    cFish* f = pFishes->Front();
    for (int slot = 0; slot < 8; ++slot) {
      hgeAnimation* a = f->pAnims[slot];
      if (!a) continue;
      const HTEXTURE tex = a->GetTexture();
      ASSERT_NE(tex, 0u) << "slot " << slot + 1;
      // The second argument asks for the picture's original size, not the size of a texture
      // enlarged to suit the video card.
      const int w = StagedGame::hge->Texture_GetWidth(tex, true);
      const int h = StagedGame::hge->Texture_GetHeight(tex, true);
      for (int frame = 0; frame < a->GetFrames(); ++frame) {
        a->SetFrame(frame);
        float x = 0, y = 0, fw = 0, fh = 0;
        a->GetTextureRect(&x, &y, &fw, &fh);
        // A frame may touch the edge: 64 pixels from x 960 end at 1024, which a sheet 1024 wide
        // still holds.
        EXPECT_LE(x + fw, w) << "slot " << slot + 1 << " frame " << frame;
        EXPECT_LE(y + fh, h) << "slot " << slot + 1 << " frame " << frame;
      }
    }
  }
  EXPECT_NE(pSleepBubbles, nullptr);
  EXPECT_TRUE(cBonus::LoadRes());
}

}  // namespace
