// Small vector and 3x3 matrix types of the rigid-body layer. Everything the
// game places lies in the plane z = 0; z is carried along but not simulated.
#pragma once

#include <cmath>

struct neV3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  neV3() = default;
  neV3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  neV3& Set(float ax, float ay, float az) {
    x = ax; y = ay; z = az;
    return *this;
  }
  neV3& Set(const neV3& v) { return *this = v; }
  neV3& SetZero() { return Set(0.0f, 0.0f, 0.0f); }

  float X() const { return x; }
  float Y() const { return y; }
  float Z() const { return z; }

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  neV3 operator+(const neV3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  neV3 operator-(const neV3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  neV3 operator-() const { return {-x, -y, -z}; }
  neV3 operator*(float s) const { return {x * s, y * s, z * s}; }
  neV3 operator/(float s) const { return {x / s, y / s, z / s}; }
  neV3& operator+=(const neV3& v) { x += v.x; y += v.y; z += v.z; return *this; }
  neV3& operator-=(const neV3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  neV3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  neV3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  bool operator==(const neV3& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const neV3& v) const { return !(*this == v); }

  float Dot(const neV3& v) const { return x * v.x + y * v.y + z * v.z; }
  neV3 Cross(const neV3& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  float Length() const { return std::sqrt(Dot(*this)); }
  // A zero vector stays zero rather than becoming NaN.
  neV3& Normalize() {
    float len = Length();
    if (len > 0.0f) *this /= len;
    return *this;
  }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

inline neV3 operator*(float s, const neV3& v) { return v * s; }

// A 3x3 matrix stored as three columns; m[c] is column c, m[c][r] its row r.
struct neM3 {
  neV3 col[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  neV3& operator[](int c) { return col[c < 0 ? 0 : (c > 2 ? 2 : c)]; }
  const neV3& operator[](int c) const { return col[c < 0 ? 0 : (c > 2 ? 2 : c)]; }

  neM3& SetIdentity() {
    col[0].Set(1, 0, 0); col[1].Set(0, 1, 0); col[2].Set(0, 0, 1);
    return *this;
  }
  neM3& SetZero() {
    col[0].SetZero(); col[1].SetZero(); col[2].SetZero();
    return *this;
  }
  neM3& SetColumns(const neV3& c0, const neV3& c1, const neV3& c2) {
    col[0] = c0; col[1] = c1; col[2] = c2;
    return *this;
  }
  // Sets the matrix to a turn by `radians` about z: local x goes to
  // (cos, sin, 0), local y to (-sin, cos, 0).
  neM3& SetRotationZ(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return SetColumns({c, s, 0}, {-s, c, 0}, {0, 0, 1});
  }
  // The turn about z this matrix gives to local x, in radians (-pi to pi).
  float AngleZ() const { return std::atan2(col[0].y, col[0].x); }

  neV3 operator*(const neV3& v) const { return col[0] * v.x + col[1] * v.y + col[2] * v.z; }
  neM3 operator*(const neM3& m) const {
    neM3 r;
    for (int c = 0; c < 3; ++c) r.col[c] = *this * m.col[c];
    return r;
  }
  bool IsFinite() const { return col[0].IsFinite() && col[1].IsFinite() && col[2].IsFinite(); }
};

// Inertia tensor of a solid sphere: mass * diameter^2 / 10 on the diagonal.
inline neM3 neSphereInertiaTensor(float diameter, float mass) {
  float i = mass * diameter * diameter / 10.0f;
  neM3 m;
  m.SetZero();
  m.col[0].x = i; m.col[1].y = i; m.col[2].z = i;
  return m;
}
