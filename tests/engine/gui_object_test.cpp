/*
 * Pins down the behaviour a control inherits from hgeGUIObject when it overrides nothing, and
 * checks that overrides are reached through a base reference. Both tests run on the fake engine of
 * the fixture, whose recorded quads, lines and release count show what the object did.
 */
#include "engine/gui_object.h"

#include "tests/engine/fake_hge.h"

namespace {

class GuiObjectTest : public FakeHgeTest {};

// A control that overrides two operations, as the name box does.
class Box : public hgeGUIObject {
public:
  bool KeyClick(int key, int) override {
    last = key;
    return false;
  }
  void Focus(bool f) override { focused = f; }
  // Passes out the inherited pointer so the test can compare it with the fake engine.
  HGE* Engine() const { return hge; }
  int last = 0;
  bool focused = false;
};

TEST_F(GuiObjectTest, DefaultsDoNothingAndReportNotHandled) {
  Box box;
  hgeGUIObject& base = box;
  EXPECT_EQ(box.Engine(), &fake);
  EXPECT_TRUE(base.IsDone());
  EXPECT_FALSE(base.MouseMove(1, 2));
  EXPECT_FALSE(base.MouseLButton(true));
  EXPECT_FALSE(base.MouseRButton(true));
  EXPECT_FALSE(base.MouseWheel(3));
  base.Render();
  base.Update(0.1f);
  base.Enter();
  base.Leave();
  base.Reset();
  base.MouseOver(true);
  // None of the calls above may draw, so both recorded lists are still empty here.
  EXPECT_TRUE(fake.quads.empty() && fake.lines.empty());
  EXPECT_FALSE(base.KeyClick(0x41, 0x41));
  EXPECT_EQ(box.last, 0x41) << "overrides are reached through the base";
  base.Focus(true);
  EXPECT_TRUE(box.focused);
  EXPECT_EQ(base.color, 0xFFFFFFFFu);
  base.SetColor(0x80112233);
  EXPECT_EQ(base.color, 0x80112233u);
  EXPECT_TRUE(base.bVisible && base.bEnabled && !base.bStatic);
  EXPECT_TRUE(base.rect.IsClean());
  EXPECT_EQ(base.gui, nullptr);
  EXPECT_EQ(base.next, nullptr);
}

TEST_F(GuiObjectTest, HoldsOneEngineReferenceForItsLife) {
  hgeGUIObject* box = new Box;
  EXPECT_EQ(fake.releases, 0);
  delete box;  // through the base: its destructor is virtual
  EXPECT_EQ(fake.releases, 1);
}

}  // namespace
