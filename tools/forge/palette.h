// One palette and one hand for every picture of the game: deep teal-to-navy
// water, warm sand, coral, soft light; figures outlined and shaded.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace forge::pal {

struct Rgb { double r, g, b; };
constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Water, from the surface down.
constexpr Rgb kWaterTop = Hex(0x2A9DA8);
constexpr Rgb kWaterMid = Hex(0x146C82);
constexpr Rgb kWaterDeep = Hex(0x0B3557);
constexpr Rgb kWaterAbyss = Hex(0x061A33);
// Sea floor.
constexpr Rgb kSandLight = Hex(0xE8CF9A);
constexpr Rgb kSand = Hex(0xC9A66B);
constexpr Rgb kSandDark = Hex(0x8C6B3F);
// Rocks.
constexpr Rgb kRockLight = Hex(0x7D8A8C);
constexpr Rgb kRock = Hex(0x55625F);
constexpr Rgb kRockDark = Hex(0x2F3A3B);
// Life.
constexpr Rgb kCoral = Hex(0xF2765C);
constexpr Rgb kCoralDeep = Hex(0xC8463F);
constexpr Rgb kKelp = Hex(0x4E8F3A);
constexpr Rgb kKelpDark = Hex(0x2C5A27);
constexpr Rgb kSeaGrass = Hex(0x7DB650);
constexpr Rgb kPurple = Hex(0x8A5BB8);
constexpr Rgb kGold = Hex(0xF5C542);
constexpr Rgb kGoldDeep = Hex(0xD08A1E);
constexpr Rgb kPearl = Hex(0xF4F1EA);
// Light and ink.
constexpr Rgb kLight = Hex(0xFFF8E1);
constexpr Rgb kFoam = Hex(0xDDF6F5);
constexpr Rgb kInk = Hex(0x12202B); // outlines
constexpr Rgb kWhite = Hex(0xFFFFFF);
// GUI.
constexpr Rgb kPanel = Hex(0x123D5A);
constexpr Rgb kPanelEdge = Hex(0x6FC3D0);
constexpr Rgb kAir = Hex(0x5BC8F5);
constexpr Rgb kLife = Hex(0xE5484D);
constexpr Rgb kCombo = Hex(0xF5A623);

// Outline width for figures, in pixels at their drawn size.
constexpr double kOutline = 2.0;

inline void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }
inline Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

} // namespace forge::pal
