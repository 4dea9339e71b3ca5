// A 2D vector of floats in screen axes (x right, y down). Angles are radians;
// a positive angle turns clockwise on screen, the same way hgeSprite rotates.
#pragma once

#include <cmath>

struct hgeVector {
  float x;
  float y;

  hgeVector() : x(0.0f), y(0.0f) {}
  hgeVector(float vx, float vy) : x(vx), y(vy) {}

  hgeVector operator-() const { return hgeVector(-x, -y); }
  hgeVector operator+(const hgeVector& v) const { return hgeVector(x + v.x, y + v.y); }
  hgeVector operator-(const hgeVector& v) const { return hgeVector(x - v.x, y - v.y); }
  hgeVector operator*(float s) const { return hgeVector(x * s, y * s); }
  // Division by zero gives what float division gives; callers divide by constants.
  hgeVector operator/(float s) const { return hgeVector(x / s, y / s); }
  hgeVector& operator+=(const hgeVector& v) { x += v.x; y += v.y; return *this; }
  hgeVector& operator-=(const hgeVector& v) { x -= v.x; y -= v.y; return *this; }
  hgeVector& operator*=(float s) { x *= s; y *= s; return *this; }
  hgeVector& operator/=(float s) { x /= s; y /= s; return *this; }
  bool operator==(const hgeVector& v) const { return x == v.x && y == v.y; }
  bool operator!=(const hgeVector& v) const { return !(*this == v); }

  float Dot(const hgeVector& v) const { return x * v.x + y * v.y; }
  // hypot keeps very large and very small vectors from overflowing to inf or 0.
  float Length() const { return std::hypot(x, y); }

  // Scales to unit length; a zero vector stays zero. Returns this vector.
  hgeVector* Normalize() {
    float len = Length();
    if (len > 0.0f && std::isfinite(len)) {
      x /= len;
      y /= len;
    }
    return this;
  }

  // Direction of the vector: atan2(y, x), from -pi to pi; 0 for a zero vector.
  float Angle() const { return std::atan2(y, x); }

  // Unsigned angle between the two directions, 0 to pi; 0 when either is zero.
  float Angle(const hgeVector& other) const {
    float l = Length() * other.Length();
    if (!(l > 0.0f) || !std::isfinite(l)) return 0.0f;
    float c = Dot(other) / l;
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    return std::acos(c);
  }

  // Turns the vector by `a` radians (clockwise on screen). Returns this vector.
  hgeVector* Rotate(float a) {
    float c = std::cos(a), s = std::sin(a);
    float nx = x * c - y * s;
    float ny = x * s + y * c;
    x = nx;
    y = ny;
    return this;
  }
};

inline hgeVector operator*(float s, const hgeVector& v) { return v * s; }
