/*
 * Draws a texture rectangle as a grid of quads whose corners can be displaced. Nodes are stored
 * row by row, each with an offset from its rest place, which is worked out from the rectangle's
 * size when needed. Render moves the corners by their offsets but takes texture coordinates from
 * the even grid, and that difference bends the picture.
 */
#include "engine/distortion_mesh.h"

#include <algorithm>

hgeDistortionMesh::hgeDistortionMesh(int cols, int rows)
    : hge_(hgeCreate(HGE_VERSION)), cols_(std::max(0, cols)), rows_(std::max(0, rows)) {
  nodes_.resize(static_cast<size_t>(cols_) * static_cast<size_t>(rows_));
  Clear(0xFFFFFFFF, 0.5f);
}

hgeDistortionMesh::hgeDistortionMesh(const hgeDistortionMesh& other)
    : hge_(hgeCreate(HGE_VERSION)), cols_(0), rows_(0) {
  *this = other;
}

// hge_ is not copied: each mesh makes its own hgeCreate call, matched by one Release in its
// destructor.
hgeDistortionMesh& hgeDistortionMesh::operator=(const hgeDistortionMesh& other) {
  if (this == &other) return *this;
  cols_ = other.cols_;
  rows_ = other.rows_;
  nodes_ = other.nodes_;
  tex_ = other.tex_;
  texW_ = other.texW_;
  texH_ = other.texH_;
  rx_ = other.rx_;
  ry_ = other.ry_;
  rw_ = other.rw_;
  rh_ = other.rh_;
  blend_ = other.blend_;
  return *this;
}

hgeDistortionMesh::~hgeDistortionMesh() {
  if (hge_ != nullptr) hge_->Release();
}

// Five columns over a width of 100 put column 1 at 25 and column 4 at 100. A single column rests
// at 0, which avoids dividing by zero.
float hgeDistortionMesh::RestX(int col) const { return cols_ > 1 ? rw_ * col / (cols_ - 1) : 0.0f; }
float hgeDistortionMesh::RestY(int row) const { return rows_ > 1 ? rh_ * row / (rows_ - 1) : 0.0f; }

// Also drops all displacements, so the grid is flat again.
void hgeDistortionMesh::Clear(DWORD col, float z) {
  for (Node& n : nodes_) n = Node{0.0f, 0.0f, z, col};
}

void hgeDistortionMesh::SetTexture(HTEXTURE tex) {
  tex_ = tex;
  // Zeroed first, so a null texture leaves no old size behind and Render falls back to 0..1
  // coordinates.
  texW_ = texH_ = 0.0f;
  if (tex != 0 && hge_ != nullptr) {
    texW_ = static_cast<float>(hge_->Texture_GetWidth(tex));
    texH_ = static_cast<float>(hge_->Texture_GetHeight(tex));
  }
}

void hgeDistortionMesh::SetTextureRect(float x, float y, float w, float h) {
  rx_ = x;
  ry_ = y;
  rw_ = w;
  rh_ = h;
}

void hgeDistortionMesh::GetTextureRect(float* x, float* y, float* w, float* h) const {
  if (x) *x = rx_;
  if (y) *y = ry_;
  if (w) *w = rw_;
  if (h) *h = rh_;
}

// With 5 columns, column 2 of row 1 is node 1 * 5 + 2 = 7.
void hgeDistortionMesh::SetZ(int col, int row, float z) {
  if (Valid(col, row)) nodes_[row * cols_ + col].z = z;
}

void hgeDistortionMesh::SetColor(int col, int row, DWORD color) {
  if (Valid(col, row)) nodes_[row * cols_ + col].col = color;
}

float hgeDistortionMesh::GetZ(int col, int row) const {
  return Valid(col, row) ? nodes_[row * cols_ + col].z : 0.0f;
}

DWORD hgeDistortionMesh::GetColor(int col, int row) const {
  return Valid(col, row) ? nodes_[row * cols_ + col].col : 0;
}

// For a node resting at 25 in a width of 100, dx 30 from the top left and dx -20 from the centre
// both store offset 5. With another ref, dx is taken as the offset itself.
void hgeDistortionMesh::SetDisplacement(int col, int row, float dx, float dy, int ref) {
  if (!Valid(col, row)) return;
  // Stored as an offset from rest, so a new texture rectangle keeps the waves.
  float ox = 0.0f, oy = 0.0f;
  if (ref == HGEDISP_TOPLEFT) {
    ox = -RestX(col);
    oy = -RestY(row);
  } else if (ref == HGEDISP_CENTER) {
    ox = rw_ * 0.5f - RestX(col);
    oy = rh_ * 0.5f - RestY(row);
  }
  Node& n = nodes_[row * cols_ + col];
  n.dx = dx + ox;
  n.dy = dy + oy;
}

// Reverses SetDisplacement: offset 5 at rest 25 reads as 30 from the top left or -20 from the
// centre. An invalid node gives zeros.
void hgeDistortionMesh::GetDisplacement(int col, int row, float* dx, float* dy, int ref) const {
  float x = 0.0f, y = 0.0f;
  if (Valid(col, row)) {
    const Node& n = nodes_[row * cols_ + col];
    x = n.dx;
    y = n.dy;
    if (ref == HGEDISP_TOPLEFT) {
      x += RestX(col);
      y += RestY(row);
    } else if (ref == HGEDISP_CENTER) {
      x += RestX(col) - rw_ * 0.5f;
      y += RestY(row) - rh_ * 0.5f;
    }
  }
  if (dx) *dx = x;
  if (dy) *dy = y;
}

void hgeDistortionMesh::Render(float x, float y) {
  // Below two nodes a side there is no cell to draw, and the divisions by cols_ - 1 and rows_ - 1
  // need this check.
  if (hge_ == nullptr || cols_ < 2 || rows_ < 2) return;
  // Texture coordinates per node; 0..1 over the rectangle without a texture size.
  const bool sized = texW_ > 0.0f && texH_ > 0.0f;
  auto u = [&](int col) {
    float f = static_cast<float>(col) / (cols_ - 1);
    // With rx_ 64, rw_ 128, a texture 256 wide and 5 columns, column 1 gives (64 + 32) / 256 =
    // 0.375.
    return sized ? (rx_ + rw_ * f) / texW_ : f;
  };
  auto v = [&](int row) {
    float f = static_cast<float>(row) / (rows_ - 1);
    return sized ? (ry_ + rh_ * f) / texH_ : f;
  };
  hgeQuad quad;
  quad.tex = tex_;
  quad.blend = blend_;
  auto put = [&](hgeVertex& vert, int col, int row) {
    const Node& n = nodes_[row * cols_ + col];
    vert.x = x + RestX(col) + n.dx;
    vert.y = y + RestY(row) + n.dy;
    vert.z = n.z;
    vert.col = n.col;
    vert.tx = u(col);
    vert.ty = v(row);
  };
  // Both loops stop one node short because each cell reaches to the next column and row: 5 by 4
  // nodes make 12 quads.
  for (int row = 0; row + 1 < rows_; ++row) {
    for (int col = 0; col + 1 < cols_; ++col) {
      // Corners run round the cell from the top left; put fills in a whole vertex, so one quad can
      // be reused for every cell.
      put(quad.v[0], col, row);
      put(quad.v[1], col + 1, row);
      put(quad.v[2], col + 1, row + 1);
      put(quad.v[3], col, row + 1);
      hge_->Gfx_RenderQuad(&quad);
    }
  }
}
