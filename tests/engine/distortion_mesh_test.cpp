/*
 * Checks a distortion mesh through the quads it hands to a fake engine and through the values it
 * reads back. The fixture supplies a small mesh with known node spacing, and the tests move,
 * colour or clear its nodes before rendering. Quads are expected row by row, so a cell's index is
 * its row times the cells across, plus its column. Tests that index the recorded quads depend on
 * the list holding a single render.
 */
#include "engine/distortion_mesh.h"

#include "tests/engine/fake_hge.h"

#include <cmath>

namespace {

class MeshTest : public FakeHgeTest {
protected:
  // 3 x 3 nodes over (0, 0, 100, 50) of a 200 x 100 texture: nodes 50 apart
  // across and 25 apart down.
  void SetUp() override {
    // The base set-up comes first and its tear-down last, so that the mesh lives within the fake's
    // lifetime.
    FakeHgeTest::SetUp();
    mesh = new hgeDistortionMesh(3, 3);
    mesh->SetTexture(fake.AddTexture("bg.jpg", 200, 100));
    mesh->SetTextureRect(0, 0, 100, 50);
  }
  void TearDown() override {
    delete mesh;
    FakeHgeTest::TearDown();
  }
  // The screen position of node (col, row) as drawn at (10, 20), from the quads.
  void NodeOnScreen(int col, int row, float* x, float* y) {
    // Drops earlier quads, so that the index below counts from this render.
    fake.ClearDrawn();
    mesh->Render(10, 20);
    // The quad to the node's lower right has it as corner 0; at the edges use a neighbour.
    int qc = col < 2 ? col : col - 1, qr = row < 2 ? row : row - 1;
    // Node (2, 1) has no cell to its right, so it is read as corner 1 of quad 3; node (1, 2) is
    // corner 3 of the same quad.
    int corner = (col == qc ? (row == qr ? 0 : 3) : (row == qr ? 1 : 2));
    const hgeQuad& q = fake.quads[qr * 2 + qc];
    *x = q.v[corner].x;
    *y = q.v[corner].y;
  }
  hgeDistortionMesh* mesh = nullptr;
};

TEST_F(MeshTest, DrawsOneQuadPerCellOverTheTextureRectangle) {
  mesh->Render(10, 20);
  ASSERT_EQ(fake.quads.size(), 4u);
  // Its corner 0 is node (1, 1), at rest at (50, 25): drawn at (60, 45), with texture coordinates
  // 50 / 200 and 25 / 100.
  const hgeQuad& q = fake.quads[3];  // the lower right cell
  EXPECT_FLOAT_EQ(q.v[0].x, 60);
  EXPECT_FLOAT_EQ(q.v[0].y, 45);
  EXPECT_FLOAT_EQ(q.v[2].x, 110);
  EXPECT_FLOAT_EQ(q.v[2].y, 70);
  EXPECT_FLOAT_EQ(q.v[0].tx, 0.25f);
  EXPECT_FLOAT_EQ(q.v[0].ty, 0.25f);
  EXPECT_FLOAT_EQ(q.v[2].tx, 0.5f);
  EXPECT_FLOAT_EQ(q.v[2].ty, 0.5f);
  EXPECT_EQ(q.blend, BLEND_DEFAULT);
  EXPECT_EQ(q.v[1].col, 0xFFFFFFFFu);
}

TEST_F(MeshTest, DisplacementsByReference) {
  struct Case {
    const char* what;
    int col, row;
    float dx, dy;
    int ref;
    float screenX, screenY;    // where the node is drawn at (10, 20)
    float nodeDx, nodeDy;      // read back relative to its rest position
  } cases[] = {
      {"from rest", 1, 1, 5, -3, HGEDISP_NODE, 65, 42, 5, -3},
      {"from the top left", 1, 1, 10, 10, HGEDISP_TOPLEFT, 20, 30, -40, -15},
      {"from the centre", 2, 2, 0, 0, HGEDISP_CENTER, 60, 45, -50, -25},
      {"corner from rest", 0, 0, -4, 0, HGEDISP_NODE, 6, 20, -4, 0},
  };
  for (const Case& c : cases) {
    // Puts every node back at rest between cases. In the top left case, (10, 10) from the
    // rectangle's corner is (-40, -15) from the rest place (50, 25). In the centre case, the node
    // at (100, 50) lands on (50, 25).
    mesh->Clear();
    mesh->SetDisplacement(c.col, c.row, c.dx, c.dy, c.ref);
    float x, y;
    NodeOnScreen(c.col, c.row, &x, &y);
    EXPECT_FLOAT_EQ(x, c.screenX) << c.what;
    EXPECT_FLOAT_EQ(y, c.screenY) << c.what;
    float dx, dy;
    mesh->GetDisplacement(c.col, c.row, &dx, &dy, HGEDISP_NODE);
    EXPECT_FLOAT_EQ(dx, c.nodeDx) << c.what;
    EXPECT_FLOAT_EQ(dy, c.nodeDy) << c.what;
    mesh->GetDisplacement(c.col, c.row, &dx, &dy, c.ref);
    EXPECT_FLOAT_EQ(dx, c.dx) << c.what << ": read back as set";
    EXPECT_FLOAT_EQ(dy, c.dy) << c.what;
  }
}

TEST_F(MeshTest, WavesAreRelativeToRestSoTheyDoNotAccumulate) {
  // The background waves set every node each frame relative to its rest place.
  for (int frame = 0; frame < 3; ++frame) mesh->SetDisplacement(1, 2, 15 * std::cos(1.0f), 0, HGEDISP_NODE);
  float x, y;
  NodeOnScreen(1, 2, &x, &y);
  // About 68.1. Had the three calls added up, it would be about 84.3.
  EXPECT_FLOAT_EQ(x, 60 + 15 * std::cos(1.0f));
  EXPECT_FLOAT_EQ(y, 70);
  mesh->Clear();
  NodeOnScreen(1, 2, &x, &y);
  EXPECT_FLOAT_EQ(x, 60);
}

TEST_F(MeshTest, NodeColoursDepthAndBlend) {
  mesh->SetColor(1, 1, 0x80FF0000);
  mesh->SetZ(1, 1, 0.1f);
  mesh->SetBlendMode(0);
  mesh->Render(0, 0);
  ASSERT_EQ(fake.quads.size(), 4u);
  // Node (1, 1) belongs to all four cells: corner 2 of quad 0, 3 of quad 1, 1 of quad 2 and 0 of
  // quad 3. Its colour and depth must reach each of them.
  EXPECT_EQ(fake.quads[0].v[2].col, 0x80FF0000u);
  EXPECT_EQ(fake.quads[3].v[0].col, 0x80FF0000u);
  EXPECT_EQ(fake.quads[0].v[0].col, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(fake.quads[1].v[3].z, 0.1f);
  EXPECT_EQ(fake.quads[2].blend, 0);
  EXPECT_EQ(mesh->GetColor(1, 1), 0x80FF0000u);
  // Clear with arguments also sets colour and depth, including those of nodes never touched, such
  // as (2, 2).
  mesh->Clear(0xFF000000, 0.9f);
  EXPECT_EQ(mesh->GetColor(1, 1), 0xFF000000u);
  EXPECT_FLOAT_EQ(mesh->GetZ(2, 2), 0.9f);
}

TEST_F(MeshTest, OutsideNodesAreIgnored) {
  mesh->SetDisplacement(3, 0, 100, 100, HGEDISP_NODE);
  // A bare row * 3 + col would turn (-1, 1) into index 2, a real node, so columns and rows must be
  // checked separately.
  mesh->SetDisplacement(-1, 1, 100, 100, HGEDISP_NODE);
  mesh->SetColor(0, 3, 0);
  mesh->SetZ(0, -1, 0);
  // Starts at 1 so that a zero afterwards proves the call wrote it.
  float dx = 1, dy = 1;
  mesh->GetDisplacement(5, 5, &dx, &dy, HGEDISP_NODE);
  EXPECT_FLOAT_EQ(dx, 0);
  EXPECT_EQ(mesh->GetColor(-1, 0), 0u);
  mesh->Render(0, 0);
  for (const hgeQuad& q : fake.quads)
    for (const hgeVertex& v : q.v) {
      EXPECT_LE(v.x, 100);
      EXPECT_EQ(v.col, 0xFFFFFFFFu);
    }
}

TEST_F(MeshTest, NoTextureSizeAndDegenerateMeshes) {
  hgeDistortionMesh plain(32, 30);
  plain.SetTexture(0);
  plain.SetTextureRect(0, 0, 800, 600);
  plain.Render(0, 0);
  // 32 x 30 nodes enclose 31 x 29 cells. Texture 0 has no size to divide by, yet the far corner
  // must still come out at 1.0.
  ASSERT_EQ(fake.quads.size(), 31u * 29u);
  const hgeQuad& last = fake.quads.back();
  EXPECT_FLOAT_EQ(last.v[2].tx, 1.0f);
  EXPECT_FLOAT_EQ(last.v[2].ty, 1.0f);
  EXPECT_FLOAT_EQ(last.v[2].x, 800);
  EXPECT_FLOAT_EQ(last.v[2].y, 600);
  fake.ClearDrawn();
  // Fewer than two columns enclose no cell, so nothing may be drawn, and zero or negative counts
  // must be survived by the setters too.
  for (int cols : {1, 0, -3}) {
    hgeDistortionMesh thin(cols, 5);
    thin.SetTextureRect(0, 0, 10, 10);
    thin.SetDisplacement(0, 0, 1, 1, HGEDISP_CENTER);
    thin.Render(0, 0);
  }
  EXPECT_TRUE(fake.quads.empty());
}

}  // namespace
