// Creatures as they are made: each kind's sheets, frame size, hot spot,
// mirroring and first animation, its speed keys, its heading; the creature
// textures' preloads and release; and what a missing texture, a missing
// bubble file, an unknown kind and a full pool leave behind.
#include <cmath>
#include <string>
#include <vector>

#include "tests/world/fish_fixture.h"

namespace creature_test {
namespace {

using Fish = CreatureWorld;

// Slots are numbered from 1 here, while pAnims counts from 0, so the test looks up pAnims[slot -
// 1].
struct SlotWant {
  int slot;
  const char* file;
  int frames;
  bool mirrored;
};
// One creature to make and what it must look like. The slots are those checked, not a full list of
// what the kind owns: kind 2 lists slots 1 and 3 yet starts in slot 2. The shark has two rows
// because its mirroring follows dirX.
struct KindWant {
  int kind;
  float dirX;
  // The hot spot is measured from the top left corner of the frame as drawn, so mirroring is
  // already counted in: the two morays have 30 and 170 - 30 = 140.
  float w, h, hotX, hotY;
  int startSlot;  // 0: no current animation
  std::vector<SlotWant> slots;
};

// The sheets face left, except fish 3's; the mirrored slots face the other way.
const std::vector<KindWant> kKinds = {
    {1, 1, 64, 64, 32, 32, 2,
     {{1, "Enemies/Fish1Anim.dds", 15, true}, {2, "Enemies/Fish1Anim.dds", 15, false},
      {3, "Enemies/Fish1Turn.dds", 13, true}, {4, "Enemies/Fish1Turn.dds", 13, false}}},
    {2, 1, 64, 32, 32, 16, 2, {{1, "Enemies/Fish2Anim.dds", 12, true}, {3, "Enemies/Fish2Turn.dds", 14, true}}},
    {3, 1, 64, 32, 32, 16, 2,
     {{1, "Enemies/Fish3Anim.dds", 11, false}, {2, "Enemies/Fish3Anim.dds", 11, true},
      {3, "Enemies/Fish3Turn.dds", 13, false}, {4, "Enemies/Fish3Turn.dds", 13, true}}},
    {104, 1, 64, 32, 32, 16, 2, {{1, "Enemies/Fish4Anim.dds", 12, true}, {4, "Enemies/Fish4Turn.dds", 15, false}}},
    {5, 1, 32, 64, 16, 32, 2, {{2, "Enemies/Fish5Anim.dds", 15, false}, {3, "Enemies/Fish5Turn.dds", 15, true}}},
    {6, 1, 64, 110, 32, 55, 2, {{1, "Enemies/Fish6Anim.dds", 11, true}, {4, "Enemies/Fish6Turn.dds", 12, false}}},
    {107, 1, 64, 32, 32, 16, 2, {{2, "Enemies/Fish7Anim.dds", 9, false}, {3, "Enemies/Fish7Turn.dds", 9, true}}},
    {FISH_AKULA, 0, 256, 105, 128, 52, 1, {{1, "Enemies/Akula.dds", 16, false}, {2, "Enemies/AkulaBite.dds", 7, false}}},
    {FISH_AKULA, 0.01f, 256, 105, 128, 52, 1,
     {{1, "Enemies/Akula.dds", 16, true}, {2, "Enemies/AkulaBite.dds", 7, true}}},
    {FISH_MEDUZA, 0, 64, 100, 32, 64, 0, {{1, "Enemies/Meduza.dds", 11, false}, {2, "Enemies/Meduza.dds", 11, true}}},
    {FISH_MURENA_RIGHT, 0, 170, 50, 30, 20, 2,
     {{1, "Enemies/MurenaAnim.dds", 24, false}, {2, "Enemies/MurenaIdle.dds", 9, false}}},
    {FISH_MURENA_LEFT, 0, 170, 50, 140, 20, 2,
     {{1, "Enemies/MurenaAnim.dds", 24, true}, {2, "Enemies/MurenaIdle.dds", 9, true}}},
    {FISH_EZH, 1, 96, 96, 48, 48, 2,
     {{1, "Enemies/EzhAnim.dds", 12, true}, {2, "Enemies/EzhAnim.dds", 12, false},
      {3, "Enemies/EzhTurn.dds", 12, true}, {4, "Enemies/EzhTurn.dds", 12, false},
      {5, "Enemies/EzhBlow.dds", 10, true}, {6, "Enemies/EzhBlow.dds", 10, false},
      {7, "Enemies/EzhBlowed.dds", 12, true}, {8, "Enemies/EzhBlowed.dds", 12, false}}},
    {FISH_GOLDFISH, 1, 64, 32, 32, 16, 2,
     {{1, "Enemies/GoldFishAnim.dds", 9, true}, {2, "Enemies/GoldFishAnim.dds", 9, false},
      {3, "Enemies/GoldFishTurn.dds", 12, true}, {4, "Enemies/GoldFishTurn.dds", 12, false}}},
    {FISH_OCTOPUS_LEFT, 0, 164, 64, 82, 32, 1,
     {{1, "Enemies/octopus_idle.dds", 12, false}, {2, "Enemies/octopus_sleeping.dds", 5, false},
      {3, "Enemies/octopus_attack.dds", 16, false}, {4, "Enemies/octopus_sleep.dds", 10, false}}},
    {FISH_OCTOPUS_RIGHT, 0, 164, 64, 82, 32, 1,
     {{1, "Enemies/octopus_idle.dds", 12, true}, {4, "Enemies/octopus_sleep.dds", 10, true}}},
};

// Vertices 0 and 1 are the top left and top right corners. An unmirrored quad has its texture
// coordinate growing from left to right, so a larger value on the left means a horizontal flip.
bool Mirrored(const hgeQuad& q) { return q.v[0].tx > q.v[1].tx; }

// Runs each row through two checks: what the animations hold, and what a draw of the creature puts
// on the screen. The second catches a hot spot that is set right but not applied when mirrored.
TEST_F(Fish, EveryKindIsBuiltFromItsSheetsWithItsFrameHotSpotMirroringAndFirstAnimation) {
  fake.randomFloat = [](float, float hi) { return hi; };  // tropic fishes drawn at scale 1
  for (const KindWant& k : kKinds) {
    SCOPED_TRACE("kind " + std::to_string(k.kind) + " dirX " + std::to_string(k.dirX));
    cFish* f = Add(k.kind, 300, 200, k.dirX, 0);
    ASSERT_NE(f, nullptr);
    for (const SlotWant& s : k.slots) {
      SCOPED_TRACE("slot " + std::to_string(s.slot));
      hgeAnimation* a = f->pAnims[s.slot - 1];
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->GetTexture(), fake.HandleOf(s.file));
      EXPECT_EQ(a->GetFrames(), s.frames);
      EXPECT_EQ(a->GetWidth(), k.w);
      EXPECT_EQ(a->GetHeight(), k.h);
      // Both start at values that would hide or expose a silent GetFlip: my begins as true, so the
      // check below passes only if the call really writes false.
      bool mx = false, my = true;
      a->GetFlip(&mx, &my);
      EXPECT_EQ(mx, s.mirrored);
      EXPECT_FALSE(my);
    }
    // The jellyfish has no current animation after creation; it picks its slot by facing when
    // drawn. The playing and drawing checks need a current animation, so the row ends here.
    if (k.startSlot == 0) {
      EXPECT_EQ(f->pAnim, nullptr);
      continue;
    }
    ASSERT_EQ(f->pAnim, f->pAnims[k.startSlot - 1]);
    EXPECT_TRUE(f->pAnim->IsPlaying());
    // Drawn with the hot spot on the position, whichever way it is mirrored.
    std::vector<hgeQuad> q = Drawn(f);
    ASSERT_EQ(q.size(), 1u);
    // Kinds above 100 are placed on the screen and the others in the world, so the scroll is added
    // only for kinds up to 100. With a scroll of 0, kind 1 at 300 with hot spot 32 begins at 268.
    EXPECT_FLOAT_EQ(q[0].v[0].x, (k.kind > 100 ? 300 : 300 + vScroll.x) - k.hotX);
    EXPECT_FLOAT_EQ(q[0].v[0].y, 200 - k.hotY);
    EXPECT_FLOAT_EQ(q[0].v[2].x - q[0].v[0].x, k.w);
    EXPECT_FLOAT_EQ(q[0].v[2].y - q[0].v[0].y, k.h);
  }
}

// With a scroll of -100, a world creature at 300 with hot spot 32 starts at 300 - 100 - 32 = 168,
// while screen fish 102 stays at 268. The jellyfish counts as a world creature. Its two headings
// differ in the sign of x alone, so that sign must choose the slot.
TEST_F(Fish, TheJellyfishDrawsTheSlotOfItsFacingAndScreenFishesIgnoreTheScroll) {
  vScroll = hgeVector(-100, 0);
  cFish* right = Add(FISH_MEDUZA, 300, 200, 0.3f, -1);
  cFish* left = Add(FISH_MEDUZA, 300, 200, -0.3f, -1);
  std::vector<hgeQuad> r = Drawn(right), l = Drawn(left);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(Mirrored(r[0]));
  EXPECT_FALSE(Mirrored(l[0]));
  EXPECT_FLOAT_EQ(r[0].v[0].x, 300 - 100 - 32);

  // At full scale the hot spot offset is its whole 32 pixels; at a smaller scale it would shrink
  // with the picture and the expected corners would not hold.
  fake.randomFloat = [](float, float hi) { return hi; };
  cFish* world = Add(2, 300, 200, 1, 0);
  cFish* screen = Add(102, 300, 200, 1, 0);
  EXPECT_FLOAT_EQ(Drawn(world)[0].v[0].x, 300 - 100 - 32);
  EXPECT_FLOAT_EQ(Drawn(screen)[0].v[0].x, 300 - 32);
}

// The random source returns the low end of the range, 0.5, so a frame 64 wide is drawn 32 wide.
// The urchin is made under the same source and still has scale 1, which shows that its scale is
// not drawn at random.
TEST_F(Fish, TropicFishesAreDrawnAtTheirOwnScaleAndTheOthersAtOne) {
  fake.randomFloat = [](float lo, float) { return lo; };
  cFish* small = Add(1, 300, 200, 1, 0);
  EXPECT_FLOAT_EQ(small->fScale, 0.5f);
  std::vector<hgeQuad> q = Drawn(small);
  EXPECT_FLOAT_EQ(q[0].v[2].x - q[0].v[0].x, 32);
  cFish* urchin = Add(FISH_EZH, 300, 200, 1, 0);
  EXPECT_FLOAT_EQ(urchin->fScale, 1.0f);
}

// Speed keys of a test settings file: each kind reads its own, on the chases
// the "7" keys where it has them, and fish 5 swims at a fifth.
TEST_F(Fish, SpeedsAreDrawnFromTheKindsKeysWithBothEndsIncluded) {
  const struct {
    const char* section;
    const char* key;
    int value;
  } keys[] = {
      {"Fish", "MinSpeed", 41},     {"Fish", "MaxSpeed", 47},     {"Fish", "MinSpeed7", 71},
      {"Fish", "MaxSpeed7", 77},    {"Akula", "MinSpeed", 101},   {"Akula", "MaxSpeed", 111},
      {"Akula", "MinSpeed7", 131},  {"Akula", "MaxSpeed7", 137},  {"Meduza", "MinSpeed", 33},
      {"Meduza", "MaxSpeed", 39},   {"GoldFish", "MinSpeed", 21}, {"GoldFish", "MaxSpeed", 29},
      {"GoldFish", "MinSpeed7", 61}, {"GoldFish", "MaxSpeed7", 69},
  };
  // The values differ from key to key, so a speed read from the wrong section or the wrong end of
  // a range cannot match by chance.
  for (const auto& k : keys) fake.SetIni(k.section, k.key, std::to_string(k.value));
  // Fish 5 gets a whole-number fifth of the drawn speed: 41 / 5 gives 8 and 47 / 5 gives 9, and on
  // level 21 the 71 and 77 give 14 and 15. The urchin on level 7 and the jellyfish on level 21
  // keep their ordinary keys even on a chase.
  const struct {
    int kind, level;
    float lo, hi;
  } rows[] = {
      {1, 3, 41, 47},   {6, 7, 71, 77},    {5, 3, 8, 9},         {105, 21, 14, 15},
      {FISH_EZH, 7, 41, 47}, {FISH_MEDUZA, 21, 33, 39}, {FISH_AKULA, 3, 101, 111}, {FISH_AKULA, 21, 131, 137},
      {FISH_GOLDFISH, 3, 21, 29}, {FISH_GOLDFISH, 7, 61, 69},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind) + " on level " + std::to_string(r.level));
    nLevel = r.level;
    // The fake random source returns one end of the range it is asked for, so the two creatures of
    // a row show exactly which limits were passed.
    fake.randomInt = [](int lo, int) { return lo; };
    EXPECT_FLOAT_EQ(Add(r.kind, 0, 300, 1, 0)->fSpeed, r.lo);
    fake.randomInt = [](int, int hi) { return hi; };
    EXPECT_FLOAT_EQ(Add(r.kind, 0, 300, 1, 0)->fSpeed, r.hi);
  }
}

// The settings hold no speed keys here. The usual range is 50 to 60, and fish 5 takes its fifth of
// that, 10 to 12. The level 7 rows show that the chase has no separate defaults for the shark or
// fish 5.
TEST_F(Fish, WithoutKeysTheSpeedsAreTheDefaultsAndFishFiveIsTenToTwelve) {
  const struct {
    int kind, level;
    float lo, hi;
  } rows[] = {{2, 3, 50, 60}, {5, 7, 10, 12}, {FISH_AKULA, 7, 100, 130}, {FISH_MEDUZA, 3, 50, 60}};
  for (const auto& r : rows) {
    nLevel = r.level;
    fake.randomInt = [](int lo, int) { return lo; };
    EXPECT_FLOAT_EQ(Add(r.kind, 0, 300, 1, 0)->fSpeed, r.lo) << r.kind;
    fake.randomInt = [](int, int hi) { return hi; };
    EXPECT_FLOAT_EQ(Add(r.kind, 0, 300, 1, 0)->fSpeed, r.hi) << r.kind;
  }
  // The moray has no speed to draw: it stays at 0.
  EXPECT_FLOAT_EQ(Add(FISH_MURENA_LEFT, 0, 300)->fSpeed, 0);
}

// A heading of (3, 4) has length 5 and becomes (0.6, 0.8), while the smoothed one stays (3, 4).
// The zigzag vector is a hundredth of the unit heading, here (0.006, 0.008). A zero heading must
// stay zero, since dividing by its length would give no usable number.
TEST_F(Fish, HeadingsAreUnitLengthOrZeroAndTheSmoothedOneIsKeptAsGiven) {
  const struct {
    int kind;
    float dx, dy;
    float ux, uy;
  } rows[] = {{FISH_GOLDFISH, 3, 4, 0.6f, 0.8f}, {FISH_GOLDFISH, 0, 0, 0, 0}, {1, 3, 4, 0.6f, 0.8f},
              {FISH_OCTOPUS_RIGHT, 0, 0, 0, 0}};
  for (const auto& r : rows) {
    cFish* f = Add(r.kind, 0, 300, r.dx, r.dy);
    EXPECT_NEAR(f->vDir.x, r.ux, 1e-6);
    EXPECT_NEAR(f->vDir.y, r.uy, 1e-6);
    EXPECT_EQ(f->vDirSmooth, hgeVector(r.dx, r.dy));
    EXPECT_NEAR(f->vZigZag.x, r.ux / 100, 1e-7);
    EXPECT_NEAR(f->vZigZag.y, r.uy / 100, 1e-7);
  }
}

TEST_F(Fish, AnUnknownKindOrAFullPoolCreatesNothingAndLoadsNothing) {
  // These numbers sit next to the valid ranges 1 to 7, 20 to 27 and 101 to 107, where a wrong
  // comparison would let one through.
  for (int kind : {0, 8, 19, 28, 100, 108, -1}) {
    EXPECT_EQ(Add(kind, 0, 300, 1, 0), nullptr) << kind;
  }
  EXPECT_EQ(fake.pictureLoads.size(), 0u);
  EXPECT_EQ(pFishes->Active(), 0);

  // Filling the pool with kind 1 leaves the shark's and octopus's sheets unloaded. If creation
  // loaded before asking for a free place, the load count would grow or the bubbles would appear.
  for (int i = 0; i < MAX_FISHES; ++i) ASSERT_NE(Add(1, 0, 300, 1, 0), nullptr);
  const size_t loads = fake.pictureLoads.size();
  EXPECT_EQ(Add(FISH_AKULA, 0, 300, 1, 0), nullptr);
  EXPECT_EQ(Add(FISH_OCTOPUS_LEFT, 0, 300), nullptr);
  EXPECT_EQ(fake.pictureLoads.size(), loads);
  EXPECT_EQ(pSleepBubbles, nullptr);
  // Consistent() has the pool check its own bookkeeping, so a refused creation must not leave a
  // place half taken.
  EXPECT_TRUE(pFishes->Consistent());
}

// A kind whose sheet cannot be loaded is not made at all; the sheet is asked
// for again at the next creation, which succeeds once the file is there.
TEST_F(Fish, AMissingSheetCreatesNothingHalfAndIsTriedAgain) {
  // A second fake engine holds the forged sheets except the shark's bite. Both the installed
  // engine and the hge pointer are switched to it, so that loading and drawing code agree on the
  // engine in use.
  GraphicsFake bare;
  for (const Sheet& s : ForgedSheets())
    if (s.file != "Enemies/AkulaBite.dds") bare.AddPicture(s.file, s.w, s.h);
  hgeInstallForTesting(&bare);
  hge = &bare;
  EXPECT_EQ(Add(FISH_AKULA, 0, 300, 1, 0), nullptr);
  EXPECT_EQ(Add(FISH_AKULA, 0, 300, 1, 0), nullptr);
  EXPECT_EQ(pFishes->Active(), 0);
  // Two attempts make two requests: a failed load leaves its slot at 0 and is not remembered as
  // done.
  EXPECT_EQ(bare.LoadsOf("Enemies/AkulaBite.dds"), 2);
  EXPECT_EQ(hFishTextures[7], 0u);
  // The pack attached for the load must be detached on the failing path as well.
  EXPECT_TRUE(bare.packs.empty());

  bare.AddPicture("Enemies/AkulaBite.dds", 1024, 210);
  cFish* f = Add(FISH_AKULA, 0, 300, 1, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pAnims[1]->GetTexture(), bare.HandleOf("Enemies/AkulaBite.dds"));
  // These handles belong to the bare engine, so they are released while it is still installed. It
  // is a local object and ends with the test, so the usual engine has to be put back before the
  // return.
  cFish::KillAll(0);
  cFish::FreeRes(1);
  // The table is cleared by hand because FreeRes(1) may keep sheets, and a handle of one engine
  // means nothing to the other.
  for (HTEXTURE& t : hFishTextures) t = 0;
  hge = &fake;
  hgeInstallForTesting(&fake);
}

// "Data/Z.psi" missing or damaged: the octopus is made, the bubbles stay
// null, a sleeping octopus is drawn alone, and a later octopus tries again.
TEST_F(Fish, WithoutABubbleFileOctopusesSleepWithoutBubblesUntilOneCanBeRead) {
  for (const char* content : {"", "this is not a particle file\n"}) {
    SCOPED_TRACE(std::string("Z.psi \"") + content + "\"");
    if (*content)
      fake.AddFile("Data/Z.psi", content);
    else
      fake.files.erase("Data/Z.psi");
    fake.SetIni("Octopus", "SleepTime", "1");
    const std::string good = ReadFile("Data/Z.psi");
    cFish* o = Add(FISH_OCTOPUS_LEFT, 300, 300);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(pSleepBubbles, nullptr);
    Run(1.7f, 0.01f);  // awake 1 s, falls asleep for 0.5 s
    ASSERT_EQ(o->pAnim, o->pAnims[1]);
    // One quad is the octopus by itself; visible bubbles would add quads of their own.
    EXPECT_EQ(Drawn(o).size(), 1u);

    fake.AddFile("Data/Z.psi", good);
    cFish* later = Add(FISH_OCTOPUS_RIGHT, 600, 300);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(pSleepBubbles, nullptr);
    EXPECT_TRUE(pSleepBubbles->IsEmitting());
    // There is one bubble system for all octopuses. A further octopus must reuse it, so the
    // pointer is compared before and after.
    hgeParticleSystem* shared = pSleepBubbles;
    Add(FISH_OCTOPUS_LEFT, 900, 300);
    EXPECT_EQ(pSleepBubbles, shared);
    cFish::KillAll(0);
    // Releasing the resources also deletes the bubbles and nulls the pointer, which lets the
    // second round begin without them.
    cFish::FreeRes(1);
    EXPECT_EQ(pSleepBubbles, nullptr);
  }
}

// The shared bubble system is moved to each octopus as that octopus is drawn, so its position must
// be read right after each Render. With a scroll of -50, the left one at (300, 300) puts it at
// (280, 280), and the right one at (600, 200) puts it at (520, 180): 30 pixels towards the middle
// and 20 up.
TEST_F(Fish, SleepBubblesAreDrawnBesideEachSleepingOctopusOnItsSide) {
  fake.SetIni("Octopus", "SleepTime", "1");
  cFish* left = Add(FISH_OCTOPUS_LEFT, 300, 300);
  cFish* right = Add(FISH_OCTOPUS_RIGHT, 600, 200);
  ASSERT_NE(pSleepBubbles, nullptr);
  vScroll = hgeVector(-50, 0);
  Run(1.7f, 0.01f);
  ASSERT_EQ(left->pAnim, left->pAnims[1]);
  float x = 0, y = 0;
  left->Render();
  pSleepBubbles->GetTransposition(&x, &y);
  EXPECT_FLOAT_EQ(x, -50 + 300 + 30);
  EXPECT_FLOAT_EQ(y, 300 - 20);
  right->Render();
  pSleepBubbles->GetTransposition(&x, &y);
  EXPECT_FLOAT_EQ(x, -50 + 600 - 30);
  EXPECT_FLOAT_EQ(y, 200 - 20);
}

// Preloads by level, and what a level's end keeps.
TEST_F(Fish, EachLevelPreloadsItsKindsAndTheLevelEndKeepsOnlyTheTropicFishes) {
  // Texture slots, counted from 0. The tropic group survives the end of a level, while the octopus
  // group is freed and loaded anew at each of the levels tried here.
  const std::vector<int> tropic = {0, 1, 2, 3, 4, 5, 17, 18, 19, 20, 21, 22, 23, 24};
  const std::vector<int> octopus = {25, 26, 27, 28};
  const struct {
    int level;
    // What this level loads besides the octopus sheets.
    std::vector<int> extra;
  } rows[] = {
      {1, {}},
      {2, {6, 7}},
      {7, {6, 7}},
      {9, {6, 7, 9, 16}},
      {12, {6, 7, 8, 10, 11, 12, 13}},
      {13, {6, 7, 8, 9, 10, 11, 12, 13, 16}},
      {15, {}},
  };
  nLevel = 0;
  cFish::LoadRes(0);
  for (int s : tropic) EXPECT_NE(hFishTextures[s], 0u) << s;
  for (int s : octopus) EXPECT_NE(hFishTextures[s], 0u) << s;
  EXPECT_TRUE(fake.packs.empty());
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    // Each round begins with a level end, so the table holds the tropic sheets and nothing else,
    // whatever the level before had loaded.
    cFish::FreeRes(1);
    for (int s = 0; s < kFishTextureSlots; ++s) {
      bool isTropic = false;
      for (int t : tropic) isTropic = isTropic || t == s;
      EXPECT_EQ(hFishTextures[s] != 0, isTropic) << "slot " << s << " after the level end";
    }
    nLevel = r.level;
    const size_t before = fake.pictureLoads.size();
    cFish::LoadRes(r.level);
    std::vector<int> want = r.extra;
    want.insert(want.end(), octopus.begin(), octopus.end());
    // The exact count shows two things at once: no sheet beyond the list is loaded, and the kept
    // tropic sheets are not asked for again. Level 1 makes 4 loads and level 13 makes 9 + 4 = 13.
    EXPECT_EQ(fake.pictureLoads.size() - before, want.size());
    for (int s : want) EXPECT_NE(hFishTextures[s], 0u) << "slot " << s;
    for (size_t i = before; i < fake.pictureLoads.size(); ++i)
      EXPECT_EQ(fake.pictureLoads[i].packs, std::vector<std::string>{"Data/Dynamics.mg"});
  }
  // On level 7 the gold fish's sheets come with the first gold fish only.
  cFish::FreeRes(1);
  nLevel = 7;
  cFish::LoadRes(7);
  // The swimming sheet is counted from here because an earlier level may have loaded it. The
  // turning sheet is expected once in total, so no preload above may have touched it.
  const int before = fake.LoadsOf("Enemies/GoldFishAnim.dds");
  Add(FISH_GOLDFISH, 1500, 300, -1, 0);
  Add(FISH_GOLDFISH, 1500, 300, -1, 0);
  EXPECT_EQ(fake.LoadsOf("Enemies/GoldFishAnim.dds"), before + 1);
  EXPECT_EQ(fake.LoadsOf("Enemies/GoldFishTurn.dds"), 1);
  EXPECT_TRUE(fake.packs.empty());
  // GetTexture answers null for these numbers, so an index should not be used without looking at
  // the result.
  EXPECT_EQ(cFish::GetTexture(29), nullptr);
  EXPECT_EQ(cFish::GetTexture(-1), nullptr);
  EXPECT_EQ(cFish::GetTexture(30), nullptr);
}

// The argument is compared with 1 and not taken as a yes or no: 1 gives 3 creatures x 2 = 6 puffs,
// while 2 gives none, just like 0.
TEST_F(Fish, KillAllReleasesEveryCreatureWithTwoPuffsEachOnlyWhenAsked) {
  for (int puff : {0, 1, 2}) {
    for (int i = 0; i < 3; ++i) Add(1 + i, 100.0f * i, 300, 1, 0);
    // Puffs from an earlier round may still be alive, so the difference is tested and not the
    // total.
    const int before = Puffs();
    cFish::KillAll(puff);
    EXPECT_EQ(pFishes->Active(), 0);
    EXPECT_EQ(Puffs() - before, puff == 1 ? 6 : 0) << "puff " << puff;
    EXPECT_TRUE(pFishes->Consistent());
  }
  // An empty pool is a valid case even when puffs are asked for.
  cFish::KillAll(1);
  EXPECT_EQ(pFishes->Active(), 0);
}

}  // namespace
}  // namespace creature_test
