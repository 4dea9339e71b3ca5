// Decoration kinds 27-46 and 48-57: kelp, sea grass, fans, corals, anemones
// and sponges. The game bends a plant by shifting its two top corners, so
// every plant stands with its foot on the bottom edge of its picture; the six
// that stream in sunk by 32 px (Flora/25-30) keep that strip as sand and rock.
#include "tools/forge/decor_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace forge {
namespace {

using namespace decor;

// ---------------------------------------------------------------------------
// Tubes: branching bodies drawn as round-capped strokes in passes (outline,
// body, light), so joints merge without seams.

struct Node {
  // Centre-line point in picture pixels. y grows downward, so a branch that climbs has falling y
  // values.
  Pt p;
  // Full stroke width here, not a radius. Tubes draws a segment at the wider of its two end
  // widths, so a tapering branch narrows in small steps hidden by the round caps.
  double w;
};
using Branch = std::vector<Node>;

// Callers fill this by position ({base, tip, outline, shine, alpha}), so inserting or reordering
// fields would silently change their meaning. The base colour belongs to the bottom of the tint
// range and the tip colour to its top, whatever branch a segment lies on.
struct TubeLook {
  Rgb base, tip;
  double outline = pal::kOutline;
  double shine = 0.55;
  double alpha = 1.0;
};

// Each pass runs over every segment of every branch before the next pass starts. That order is
// what merges the joints: ink laid by one segment is covered by its neighbour's body. Finishing
// one branch at a time would leave ink lines across the forks. y0 is the top and y1 the bottom of
// the tint range. A branch with fewer than two nodes draws nothing.
void Tubes(cairo_t* cr, const std::vector<Branch>& bs, const TubeLook& look, double y0, double y1) {
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto segs = [&](auto fn) {
    for (const Branch& b : bs)
      for (size_t i = 0; i + 1 < b.size(); ++i) fn(b[i], b[i + 1]);
  };
  segs([&](const Node& a, const Node& b) {
    cairo_move_to(cr, a.p.x, a.p.y);
    cairo_line_to(cr, b.p.x, b.p.y);
    pal::Set(cr, pal::kInk, look.alpha);
    // A stroke is centred on its path, so twice the outline is added to leave one outline's width
    // showing on each side of the body.
    cairo_set_line_width(cr, std::max(a.w, b.w) + 2 * look.outline);
    cairo_stroke(cr);
  });
  // The body, tinted from the base colour at the bottom to the tip colour up top.
  segs([&](const Node& a, const Node& b) {
    // The tint depends on the height of the segment's midpoint, not on its place in the tree. With
    // y0 = 0 and y1 = 254, a midpoint at y = 127 gives 127 / 254 = 0.5, an even mix. The max keeps
    // an empty range from dividing by zero, and the clamp holds segments outside the range to the
    // end colours.
    const double t = std::clamp((y1 - (a.p.y + b.p.y) / 2) / std::max(1.0, y1 - y0), 0.0, 1.0);
    cairo_move_to(cr, a.p.x, a.p.y);
    cairo_line_to(cr, b.p.x, b.p.y);
    pal::Set(cr, pal::Mix(look.base, look.tip, t), look.alpha);
    cairo_set_line_width(cr, std::max(a.w, b.w));
    cairo_stroke(cr);
  });
  // Shade on the right side, light on the left.
  segs([&](const Node& a, const Node& b) {
    const double w = std::max(a.w, b.w);
    // Below 3 px the light streak would be under 0.7 px wide, so thin twigs keep their flat body
    // colour. The light pass uses the same limit.
    if (w < 3) return;
    // The band is half the tube's width and sits 0.22 of it to the right. On an upright tube 20 px
    // wide it runs from 0.6 px left of centre to 9.4 px right, which stays inside the 10 px half
    // width and clear of the ink.
    cairo_move_to(cr, a.p.x + w * 0.22, a.p.y + w * 0.1);
    cairo_line_to(cr, b.p.x + w * 0.22, b.p.y + w * 0.1);
    pal::Set(cr, Darker(look.base, 0.4), 0.35 * look.alpha);
    cairo_set_line_width(cr, w * 0.5);
    cairo_stroke(cr);
  });
  // This runs after the shade so the streak stays on top of it. The streak is 0.22 of the width
  // and centred 0.22 to the left, so on an upright tube it does not meet the shade band.
  segs([&](const Node& a, const Node& b) {
    const double w = std::max(a.w, b.w);
    if (w < 3) return;
    cairo_move_to(cr, a.p.x - w * 0.22, a.p.y - w * 0.05);
    cairo_line_to(cr, b.p.x - w * 0.22, b.p.y - w * 0.05);
    pal::Set(cr, pal::kLight, look.shine * 0.6 * look.alpha);
    cairo_set_line_width(cr, w * 0.22);
    cairo_stroke(cr);
  });
}

// Shape settings shared by all levels of one tree. The decay factors apply once per level, so they
// compound: a widthDecay of 0.6 takes 26 px to 15.6, then 9.4, then 5.6.
struct GrowRule {
  // Grow does not read this field. Callers pass it in as the starting depth, and SeaFan passes 0
  // for its trunk with a rule that says 5.
  int depth = 4;
  int children = 2;
  double spread = 0.5;   // radians between children
  double lenDecay = 0.75;
  // Width at a branch's end relative to its start, for branches that fork again. Values above 1
  // make the tree thicken outward.
  double widthDecay = 0.7;
  double upward = 0.25;  // pull toward straight up
  double curl = 0.15;
  // Replaces widthDecay on the last level. The default of 1 keeps end twigs at an even width.
  double tipWiden = 1.0;  // > 1 makes paddles
};

// Walks one branch in five short steps, stores it, then calls itself for the children from the end
// point. Angles are in radians with -kPi / 2 pointing up. A depth of 0 gives a single branch with
// no fork. The branch count multiplies by at least r.children per level, so a depth of 5 with two
// children already makes 63 branches or more.
void Grow(Rng& rng, std::vector<Branch>* out, Pt p, double ang, double len, double w, int depth,
          const GrowRule& r) {
  Branch b{{p, w}};
  const int steps = 5;
  double a = ang;
  double wEnd = w * (depth == 0 ? r.tipWiden : r.widthDecay);
  for (int i = 1; i <= steps; ++i) {
    a += rng.Uniform(-1, 1) * r.curl;
    // Each step closes a fifth of the pull towards vertical. With upward at 0.25 that is 5% of the
    // remaining angle per step, or about 23% over the whole branch, so it bends gradually instead
    // of snapping upright.
    a += (-kPi / 2 - a) * r.upward / steps;
    p = {p.x + std::cos(a) * len / steps, p.y + std::sin(a) * len / steps};
    b.push_back({p, w + (wEnd - w) * i / steps});
  }
  // The parent is stored before its children, so the first branch grown into an empty list is its
  // trunk. SeaFan relies on this when it reads bs[0].
  out->push_back(b);
  if (depth == 0) return;
  const int kids = r.children + (rng.Int(0, 3) == 0 ? 1 : 0);
  for (int k = 0; k < kids; ++k) {
    // Centres the children on the parent's heading. With a spread of 0.5, two children leave at
    // -0.25 and +0.25, and three at -0.5, 0 and +0.5, before the jitter.
    const double off = (k - (kids - 1) / 2.0) * r.spread + rng.Uniform(-0.15f, 0.15f);
    // A child starts exactly at the parent's end point and end width. The shared point hides the
    // joint and is also how Tips recognises a parent.
    Grow(rng, out, p, a + off, len * r.lenDecay * rng.Uniform(0.85f, 1.1f), wEnd, depth - 1, r);
  }
}

// Tip points of a grown tree: the last node of every branch with no child.
std::vector<Pt> Tips(const std::vector<Branch>& bs) {
  // No parent links are kept, so a branch counts as a parent when another one starts within half a
  // pixel of its end. This compares every pair of branches, so the cost grows with the square of
  // their number. Each branch must hold at least one node.
  std::vector<Pt> t;
  for (const Branch& b : bs) {
    const Pt e = b.back().p;
    bool parent = false;
    for (const Branch& o : bs)
      if (&o != &b && std::hypot(o.front().p.x - e.x, o.front().p.y - e.y) < 0.5) parent = true;
    if (!parent) t.push_back(e);
  }
  return t;
}

// The gradient's centre sits up and to the left, which makes a flat disc read as a ball. Small
// dots get a thinner outline, half the radius up to 1.4 px: a radius of 2 gives 1 px. Pass ink =
// false for specks that a line would swamp. The alpha reaches the fill but is not passed on to the
// outline.
void Dot(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1.0, bool ink = true) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  SetRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, Lighter(c, 0.4), c, a, a);
  cairo_fill_preserve(cr);
  if (ink) Outline(cr, std::min(1.4, r * 0.5));
  cairo_new_path(cr);
}

// A few pebbles and a low sand lump round a plant's foot.
void Footing(cairo_t* cr, Rng& rng, double cx, double halfw, double floor, double height) {
  Poly p;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    // The power of 0.7 gives the lump full shoulders. A tenth of the way in, the sine is 0.31 but
    // the result is 0.44, so a 10 px lump is already 4.4 px high there before the jitter.
    p.push_back({cx - halfw + 2 * halfw * t, floor - height * std::pow(std::sin(t * kPi), 0.7) * rng.Uniform(0.8f, 1.1f)});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - halfw, floor);
  SmoothOpen(cr, p, true);
  cairo_line_to(cr, cx + halfw, floor);
  cairo_close_path(cr);
  SetLinear(cr, 0, floor - height, 0, floor, pal::kSandLight, pal::kSand);
  cairo_fill(cr);
  // The curve is laid again as an open path so that ink follows the top of the lump only. Stroking
  // the filled shape would also draw a line along the floor.
  cairo_new_path(cr);
  SmoothOpen(cr, p);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, pal::kOutline);
  cairo_stroke(cr);
  // The pebble count follows the width: a half width of 40 gives 4 + 2 = 6. They spread over the
  // middle 80% to stay off the thin ends of the lump.
  for (int i = 0; i < int(halfw / 10) + 2; ++i) {
    const double x = rng.Uniform(cx - halfw * 0.8f, cx + halfw * 0.8f);
    const double r = rng.Uniform(2.5f, 5.5f);
    Poly b = Blob(rng, x, floor - r * 0.7, r * 1.3, r, 10, 0.15, floor - 1);
    cairo_new_path(cr);
    SmoothClosed(cr, b);
    const Rgb c = rng.Int(0, 1) ? pal::kRockLight : pal::kSandDark;
    SetLinear(cr, x, floor - r * 2, x, floor, Lighter(c, 0.2), Darker(c, 0.2));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    cairo_new_path(cr);
  }
}

// A rock foot for the sunk plants: fills the bottom strip the game hides.
void RockFoot(cairo_t* cr, Rng& rng, int w, int h, double top) {
  std::vector<Shape> shapes;
  // About one rock for each 70 px, and at least two: a width of 240 gives 3 and 320 gives 4.
  const int n = std::max(2, w / 70);
  for (int i = 0; i < n; ++i) {
    const double cx = w * (i + 0.5) / n + rng.Uniform(-8, 8);
    // The radius is 0.6 to 0.8 of a rock's slot, more than the half slot needed to touch the next
    // one. At 240 px wide the slots are 80 px and the radii 48 to 64, so neighbours overlap and
    // leave no gap along the bottom.
    const double rx = w / double(n) * rng.Uniform(0.6f, 0.8f);
    // Centred 0.8 of its radius above the bottom, a rock reaches about 1.8 radii up. For a 46 px
    // strip the smallest radius is 25.3, which reaches about 45.5 px, so the rocks roughly fill
    // the strip or rise a little above it.
    const double ry = (h - top) * rng.Uniform(0.55f, 0.7f);
    shapes.push_back({Blob(rng, cx, h - ry * 0.8, rx, ry, 18, 0.18, h - 2)});
  }
  for (Shape& s : shapes) {
    RockLook look = RockColours(rng, rng.Int(0, 3));
    look.moss = 0.7;
    ShadeRock(cr, s, look, rng);
  }
  // The sand goes over the rocks at just under half the strip's height, so it buries their lower
  // edges and leaves the tops showing.
  Footing(cr, rng, w / 2.0, w / 2.0 - 2, h - 1, (h - top) * 0.45);
}

// ---------------------------------------------------------------------------
// Leaves and blades.

// A kelp blade: ruffled edges, a midrib, translucent toward its tip.
void KelpBlade(cairo_t* cr, Rng& rng, const Poly& spine, double width, Rgb c, double ruffle) {
  // A random phase for the ruffle, so the waves of neighbouring blades do not line up.
  const double ph = rng.Uniform(0, 6.28f);
  Ribbon(cr, spine,
         [=](double t) {
           // The width starts at about 41% at the foot, is full a little before the middle, and
           // settles at about 49% once t passes 0.87, where the min stops the sine. The blade
           // therefore ends blunt, not in a point. The ruffle adds about six waves along the
           // length, each up to 18% either way when ruffle is 1.
           return width * (0.35 + 0.65 * std::sin(std::min(1.0, t * 1.15) * kPi * 0.9 + 0.1)) *
                  (1 + ruffle * 0.18 * std::sin(t * 38 + ph));
         },
         Lighter(c, 0.3), Darker(c, 0.25), 1.6, true);
}

// A gas bladder at a blade's foot.
void Bladder(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_new_path(cr);
  // The scale applies only while the unit circle is turned into an ellipse. Restoring before
  // painting keeps the gradient in picture coordinates and the outline equally thick all round.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, r, r * 1.25);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetRadial(cr, x - r * 0.3, y - r * 0.4, r * 1.4, Lighter(c, 0.5), Darker(c, 0.2));
  cairo_fill_preserve(cr);
  Outline(cr, 1.4);
  cairo_new_path(cr);
  cairo_arc(cr, x - r * 0.3, y - r * 0.45, r * 0.3, 0, 2 * kPi);
  pal::Set(cr, pal::kLight, 0.7);
  cairo_fill(cr);
}

// Strokes one path twice: wide in ink, then narrower in colour, so the ink remains as a rim. The
// round caps reach half the width past both ends of the spine, which matters when a stem should
// stop exactly at the floor.
void Stipe(cairo_t* cr, const Poly& spine, double w, Rgb c) {
  cairo_new_path(cr);
  SmoothOpen(cr, spine);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  pal::Set(cr, pal::kInk);
  cairo_set_line_width(cr, w + 2 * pal::kOutline);
  cairo_stroke_preserve(cr);
  pal::Set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void Holdfast(cairo_t* cr, Rng& rng, double x, double floor, double r, Rgb c) {
  for (int i = 0; i < 7; ++i) {
    // Only the cosine of this angle is used, so it spreads the roots sideways and not upward. The
    // seven values run from -0.97 to 0.97, so with r = 10 the root ends reach about 11.7 px to
    // each side, give or take the 2 px jitter.
    const double a = kPi + kPi * (i + 0.5) / 7;
    Poly root{{x, floor - r * 0.8}, {x + std::cos(a) * r * 0.6, floor - r * 0.3},
              {x + std::cos(a) * r * 1.2 + rng.Uniform(-2, 2), floor - 1}};
    Stipe(cr, root, 3, Darker(c, 0.2));
  }
  // Drawn last to cover the point where the seven roots meet.
  Dot(cr, x, floor - r * 0.7, r * 0.55, Darker(c, 0.15));
}

// A kelp plant: a holdfast, stipes swaying upward, blades along them.
void Kelp(cairo_t* cr, Rng& rng, double x, double floor, double height, int stipes, double spread,
          Rgb c, double bladeW, bool bladders, double bladeAngle = 0.7) {
  for (int s = 0; s < stipes; ++s) {
    // Fans the stipes evenly about the vertical. Four stipes with a spread of 0.22 lean by -0.33,
    // -0.11, 0.11 and 0.33 radians before the jitter, while their feet stand only 3 px apart, so
    // they look like one plant.
    const double lean = (s - (stipes - 1) / 2.0) * spread + rng.Uniform(-0.08f, 0.08f);
    const double len = height * rng.Uniform(0.8f, 1.0f);
    Poly sp = Spine(rng, x + (s - (stipes - 1) / 2.0) * 3, floor - 4, len, -kPi / 2 + lean, 0.9, 14);
    Stipe(cr, sp, 3.2, Darker(c, 0.25));
    // Blades alternate along the stipe, the last one crowns it.
    const int blades = std::max(2, int(len / 34));
    for (int b = 1; b <= blades; ++b) {
      // The half added to the divisor keeps the last side blade below the top, where the crown
      // grows. With 15 spine points and 4 blades the indices are 3, 6, 9 and 12. The cap at size -
      // 2 guarantees that sp[i + 1] exists for the direction below.
      const size_t i = std::min(sp.size() - 2, size_t(b * (sp.size() - 1) / (blades + 0.5)));
      const Pt at = sp[i];
      const double side = (b % 2 ? 1 : -1);
      // Blade angles are measured from the stipe's own heading at this point, so blades follow a
      // stipe that sways instead of pointing at a fixed angle.
      const double dir = std::atan2(sp[i + 1].y - at.y, sp[i + 1].x - at.x);
      const double bl = std::min(height * 0.45, len * rng.Uniform(0.28f, 0.4f));
      Poly blade = Spine(rng, at.x, at.y, bl, dir + side * bladeAngle * rng.Uniform(0.7f, 1.3f), 0.8, 10);
      KelpBlade(cr, rng, blade, bladeW * rng.Uniform(0.8f, 1.1f), c, 1.0);
      // Comes after its blade so that the float covers the join between blade and stipe. It is a
      // fifth of the blade width but at least 3 px, so a width of 30 gives 6.
      if (bladders) Bladder(cr, at.x + side * 2, at.y, std::max(3.0, bladeW * 0.2), pal::Mix(c, pal::kGold, 0.35));
    }
    const Pt top = sp.back();
    // The crown continues along the last piece of the stipe, so the two meet without a kink. Its
    // length stops at 60 px on tall plants.
    const double dir = std::atan2(top.y - sp[sp.size() - 2].y, top.x - sp[sp.size() - 2].x);
    Poly crown = Spine(rng, top.x, top.y, std::min(height * 0.28, 60.0), dir, 0.6, 8);
    KelpBlade(cr, rng, crown, bladeW * 0.9, c, 1.0);
  }
  // Has to follow the stipes, since it hides their separate starting points 4 px above the floor.
  Holdfast(cr, rng, x, floor, 10, c);
}

// Grass blades rising from a strip of the floor.
void Grass(cairo_t* cr, Rng& rng, double x0, double x1, double floor, double height, int blades,
           Rgb c, double bw) {
  for (int i = 0; i < blades; ++i) {
    const double x = rng.Uniform(x0, x1);
    const double len = height * rng.Uniform(0.45f, 1.0f);
    const double a = -kPi / 2 + rng.Uniform(-0.35f, 0.35f);
    Poly sp = Spine(rng, x, floor + 1, len, a, 0.4, 9);
    // The callers here pass kSeaGrass itself, so mixing towards it leaves the colour alone. The
    // variety in a tuft comes from the blades that draw gold, by up to 35%.
    const Rgb k = pal::Mix(c, rng.Int(0, 2) ? pal::kSeaGrass : pal::kGold, rng.Uniform(0, 0.35f));
    // Narrows evenly to a fifth of the width: a 7 px blade ends at 1.4 px.
    Ribbon(cr, sp, [bw](double t) { return bw * (1 - 0.8 * t); }, Lighter(k, 0.45), k, 1.0);
  }
}

// ---------------------------------------------------------------------------
// Plant kinds.

void SeaFan(cairo_t* cr, Rng& rng, int w, int h, Rgb c, double spreadFrac, double cxFrac = 0.5,
            double hFrac = 0.95, double base = 0) {
  // base lifts the foot for pictures whose bottom strip is covered by rock. The lengths below are
  // taken from h - base, so a lifted fan also shrinks to the height left over.
  const double floor = h - 2 - base;
  GrowRule r;
  r.depth = 5;
  r.children = 2;
  r.spread = 0.42;
  r.lenDecay = 0.78;
  r.widthDecay = 0.68;
  r.upward = 0.1;
  r.curl = 0.12;
  std::vector<Branch> bs;
  const double len = (h - base) * hFrac * 0.3;
  // Depth 0 grows a bare trunk with no fork of its own. The three arms are then started by hand,
  // so their angles follow spreadFrac and not r.spread.
  Grow(rng, &bs, {w * cxFrac, floor}, -kPi / 2, len * 0.7, 10, 0, r);
  // Copied by value on purpose: the Grow calls below add to bs, which may move its storage and
  // would leave a reference dangling.
  const Pt fork = bs[0].back().p;
  for (int k = 0; k < 3; ++k)
    Grow(rng, &bs, fork, -kPi / 2 + (k - 1) * spreadFrac, len, 7, r.depth, r);
  // The mesh between the branches: a translucent web.
  std::vector<Pt> tips = Tips(bs);
  // Puts the tips in order round the fork, so the web's edge passes from one to the next without
  // crossing itself. For tips above the fork this runs from left to right, because atan2 has its
  // jump at straight left.
  std::sort(tips.begin(), tips.end(), [&](Pt a, Pt b) {
    return std::atan2(a.y - fork.y, a.x - fork.x) < std::atan2(b.y - fork.y, b.x - fork.x);
  });
  if (tips.size() > 2) {
    Poly web{fork};
    for (const Pt& t : tips) web.push_back(t);
    cairo_new_path(cr);
    SmoothClosed(cr, web);
    SetRadial(cr, fork.x, fork.y, (h - base) * 0.8, c, Lighter(c, 0.3), 0.45, 0.25);
    cairo_fill_preserve(cr);
    // The fill kept the path so that it can serve as the clip here. The clip holds the lattice
    // inside the web, and the restore must follow or it would cut off the branches drawn next.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The lines slant sideways by 0.6 of the height, so they start well outside both edges.
    // Starting from 0 to w would leave the lower corners covered by one direction only.
    for (double d = -w; d < w * 2; d += 7) {
      cairo_move_to(cr, d, 0);
      cairo_line_to(cr, d + h * 0.6, h);
      cairo_move_to(cr, d, 0);
      cairo_line_to(cr, d - h * 0.6, h);
    }
    pal::Set(cr, Darker(c, 0.4), 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  TubeLook look{Darker(c, 0.2), Lighter(c, 0.35), 1.4, 0.4};
  // Branches go over the web, and the tip dots over the branches. Because the tint range starts at
  // the picture's top, a short fan does not reach the full tip colour.
  Tubes(cr, bs, look, 0, floor);
  for (const Pt& t : Tips(bs)) Dot(cr, t.x, t.y, 2.2, Lighter(c, 0.5), 1.0, false);
}

void Staghorn(cairo_t* cr, Rng& rng, int w, int h, Rgb base, Rgb tip, int trunks, double widthPx,
              double floorOff = 0) {
  const double floor = h - 2 - floorOff;
  GrowRule r;
  r.depth = 3;
  r.children = 2;
  r.spread = 0.7;
  r.lenDecay = 0.78;
  r.widthDecay = 0.82;
  r.upward = 0.35;
  r.curl = 0.18;
  std::vector<Branch> bs;
  const double len = (h - floorOff) * 0.28;
  for (int t = 0; t < trunks; ++t) {
    // Places the trunks symmetrically, 0.18 of the width apart. Three trunks in 256 px stand at
    // about 82, 128 and 174, and the outer two lean outward by 0.45 radians.
    const double x = w * (0.5 + (t - (trunks - 1) / 2.0) * 0.18);
    // The trunk starts half its width above the floor because its round cap reaches that much
    // lower. A 17 px trunk starts 8.5 px up and its body ends on the floor.
    Grow(rng, &bs, {x, floor - widthPx * 0.5}, -kPi / 2 + (t - (trunks - 1) / 2.0) * 0.45, len, widthPx, r.depth, r);
  }
  TubeLook look{base, tip, pal::kOutline, 0.6};
  Tubes(cr, bs, look, 0, floor);
  // Polyp pits along the branches.
  for (const Branch& b : bs)
    for (size_t i = 1; i < b.size(); i += 2)
      for (int k = 0; k < 2; ++k) {
        // Pits lie a quarter of the local width from the centre line, so they fall inside the
        // branch and do not touch its outline. Using every second node keeps them apart.
        const double a = rng.Uniform(0, 6.28f);
        cairo_new_path(cr);
        cairo_arc(cr, b[i].p.x + std::cos(a) * b[i].w * 0.25, b[i].p.y + std::sin(a) * b[i].w * 0.25,
                  std::max(0.8, b[i].w * 0.09), 0, 2 * kPi);
        pal::Set(cr, Darker(base, 0.35), 0.6);
        cairo_fill(cr);
      }
  for (const Pt& t : Tips(bs)) Dot(cr, t.x, t.y, widthPx * 0.3, pal::Mix(tip, pal::kLight, 0.4), 0.9, false);
}

void SoftCoral(cairo_t* cr, Rng& rng, int w, int h, Rgb c, double floorOff = 0) {
  const double floor = h - 2 - floorOff;
  GrowRule r;
  r.depth = 3;
  r.children = 3;
  r.spread = 0.55;
  r.lenDecay = 0.72;
  r.widthDecay = 0.6;
  r.upward = 0.3;
  r.curl = 0.2;
  std::vector<Branch> bs;
  // Starts 13 px up for the same reason as Staghorn's trunks: half of the 26 px trunk is round
  // cap.
  Grow(rng, &bs, {w * 0.5, floor - 13}, -kPi / 2, (h - floorOff) * 0.3, 26, r.depth, r);
  // Translucent stalks with the spicules showing through.
  TubeLook look{pal::Mix(c, pal::kPearl, 0.55), pal::Mix(c, pal::kPearl, 0.3), 1.6, 0.5, 0.92};
  Tubes(cr, bs, look, 0, floor);
  for (const Branch& b : bs)
    for (size_t i = 0; i < b.size(); ++i)
      if (b[i].w > 6)
        for (int k = 0; k < 2; ++k) {
          // Spicules appear only where the stalk is wider than 6 px. Widths fall from 26 to 15.6,
          // 9.4 and 5.6, so the end twigs get none and are left to the polyp clusters.
          const double a = rng.Uniform(0, 6.28f);
          Dot(cr, b[i].p.x + std::cos(a) * b[i].w * 0.28, b[i].p.y + std::sin(a) * b[i].w * 0.28, 1.2,
              Darker(c, 0.1), 0.8, false);
        }
  // Polyp clusters at the tips: bunches of small bright balls.
  for (const Pt& t : Tips(bs)) {
    const int n = rng.Int(6, 10);
    for (int k = 0; k < n; ++k) {
      const double a = rng.Uniform(0, 6.28f), d = rng.Uniform(0, 11);
      // The distance is drawn evenly from 0 to 11, which crowds the balls towards the middle. The
      // bunch is flattened to 0.8 and raised 4 px, so it sits on the twig and does not hang round
      // it.
      const Pt p{t.x + std::cos(a) * d, t.y + std::sin(a) * d * 0.8 - 4};
      Dot(cr, p.x, p.y, rng.Uniform(3.5f, 5.5f), rng.Int(0, 3) ? c : pal::Mix(c, pal::kGold, 0.5));
    }
  }
}

// Draws from back to front: the darker rear tentacles, then the column, then the brighter front
// row over the column's rim. r sets the size of the whole animal, and the crown lies 0.9 r above
// the floor.
void Anemone(cairo_t* cr, Rng& rng, double x, double floor, double r, Rgb body, Rgb tent, int n) {
  const double top = floor - r * 0.9;
  auto tentacles = [&](int row) {
    for (int i = 0; i < n; ++i) {
      const double u = (i + 0.5) / n;
      // The front row fans over 3.0 radians and the back row over 2.2, so the front tentacles
      // droop further to the sides. Taking u at the middle of each share keeps the fan symmetric
      // for odd and even n.
      const double a = -kPi / 2 + (u - 0.5) * (row == 0 ? 2.2 : 3.0);
      const double len = r * rng.Uniform(0.9f, 1.3f) * (row == 0 ? 1.1 : 0.9);
      Poly sp = Spine(rng, x + (u - 0.5) * r * (row == 0 ? 1.0 : 1.35), top + (row == 0 ? 0 : r * 0.05), len, a, 1.6, 8);
      const double bw = r * (row == 0 ? 0.15 : 0.17);
      const Rgb c = row == 0 ? Darker(tent, 0.25) : tent;
      Ribbon(cr, sp, [bw](double t) { return bw * (1 - 0.55 * t); }, Lighter(c, 0.35), c, 1.3);
      Dot(cr, sp.back().x, sp.back().y, bw * 0.5, pal::Mix(tent, pal::kLight, 0.6), 1.0, false);
    }
  };
  tentacles(0);
  // Column: flared at the foot and under the crown, striped.
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 0.7, floor);
  cairo_curve_to(cr, x - r * 0.35, floor - r * 0.2, x - r * 0.35, top + r * 0.35, x - r * 0.6, top);
  cairo_curve_to(cr, x - r * 0.2, top - r * 0.12, x + r * 0.2, top - r * 0.12, x + r * 0.6, top);
  cairo_curve_to(cr, x + r * 0.35, top + r * 0.35, x + r * 0.35, floor - r * 0.2, x + r * 0.7, floor);
  cairo_close_path(cr);
  SetLinear(cr, x - r * 0.6, 0, x + r * 0.6, 0, Lighter(body, 0.35), Darker(body, 0.3));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Keeps the stripes inside the column. The path itself is then dropped, since the stripes need a
  // path of their own.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int i = -3; i <= 3; ++i) {
    // Each stripe is pinched at the waist like the column: spaced 0.18 r at the foot, 0.07 r in
    // the middle and 0.16 r under the crown.
    cairo_move_to(cr, x + i * r * 0.18, floor);
    cairo_curve_to(cr, x + i * r * 0.07, floor - r * 0.4, x + i * r * 0.07, top + r * 0.3, x + i * r * 0.16, top);
  }
  pal::Set(cr, Lighter(body, 0.4), 0.4);
  cairo_set_line_width(cr, r * 0.05 + 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // Saved cairo state does not include the path, so the column has to be laid again after the
  // stripes. Keep these curves equal to those above or the ink will leave the fill. This copy is
  // not closed, so no line is drawn across the foot, and it is stroked outside the clip so that
  // the line keeps its full width.
  cairo_move_to(cr, x - r * 0.7, floor);
  cairo_curve_to(cr, x - r * 0.35, floor - r * 0.2, x - r * 0.35, top + r * 0.35, x - r * 0.6, top);
  cairo_curve_to(cr, x - r * 0.2, top - r * 0.12, x + r * 0.2, top - r * 0.12, x + r * 0.6, top);
  cairo_curve_to(cr, x + r * 0.35, top + r * 0.35, x + r * 0.35, floor - r * 0.2, x + r * 0.7, floor);
  Outline(cr);
  cairo_new_path(cr);
  tentacles(1);
}

// lean is the sideways shift of the mouth in pixels, not an angle as in SeaWhip and SeaPen. The
// foot stays at x, and the ridges and pores move over in proportion to their height.
void TubeSponge(cairo_t* cr, Rng& rng, double x, double floor, double height, double r, double lean, Rgb c) {
  const double topx = x + lean, topy = floor - height;
  cairo_new_path(cr);
  cairo_move_to(cr, x - r * 0.8, floor);
  cairo_curve_to(cr, x - r * 1.0, floor - height * 0.4, topx - r * 1.05, topy + height * 0.3, topx - r, topy);
  cairo_line_to(cr, topx + r, topy);
  cairo_curve_to(cr, topx + r * 1.05, topy + height * 0.3, x + r * 1.0, floor - height * 0.4, x + r * 0.8, floor);
  cairo_close_path(cr);
  SetLinear(cr, x - r, 0, x + r, 0, Lighter(c, 0.35), Darker(c, 0.35));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Ridges and pores.
  for (int i = 0; i < int(height / 9); ++i) {
    const double yy = floor - 6 - i * 9 - rng.Uniform(0, 3);
    // The share of the height at this ridge, used to slide its centre along the lean. Halfway up a
    // sponge with a lean of 14 the ridge moves 7 px.
    const double t = (floor - yy) / height;
    const double cx = x + lean * t;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 1.1, yy);
    cairo_curve_to(cr, cx - r * 0.4, yy + 3, cx + r * 0.4, yy + 3, cx + r * 1.1, yy);
    pal::Set(cr, Darker(c, 0.35), 0.35);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  // The number of pores follows the area: 100 by 16 gives 40, while the tiny tubes of picture 5
  // get one or none.
  for (int i = 0; i < int(height * r / 40); ++i) {
    const double t = rng.Uniform(0.05f, 0.9f);
    const double px = x + lean * t + rng.Uniform(-r * 0.8f, r * 0.8f), py = floor - height * t;
    cairo_new_path(cr);
    cairo_arc(cr, px, py, rng.Uniform(0.8f, 1.6f), 0, 2 * kPi);
    pal::Set(cr, Darker(c, 0.45), 0.5);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // Only the two sides are inked, as separate open curves. The top edge belongs to the mouth drawn
  // below, and the foot is left open to merge with whatever stands there.
  cairo_move_to(cr, x - r * 0.8, floor);
  cairo_curve_to(cr, x - r * 1.0, floor - height * 0.4, topx - r * 1.05, topy + height * 0.3, topx - r, topy);
  cairo_move_to(cr, topx + r, topy);
  cairo_curve_to(cr, topx + r * 1.05, topy + height * 0.3, x + r * 1.0, floor - height * 0.4, x + r * 0.8, floor);
  Outline(cr);
  // The open mouth: a lip and a dark inside.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, topx, topy);
  cairo_scale(cr, r, r * 0.36);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  pal::Set(cr, Lighter(c, 0.25));
  cairo_fill_preserve(cr);
  Outline(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  // The dark opening is smaller than the lip and slightly lower, so the rim looks thicker at the
  // back. With r = 16 about 3 px of lip shows above it and 1.4 px below.
  cairo_translate(cr, topx, topy + r * 0.05);
  cairo_scale(cr, r * 0.72, r * 0.22);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetLinear(cr, 0, topy - r * 0.2, 0, topy + r * 0.3, pal::kInk, Darker(c, 0.6));
  cairo_fill(cr);
}

void BrainCoral(cairo_t* cr, Rng& rng, double cx, double floor, double rx, double ry, Rgb c) {
  Poly dome;
  for (int i = 0; i <= 20; ++i) {
    // The angle runs from left over the top to right. sin(-a) is positive on this half, so
    // subtracting it raises the points: at i = 10 the dome is ry + 2 above the floor before the
    // jitter.
    const double a = kPi + kPi * i / 20.0;
    dome.push_back({cx + std::cos(a) * rx * rng.Uniform(0.97f, 1.03f), floor - 2 - std::sin(-a) * ry * rng.Uniform(0.97f, 1.03f)});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, floor);
  SmoothOpen(cr, dome, true);
  cairo_line_to(cr, cx + rx, floor);
  cairo_close_path(cr);
  {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, floor - ry * 0.75, 0, cx - rx * 0.3,
                                                     floor - ry * 0.75, std::max(rx, ry) * 1.7);
    const Rgb l = Lighter(c, 0.35), d = Darker(c, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    // cairo_set_source holds its own reference to the pattern, so only this function's reference
    // is dropped here and the fill can still use it.
    cairo_pattern_destroy(g);
  }
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Meandering grooves: random walks that turn often.
  for (int g = 0; g < int(rx * ry / 120); ++g) {
    // Grooves start anywhere in the dome's bounding box, and the clip removes what falls outside.
    // Their number follows rx * ry / 120, so the 80 by 70 coral gets 46 and the 36 by 30 one gets
    // 9.
    double x = rng.Uniform(cx - rx, cx + rx), y = rng.Uniform(floor - ry, floor);
    double a = rng.Uniform(0, 6.28f);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 10; ++k) {
      // A turn of up to 1.3 radians per step makes the line wind. The vertical step is 3.5 against
      // 5 across, which flattens the pattern.
      a += rng.Uniform(-1.3f, 1.3f);
      x += std::cos(a) * 5;
      y += std::sin(a) * 3.5;
      cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    pal::Set(cr, Darker(c, 0.45), 0.55);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_translate(cr, -1, -1.2);
    pal::Set(cr, pal::kLight, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // The clip used up the dome's path, so it is built again. The same stored points are reused,
  // because fresh random ones would not match the filled edge.
  cairo_move_to(cr, cx - rx, floor);
  SmoothOpen(cr, dome, true);
  cairo_line_to(cr, cx + rx, floor);
  Outline(cr, 2.2);
}

void PlateCoral(cairo_t* cr, Rng& rng, double cx, double floor, double w, double h, Rgb c) {
  // A short stalk and three tiers of plates.
  Stipe(cr, {{cx, floor - w * 0.04}, {cx + 2, floor - h * 0.5}, {cx - 2, floor - h * 0.8}}, w * 0.08, Darker(c, 0.25));
  for (int t = 0; t < 3; ++t) {
    // Tiers sit at 0.32, 0.58 and 0.84 of the height and are painted from the bottom up, so a
    // higher plate overlaps the one below. pw is a half width and shrinks from 0.5 to 0.4 to 0.3
    // of w.
    const double y = floor - h * (0.32 + 0.26 * t);
    const double pw = w * (0.5 - 0.1 * t) * rng.Uniform(0.9f, 1.05f);
    const double px = cx + rng.Uniform(-w * 0.08f, w * 0.08f);
    Poly plate;
    for (int i = 0; i < 16; ++i) {
      const double a = 2 * kPi * i / 16;
      plate.push_back({px + std::cos(a) * pw * rng.Uniform(0.95f, 1.05f), y + std::sin(a) * h * 0.09 * rng.Uniform(0.9f, 1.1f)});
    }
    cairo_new_path(cr);
    SmoothClosed(cr, plate);
    SetLinear(cr, 0, y - h * 0.09, 0, y + h * 0.09, Lighter(c, 0.4), Darker(c, 0.3));
    cairo_fill_preserve(cr);
    Outline(cr);
    // Under-rim shadow and the radiating ridges on top.
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
      // Covers kPi to 2 kPi, which is the far half of the plate with y pointing down. Dividing by
      // 11 for 12 ridges puts one on each end.
      const double a = kPi + kPi * i / 11;
      cairo_move_to(cr, px, y);
      cairo_line_to(cr, px + std::cos(a) * pw * 0.9, y + std::sin(a) * h * 0.07);
    }
    pal::Set(cr, Darker(c, 0.3), 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
      const double a = rng.Uniform(0, 6.28f);
      Dot(cr, px + std::cos(a) * pw * 0.95, y + std::sin(a) * h * 0.085, 1.6, Lighter(c, 0.5), 0.9, false);
    }
  }
}

void SeaWhip(cairo_t* cr, Rng& rng, double x, double floor, double len, double lean, Rgb c) {
  Poly sp = Spine(rng, x, floor, len, -kPi / 2 + lean, 0.3, 12);
  // Tapers from 9 px at the foot to 4 px at the tip.
  Ribbon(cr, sp, [](double t) { return 9.0 - 5.0 * t; }, Lighter(c, 0.35), Darker(c, 0.15), 1.5);
  for (size_t i = 1; i < sp.size(); ++i)
    for (int k = 0; k < 2; ++k) {
      const double a = rng.Uniform(0, 6.28f);
      cairo_new_path(cr);
      cairo_arc(cr, sp[i].x + std::cos(a) * 2, sp[i].y + std::sin(a) * 2, 0.9, 0, 2 * kPi);
      pal::Set(cr, pal::kLight, 0.7);
      cairo_fill(cr);
    }
}

void SeaPen(cairo_t* cr, Rng& rng, double x, double floor, double len, double lean, Rgb c) {
  Poly sp = Spine(rng, x, floor, len, -kPi / 2 + lean, 0.3, 12);
  // Feathery leaves on both sides of the upper two thirds.
  for (size_t i = sp.size() / 3; i < sp.size(); ++i) {
    const double t = double(i) / (sp.size() - 1);
    // Takes the heading across both neighbours for a smooth turn from leaf to leaf. At the last
    // node the min makes it fall back to the segment before. sp[i - 1] is valid because the loop
    // starts a third of the way up, which needs a spine of at least three points.
    const double dir = std::atan2(sp[std::min(i + 1, sp.size() - 1)].y - sp[i - 1].y, sp[std::min(i + 1, sp.size() - 1)].x - sp[i - 1].x);
    for (int s = -1; s <= 1; s += 2) {
      // Leaves are longest, 0.16 of the length, near the middle of the stalk and shrink to almost
      // nothing at its tip.
      const double L = len * 0.16 * std::sin(t * kPi * 0.95 + 0.1);
      // The leaf sets out 1.1 radians from the stalk but ends on a line only 0.8 away, which
      // curves it towards the tip.
      Poly leaf{sp[i], {sp[i].x + std::cos(dir + s * 1.1) * L * 0.5, sp[i].y + std::sin(dir + s * 1.1) * L * 0.5},
                {sp[i].x + std::cos(dir + s * 0.8) * L, sp[i].y + std::sin(dir + s * 0.8) * L}};
      Ribbon(cr, leaf, [L](double u) { return L * 0.35 * (1 - u * 0.6); }, Lighter(c, 0.4), c, 1.2);
    }
  }
  // Follows the leaves so that the stalk hides their roots.
  Stipe(cr, sp, 5, Darker(c, 0.1));
  Dot(cr, sp.back().x, sp.back().y, 3, Lighter(c, 0.4));
}

void RedWeed(cairo_t* cr, Rng& rng, double x, double floor, double height, Rgb c) {
  // Finely branched red algae: a tube tree of thin flat fronds.
  GrowRule r;
  r.depth = 4;
  r.children = 2;
  r.spread = 0.75;
  r.lenDecay = 0.68;
  r.widthDecay = 0.78;
  r.upward = 0.2;
  r.curl = 0.35;
  std::vector<Branch> bs;
  Grow(rng, &bs, {x, floor}, -kPi / 2 + rng.Uniform(-0.3f, 0.3f), height * 0.42, 6.5, r.depth, r);
  TubeLook look{Darker(c, 0.15), Lighter(c, 0.3), 1.2, 0.3};
  // The tint range is the weed's own height and not the picture's, so short fronds also reach the
  // tip colour.
  Tubes(cr, bs, look, floor - height, floor);
}

// ---------------------------------------------------------------------------
// The thirty pictures.

void DrawPlant(cairo_t* cr, Rng& rng, int w, int h, int n) {
  // Most cases paint the plant first and the sand last, so the Footing buries stems that start a
  // few pixels above the floor. An n outside 1 to 30 draws nothing. SeaFan, Staghorn and SoftCoral
  // work out their own floor one pixel higher, at h - 2.
  const double floor = h - 1.0;
  const Rgb kelp = pal::kKelp, grass = pal::kSeaGrass;
  const Rgb brown = pal::Mix(pal::kKelp, pal::kGoldDeep, 0.45);
  const Rgb pink = pal::Mix(pal::kCoral, pal::kPurple, 0.35);
  switch (n) {
    case 1:  // kelp cluster
      Kelp(cr, rng, w * 0.5, floor, h * 0.92, 4, 0.22, brown, 30, true);
      Footing(cr, rng, w * 0.5, 40, floor, 10);
      break;
    case 2:  // purple sea fan
      SeaFan(cr, rng, w, h, pal::kPurple, 0.55);
      Footing(cr, rng, w * 0.5, 30, floor, 9);
      break;
    case 3:  // sea grass meadow strip
      Grass(cr, rng, 6, w - 6, floor - 3, h * 0.95, 60, grass, 7);
      Footing(cr, rng, w * 0.5, w * 0.5 - 4, floor, 7);
      break;
    case 4:  // staghorn coral
      Staghorn(cr, rng, w, h, pal::Mix(pal::kCoral, pal::kSandDark, 0.3), pal::Mix(pal::kCoral, pal::kGold, 0.5), 3, 17);
      Footing(cr, rng, w * 0.5, 70, floor, 12);
      break;
    case 5: {  // low patch: anemones, pebbles, tube worms
      // The order is reversed in this picture: the sand comes first because the small animals
      // stand on top of it.
      Footing(cr, rng, w * 0.5, w * 0.48, floor, 16);
      for (int i = 0; i < 4; ++i) {
        const double x = w * (0.15 + 0.23 * i) + rng.Uniform(-10, 10);
        Anemone(cr, rng, x, floor - 6, 16 + rng.Uniform(0, 6), pal::kCoralDeep, i % 2 ? pal::kCoral : pal::kGold, 9);
      }
      for (int i = 0; i < 6; ++i) {
        const double x = rng.Uniform(10, w - 10);
        TubeSponge(cr, rng, x, floor - 4, rng.Uniform(10, 18), 3, rng.Uniform(-3, 3), pal::kPearl);
      }
      break;
    }
    case 6:  // big anemone on a rock
      {
        Shape rock{Blob(rng, w * 0.5, h - 26, w * 0.33, 26, 18, 0.15, h - 2)};
        RockLook lk = RockColours(rng, 2);
        lk.moss = 0.3;
        ShadeRock(cr, rock, lk, rng);
        // The rock is centred 26 px above the bottom with a radius of 26, so its top is near h -
        // 52. A foot at h - 40 therefore overlaps the rock and does not float above it.
        Anemone(cr, rng, w * 0.5, h - 40, 70, pal::kCoralDeep, pink, 15);
      }
      break;
    case 7:  // brain coral and friends
      BrainCoral(cr, rng, w * 0.45, floor, 80, 70, pal::Mix(pal::kGold, pal::kSeaGrass, 0.35));
      BrainCoral(cr, rng, w * 0.82, floor, 36, 30, pal::Mix(pal::kCoral, pal::kGold, 0.3));
      Grass(cr, rng, 8, 50, floor, 50, 8, grass, 4);
      break;
    case 8:  // tube sponges
      TubeSponge(cr, rng, w * 0.32, floor, 100, 16, -10, pal::kPurple);
      TubeSponge(cr, rng, w * 0.5, floor, 118, 18, 6, pal::Mix(pal::kPurple, pal::kCoral, 0.4));
      TubeSponge(cr, rng, w * 0.66, floor, 80, 14, 14, pal::kCoral);
      TubeSponge(cr, rng, w * 0.82, floor, 54, 11, 6, pal::kGold);
      Footing(cr, rng, w * 0.55, 100, floor, 10);
      break;
    case 9:  // red weed carpet
      // Eleven tufts spread evenly between 16 px margins, 22.4 px apart at a width of 256, then
      // jittered by 6. Every third one leans to purple.
      for (int i = 0; i < 11; ++i)
        RedWeed(cr, rng, 16 + i * (w - 32) / 10.0 + rng.Uniform(-6, 6), floor - 4, h * rng.Uniform(0.7f, 0.95f),
                i % 3 ? pal::kCoralDeep : pal::Mix(pal::kCoralDeep, pal::kPurple, 0.5));
      Footing(cr, rng, w * 0.5, w * 0.5 - 4, floor, 8);
      break;
    case 10:  // table coral
      PlateCoral(cr, rng, w * 0.5, floor - 4, w * 0.9, h * 0.9, pal::Mix(pal::kSeaGrass, pal::kGold, 0.4));
      Footing(cr, rng, w * 0.5, 40, floor, 9);
      break;
    case 11: {  // leafy green bush (sea lettuce)
      for (int i = 0; i < 11; ++i) {
        // The blades fan from -0.8 to 0.8 radians with feet 4 px apart. They are painted from left
        // to right, so each overlaps the one before.
        const double a = -kPi / 2 + (i - 5) * 0.16 + rng.Uniform(-0.08f, 0.08f);
        Poly sp = Spine(rng, w * 0.5 + (i - 5) * 4, floor - 4, h * rng.Uniform(0.55f, 0.9f), a, 0.9, 12);
        KelpBlade(cr, rng, sp, rng.Uniform(34, 46), i % 3 ? grass : pal::Mix(grass, pal::kGold, 0.3), 1.6);
      }
      Footing(cr, rng, w * 0.5, 40, floor, 9);
      break;
    }
    case 12:  // orange sea fan
      SeaFan(cr, rng, w, h, pal::Mix(pal::kCoral, pal::kGold, 0.45), 0.6);
      Footing(cr, rng, w * 0.5, 30, floor, 9);
      break;
    case 13: {  // reef bouquet
      Kelp(cr, rng, w * 0.24, floor, h * 0.85, 2, 0.15, kelp, 22, false);
      TubeSponge(cr, rng, w * 0.62, floor, 120, 15, 8, pal::kPurple);
      TubeSponge(cr, rng, w * 0.76, floor, 80, 12, 12, pal::kCoral);
      Anemone(cr, rng, w * 0.44, floor - 6, 28, pal::kCoralDeep, pal::kGold, 11);
      Grass(cr, rng, w * 0.8, w - 8, floor, 60, 10, grass, 4);
      Footing(cr, rng, w * 0.5, 110, floor, 12);
      break;
    }
    case 14:  // single tall kelp
      Kelp(cr, rng, w * 0.5, floor, h * 0.9, 1, 0, brown, 30, true, 0.45);
      break;
    case 15: {  // sea whips
      const Rgb cs[] = {pal::kCoralDeep, pal::kGold, pal::kCoral, pal::kPurple, pal::kCoralDeep};
      for (int i = 0; i < 5; ++i)
        SeaWhip(cr, rng, w * 0.5 + (i - 2) * 8, floor - 3, h * rng.Uniform(0.62f, 0.9f), (i - 2) * 0.13, cs[i]);
      Footing(cr, rng, w * 0.5, 30, floor, 8);
      break;
    }
    case 16:  // two tall tube sponges
      TubeSponge(cr, rng, w * 0.4, floor, h * 0.9, 19, -6, pal::Mix(pal::kPurple, pal::kWaterMid, 0.2));
      TubeSponge(cr, rng, w * 0.66, floor, h * 0.55, 15, 8, pal::kPurple);
      Footing(cr, rng, w * 0.5, 52, floor, 9);
      break;
    case 17:  // tall sea grass tuft
      Grass(cr, rng, w * 0.3, w * 0.7, floor - 3, h * 0.95, 24, grass, 9);
      Footing(cr, rng, w * 0.5, 30, floor, 8);
      break;
    case 18: {  // pillar coral
      std::vector<Branch> bs;
      const double xs[] = {0.25, 0.45, 0.62, 0.8};
      const double hs[] = {0.62, 0.94, 0.78, 0.5};
      for (int i = 0; i < 4; ++i) {
        Branch b;
        // Nine nodes per pillar, swaying up to 2 px. The width stays constant along a pillar, 20
        // px for even ones and 17 for odd ones, so the top is a plain round cap. The pillars share
        // one Tubes call, which merges them where they touch.
        for (int k = 0; k <= 8; ++k)
          b.push_back({{w * xs[i] + std::sin(k * 0.8 + i) * 2, floor - 4 - (h * hs[i] - 20) * k / 8.0}, 20.0 - i % 2 * 3});
        bs.push_back(b);
      }
      const Rgb c = pal::Mix(pal::kSandLight, pal::kGold, 0.35);
      Tubes(cr, bs, {Darker(c, 0.15), c, pal::kOutline, 0.5}, 0, floor);
      // Fuzzy polyps all over.
      for (const Branch& b : bs)
        for (const Node& nd : b)
          for (int k = 0; k < 3; ++k) {
            const double a = rng.Uniform(0, 6.28f);
            Dot(cr, nd.p.x + std::cos(a) * nd.w * 0.5, nd.p.y + std::sin(a) * 3, 1.6, pal::kLight, 0.8, false);
          }
      Footing(cr, rng, w * 0.52, 58, floor, 10);
      break;
    }
    case 19: {  // bull kelp: a long stipe, a float and a spray of blades
      Poly sp = Spine(rng, w * 0.5, floor - 4, h * 0.62, -kPi / 2, 0.7, 14);
      Stipe(cr, sp, 5, Darker(brown, 0.2));
      const Pt top = sp.back();
      for (int i = 0; i < 7; ++i) {
        const double a = -kPi / 2 + (i - 3) * 0.22;
        // A stipe of 0.62 h plus a blade of at most 0.34 h comes to 0.96 h, which leaves room for
        // the 4 px start above the floor.
        Poly bl = Spine(rng, top.x, top.y, h * rng.Uniform(0.25f, 0.34f), a, 0.8, 10);
        KelpBlade(cr, rng, bl, 16, brown, 0.8);
      }
      // Painted after the blades to cover the point from which all seven spread.
      Bladder(cr, top.x, top.y, 11, pal::Mix(brown, pal::kGold, 0.4));
      Holdfast(cr, rng, w * 0.5, floor, 12, brown);
      break;
    }
    case 20:  // sea pens
      SeaPen(cr, rng, w * 0.35, floor - 3, h * 0.85, -0.08, pal::Mix(pal::kGold, pal::kCoral, 0.3));
      SeaPen(cr, rng, w * 0.66, floor - 3, h * 0.6, 0.1, pal::kCoral);
      Footing(cr, rng, w * 0.5, 40, floor, 9);
      break;
    case 21:  // pink soft coral tree
      SoftCoral(cr, rng, w, h, pink);
      Footing(cr, rng, w * 0.5, 40, floor, 10);
      break;
    case 22: {  // elkhorn coral: flat paddles
      GrowRule r;
      r.depth = 2;
      r.children = 2;
      r.spread = 0.9;
      r.lenDecay = 0.85;
      // Above 1 on purpose here: the width grows from 22 to 25.3 to 29.1, and tipWiden takes the
      // last level to 37.8, which makes the flat paddles.
      r.widthDecay = 1.15;
      r.upward = 0.15;
      r.curl = 0.12;
      r.tipWiden = 1.3;
      std::vector<Branch> bs;
      Grow(rng, &bs, {w * 0.5, floor - 11}, -kPi / 2, h * 0.3, 22, r.depth, r);
      const Rgb c = pal::Mix(pal::kGoldDeep, pal::kSandDark, 0.35);
      Tubes(cr, bs, {Darker(c, 0.1), pal::Mix(c, pal::kSandLight, 0.5), pal::kOutline, 0.5}, 0, floor);
      for (const Branch& b : bs)
        for (const Node& nd : b)
          for (int k = 0; k < 4; ++k) {
            const double a = rng.Uniform(0, 6.28f), d = rng.Uniform(0, nd.w * 0.4f);
            Dot(cr, nd.p.x + std::cos(a) * d, nd.p.y + std::sin(a) * d, 1.1, pal::kSandLight, 0.7, false);
          }
      Footing(cr, rng, w * 0.5, 50, floor, 10);
      break;
    }
    case 23:  // kelp forest trio (tall)
      Kelp(cr, rng, w * 0.3, floor, h * 0.8, 2, 0.08, kelp, 24, true, 0.35);
      Kelp(cr, rng, w * 0.66, floor, h * 0.95, 2, 0.08, brown, 28, true, 0.35);
      Grass(cr, rng, 10, w - 10, floor, 40, 14, grass, 4);
      Footing(cr, rng, w * 0.5, w * 0.46, floor, 11);
      break;
    case 24: {  // mushroom leather coral
      for (int i = 0; i < 3; ++i) {
        // The comparison counts as 0 or 1, so the middle cap stands at 0.75 of the height and the
        // outer two at 0.5.
        const double cx = w * (0.28 + 0.26 * i), top = floor - h * (0.5 + 0.25 * (i == 1));
        const double cw = w * (i == 1 ? 0.28 : 0.2);
        const Rgb c = i == 1 ? pal::Mix(pal::kSeaGrass, pal::kSandLight, 0.4) : pal::Mix(pal::kGold, pal::kSandLight, 0.4);
        Stipe(cr, {{cx, floor}, {cx + 3, (floor + top) / 2}, {cx, top}}, cw * 0.35, Darker(c, 0.1));
        Poly cap;
        for (int k = 0; k < 18; ++k) {
          const double a = 2 * kPi * k / 18;
          // The sine of five times the angle gives the rim five soft lobes, 8% in and out.
          cap.push_back({cx + std::cos(a) * cw * (1 + 0.08 * std::sin(a * 5)), top + std::sin(a) * cw * 0.35});
        }
        cairo_new_path(cr);
        SmoothClosed(cr, cap);
        SetLinear(cr, 0, top - cw * 0.35, 0, top + cw * 0.35, Lighter(c, 0.3), Darker(c, 0.25));
        cairo_fill_preserve(cr);
        Outline(cr);
        for (int k = 0; k < 30; ++k) {
          const double a = rng.Uniform(kPi, 2 * kPi), d = rng.Uniform(0.2f, 0.9f);
          Dot(cr, cx + std::cos(a) * cw * d, top + std::sin(a) * cw * 0.3 * d, 1.5, pal::kLight, 0.8, false);
        }
      }
      Footing(cr, rng, w * 0.5, w * 0.44, floor, 10);
      break;
    }
    case 25: {  // coral head mound (sunk)
      BrainCoral(cr, rng, w * 0.3, h - 24, 54, 56, pal::Mix(pal::kGold, pal::kSeaGrass, 0.3));
      {
        cairo_save(cr);
        // Staghorn centres itself in the width it is given, so shifting the origin and passing a
        // narrower width moves it right. At 300 px the centre lands at 60 + 115 = 175. The restore
        // puts the origin back for the calls below.
        cairo_translate(cr, w * 0.2, 0);
        Staghorn(cr, rng, w * 0.8 - 10, h, pal::kPurple, pal::Mix(pal::kPurple, pal::kLight, 0.4), 2, 13, 24);
        cairo_restore(cr);
      }
      TubeSponge(cr, rng, w * 0.1, h - 22, 58, 10, -4, pal::kCoral);
      // For the sunk pictures the rocks usually come after the plants and cover their feet, which
      // stand inside the strip. The anemone follows because it sits in front of the rock.
      RockFoot(cr, rng, w, h, h - 48);
      Anemone(cr, rng, w * 0.82, h - 36, 22, pal::kCoralDeep, pal::kCoral, 10);
      break;
    }
    case 26: {  // tall kelp pair on rocks (sunk)
      Kelp(cr, rng, w * 0.35, h - 34, h * 0.8, 2, 0.08, kelp, 22, true, 0.35);
      Kelp(cr, rng, w * 0.65, h - 30, h * 0.7, 1, 0, brown, 26, true, 0.4);
      RockFoot(cr, rng, w, h, h - 46);
      break;
    }
    case 27: {  // anemone garden (sunk)
      // Rocks first here, since the anemones grow on them. The animals then go from the largest
      // and highest foot to the smallest and lowest, so the nearer ones overlap those behind.
      RockFoot(cr, rng, w, h, h - 46);
      Anemone(cr, rng, w * 0.3, h - 38, 42, pal::kPurple, pal::Mix(pal::kPurple, pal::kLight, 0.35), 13);
      Anemone(cr, rng, w * 0.7, h - 34, 34, pal::kCoralDeep, pal::kGold, 12);
      Anemone(cr, rng, w * 0.5, h - 30, 24, pal::kCoralDeep, pal::kCoral, 10);
      break;
    }
    case 28: {  // pair of sea fans (sunk)
      cairo_save(cr);
      cairo_translate(cr, -w * 0.18, 0);
      // With a base of 36 the foot is at h - 38, inside the 44 px strip that RockFoot paints over
      // it. Each fan is drawn centred and moved into place by the translate around it.
      SeaFan(cr, rng, w, h, pal::Mix(pal::kPurple, pal::kWaterTop, 0.3), 0.45, 0.5, 0.8, 36);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, w * 0.2, 0);
      SeaFan(cr, rng, w, h, pal::kPurple, 0.45, 0.5, 0.95, 36);
      cairo_restore(cr);
      RockFoot(cr, rng, w, h, h - 44);
      break;
    }
    case 29: {  // tube sponges in a rock (sunk)
      TubeSponge(cr, rng, w * 0.36, h - 36, h * 0.62, 16, -8, pal::kCoral);
      TubeSponge(cr, rng, w * 0.58, h - 34, h * 0.78, 18, 5, pal::Mix(pal::kCoral, pal::kGold, 0.5));
      TubeSponge(cr, rng, w * 0.76, h - 32, h * 0.45, 13, 10, pal::kGold);
      RockFoot(cr, rng, w, h, h - 46);
      break;
    }
    case 30: {  // sea grass meadow with coral (sunk)
      Grass(cr, rng, 10, w - 10, h - 30, h * 0.75, 50, grass, 7);
      BrainCoral(cr, rng, w * 0.5, h - 28, 44, 36, pal::Mix(pal::kCoral, pal::kGold, 0.35));
      RockFoot(cr, rng, w, h, h - 40);
      break;
    }
  }
}

}  // namespace

FORGE_FAMILY(plants) {
  // Sizes: Flora/1-22 are fixed by the decoration table; 23-30 are ours.
  static const int kSizes[30][2] = {
      {256, 256}, {256, 256}, {256, 64},  {256, 256}, {256, 64},  {256, 256}, {256, 128}, {256, 128},
      {256, 64},  {256, 128}, {256, 256}, {256, 256}, {256, 256}, {128, 256}, {128, 256}, {128, 256},
      {128, 256}, {128, 256}, {128, 256}, {128, 256}, {256, 256}, {256, 256}, {240, 300}, {240, 180},
      {300, 230}, {200, 320}, {280, 200}, {260, 280}, {220, 260}, {320, 200}};
  for (int n = 1; n <= 30; ++n) {
    const std::string path = "Flora/" + std::to_string(n) + ".dds";
    // n and path are captured by value, so the drawing does not depend on loop variables that are
    // gone after each turn.
    Picture(path, Pack::Statics, kSizes[n - 1][0], kSizes[n - 1][1], [n, path](cairo_t* cr, int w, int h) {
      // The generator is built from the path alone, so each picture has its own sequence and
      // editing one does not disturb the others. Within a picture all parts share that sequence:
      // adding or moving one random draw changes everything drawn after it.
      Rng rng(path);
      // DrawPlant must paint on the context handed to the callback, not on the outer cr, or it
      // would bypass FitDraw. Grain works on cr afterwards, on top of the finished plant.
      FitDraw(cr, w, h, [&](cairo_t* rc) { DrawPlant(rc, rng, w, h, n); }, 2, 0, 1.15);
      Grain(cr, rng, 0.06, 3.0);
    });
  }
}

}  // namespace forge
