// A texture rectangle laid over a grid of cols x rows nodes that can be moved
// one by one (water waves on the background picture). Drawn as
// (cols - 1) x (rows - 1) textured quads. At rest the nodes spread evenly over
// the texture rectangle's size, node (0, 0) at the drawing position.
#pragma once

#include "engine/hge.h"

#include <vector>

// What a displacement is measured from.
enum {
  HGEDISP_NODE = 0,     // the node's rest position
  HGEDISP_TOPLEFT = 1,  // the mesh's top-left corner
  HGEDISP_CENTER = 2,   // the mesh's centre
};

class hgeDistortionMesh {
public:
  // Fewer than 2 columns or rows gives a mesh that draws nothing.
  hgeDistortionMesh(int cols, int rows);
  hgeDistortionMesh(const hgeDistortionMesh& other);
  hgeDistortionMesh& operator=(const hgeDistortionMesh& other);
  ~hgeDistortionMesh();

  void Render(float x, float y);
  // Every node back to rest, with this colour and depth.
  void Clear(DWORD col = 0xFFFFFFFF, float z = 0.5f);

  void SetTexture(HTEXTURE tex);
  // Texture handle 0 or a texture of size 0 maps 0..1 over the rectangle.
  void SetTextureRect(float x, float y, float w, float h);
  void SetBlendMode(int blend) { blend_ = blend; }
  // Node setters and getters ignore a column or row outside the mesh.
  void SetZ(int col, int row, float z);
  void SetColor(int col, int row, DWORD color);
  void SetDisplacement(int col, int row, float dx, float dy, int ref);

  HTEXTURE GetTexture() const { return tex_; }
  void GetTextureRect(float* x, float* y, float* w, float* h) const;
  int GetBlendMode() const { return blend_; }
  float GetZ(int col, int row) const;
  DWORD GetColor(int col, int row) const;
  // The node's position measured from `ref`; 0, 0 outside the mesh.
  void GetDisplacement(int col, int row, float* dx, float* dy, int ref) const;
  int GetRows() const { return rows_; }
  int GetCols() const { return cols_; }

private:
  struct Node {
    float dx, dy;  // offset from the rest position
    float z;
    DWORD col;
  };
  bool Valid(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
  float RestX(int col) const;
  float RestY(int row) const;

  HGE* hge_;
  int cols_, rows_;
  std::vector<Node> nodes_;
  HTEXTURE tex_ = 0;
  float texW_ = 0.0f, texH_ = 0.0f;
  float rx_ = 0.0f, ry_ = 0.0f, rw_ = 0.0f, rh_ = 0.0f;
  int blend_ = BLEND_DEFAULT;
};
