// Scale between the game's pixels and Box2D's metres. Box2D is tuned for
// bodies of 0.1 to 10 m; the diver (30 px) becomes 1 m across.
#pragma once

#include <box2d/b2_math.h>

#include "physics/vector_math.h"

namespace physics_detail {

constexpr float kPixelsPerMeter = 30.0f;
// Largest coordinate or size the layer accepts, in pixels; beyond it Box2D's
// float bounding boxes lose all precision.
constexpr float kMaxPixels = 1.0e7f;

inline float ToMeters(float px) { return px / kPixelsPerMeter; }
inline float ToPixels(float m) { return m * kPixelsPerMeter; }
inline b2Vec2 ToMeters(const neV3& v) { return b2Vec2(ToMeters(v.x), ToMeters(v.y)); }
inline float ClampPixels(float v) { return v < -kMaxPixels ? -kMaxPixels : (v > kMaxPixels ? kMaxPixels : v); }

} // namespace physics_detail
