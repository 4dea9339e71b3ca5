// A small world for the creature and bonus tests: the recording fake engine
// as the game's `hge` (every creature and bonus picture the forge makes, at
// its sheet size, and nothing else), the pools the creatures touch, a
// particle manager to count puffs, and the sound manager on SDL's silent
// driver in a scratch folder that holds the game's effect sounds, so a test
// can tell which sounds played by which files exist.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/particle.h"
#include "frame/global.h"
#include "frame/gui_manager.h"
#include "frame/gui_widgets.h"
#include "frame/level.h"
#include "frame/particle_manager.h"
#include "frame/sound_manager.h"
#include "frame/texture_manager.h"
#include "tests/frame/graphics_fake.h"
#include "world/bonus.h"
#include "world/diver.h"
#include "world/emitters.h"
#include "world/fish.h"
#include "world/obj_manager.h"
#include "world/pearl_shell.h"
#include "world/statics.h"

namespace creature_test {

namespace fs = std::filesystem;

struct Sheet {
  std::string file;
  int w, h;
};

// The creature and bonus pictures with their sizes, as the forge lists them.
inline std::vector<Sheet> ForgedSheets() {
  std::vector<Sheet> out;
  for (const char* list : {"fishes.tsv", "predators.tsv", "pickups.tsv"}) {
    std::ifstream in(fs::path(DIVER_SOURCE_DIR) / "tools/forge/manifest" / list);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream cols(line);
      Sheet s;
      std::string pack;
      if (std::getline(cols, s.file, '\t') && std::getline(cols, pack, '\t') && cols >> s.w >> s.h)
        out.push_back(s);
    }
  }
  return out;
}

// The effect sounds a creature or a bonus can play.
const char* const kEffectSounds[] = {"pain1.wav", "pain2.wav",    "pain3.wav",    "pain4.wav",
                                     "bite.ogg",  "TakeBonus.ogg", "TakeBonus2.ogg", "mousedown.ogg"};

class CreatureWorld : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    hgeInstallForTesting(&fake);
    savedHge_ = hge;
    hge = &fake;

    char pattern[] = "/tmp/creature_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    oldCwd_ = fs::current_path();
    fs::current_path(dir_);
    fs::create_directory("Sounds");
    fs::create_directory("Data");
    fs::copy_file(fs::path(DIVER_GAME_DIR) / "Data/Z.psi", "Data/Z.psi");
    KeepOnlySounds(std::vector<std::string>(std::begin(kEffectSounds), std::end(kEffectSounds)));

    for (const Sheet& s : ForgedSheets()) fake.AddPicture(s.file, s.w, s.h);
    fake.AddFile("Data/Z.psi", ReadFile("Data/Z.psi"));

    // The pools the creatures touch; those this test makes it also removes,
    // so the object manager's own start-up finds the state it expects.
    Own(&pWalls, 100);
    Own(&pFloras, 100);
    Own(&pZhems, 100);
    Own(&pEmitters, MAX_EMITTERS);
    Own(&pFishes, MAX_FISHES);
    Own(&pBonuses, 50);
    Own(&pTexts, 10);

    savedManager_ = pParticleManager;
    savedPar1_ = pPar1;
    savedPar2_ = pPar2;
    pParticleManager = new hgeParticleManager();
    pPar1 = &puff_;
    pPar2 = &puff_;

    ASSERT_TRUE(cSoundManager::Init());
    ASSERT_NE(pSounds, nullptr) << "no audio device on the silent driver";

    nLevel = 3;
    fDeltaTime = 0.01f;
    vScroll = hgeVector(0, 0);
    vManMin = hgeVector(-384, 100);
    vManMax = hgeVector(2000, 600);
    PlaceDiver(-5000, -5000);  // far from everything
    fBlinkTime = 0;
    fBlinkStep = 1;
    fLife = 100;
    fVozduh = 50;
    nScore = 0;
    nPerlCount = 0;
  }

  void TearDown() override {
    cFish::KillAll(0);
    pBonuses->ReleaseEach([](cBonus& b) { b.Release(); });
    pTexts->ReleaseEach([](cGuiText& t) { t.Release(); });
    pEmitters->ReleaseEach([](cParticleEmitter& e) { e.Release(); });
    cFish::FreeRes(1);
    for (HTEXTURE& t : hFishTextures) t = 0;  // the tropic fishes' stay for the run
    cBonus::FreeRes();
    for (auto& undo : undo_) undo();
    undo_.clear();
    cSoundManager::ReInit();
    delete pParticleManager;
    pParticleManager = savedManager_;
    pPar1 = savedPar1_;
    pPar2 = savedPar2_;
    nLevel = 0;
    std::error_code ec;
    fs::current_path(oldCwd_, ec);
    fs::remove_all(dir_, ec);
    hge = savedHge_;
    hgeInstallForTesting(nullptr);
  }

  template <class T>
  void Own(cPool<T>** pool, int capacity) {
    if (*pool) return;
    *pool = new cPool<T>(capacity);
    undo_.push_back([pool] {
      delete *pool;
      *pool = nullptr;
    });
  }

  static std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static void PlaceDiver(float x, float y) { vManPos = hgeVector(x, y); }

  // The new creature, or null when none was made.
  static cFish* Add(int kind, float x, float y, float dx = 0, float dy = 0) {
    const int before = pFishes->Active();
    cObjManager::AddFish(x, y, kind, dx, dy);
    return pFishes->Active() > before ? pFishes->Front() : nullptr;
  }
  static cBonus* AddBonus(int kind, float x, float y) {
    const int before = pBonuses->Active();
    cObjManager::AddBonus(x, y, kind);
    return pBonuses->Active() > before ? pBonuses->Front() : nullptr;
  }

  // One world step of the creatures and bonuses, as the world update walks them.
  static void Frame(float dt) {
    fDeltaTime = dt;
    pFishes->Walk([](cFish& f) { return f.Update(); }, [](cFish& f) { f.Release(); });
    pBonuses->Walk([](cBonus& b) { return b.Update(); }, [](cBonus& b) { b.Release(); });
  }
  static void Run(float seconds, float dt) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  static bool Alive(const cFish* f) { return cPool<cFish>::InUse(f); }
  static bool Alive(const cBonus* b) { return cPool<cBonus>::InUse(b); }

  // Sounds started and still held by the sound manager.
  static int SoundsPlayed() { return pSounds ? pSounds->Active() : 0; }
  // Leaves only the named effect files, so only those can play.
  static void KeepOnlySounds(const std::vector<std::string>& keep) {
    for (const char* s : kEffectSounds) {
      bool kept = false;
      for (const std::string& k : keep) kept = kept || k == s;
      const fs::path here = fs::path("Sounds") / s;
      if (!kept)
        fs::remove(here);
      else if (!fs::exists(here))
        fs::copy_file(fs::path(DIVER_GAME_DIR) / "Sounds" / s, here);
    }
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    pTexts->ForEach([&](cGuiText& t) { out.push_back(t.szText); });
    return out;
  }
  static int Puffs() { return pParticleManager->GetSystemCount(); }

  // The quads one creature draws.
  std::vector<hgeQuad> Drawn(cFish* f) {
    fake.ClearDrawn();
    f->Render();
    return fake.quads;
  }

  GraphicsFake fake;

private:
  HGE* savedHge_ = nullptr;
  fs::path dir_, oldCwd_;
  hgeParticleManager* savedManager_ = nullptr;
  hgeParticleSystemInfo* savedPar1_ = nullptr;
  hgeParticleSystemInfo* savedPar2_ = nullptr;
  hgeParticleSystemInfo puff_;
  std::vector<std::function<void()>> undo_;
};

}  // namespace creature_test
