#include "engine/animation.h"

#include <algorithm>
#include <cmath>

namespace {
// Guards the floor of float divisions against values a hair below a whole number.
constexpr float kLayoutEps = 1e-4f;
}  // namespace

hgeAnimation::hgeAnimation(HTEXTURE tex, int nframes, float fps, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h),
      startX_(x),
      startY_(y),
      frameW_(w),
      frameH_(h),
      frames_(std::max(1, nframes)),
      fps_(fps),
      mode_(HGEANIM_FWD | HGEANIM_LOOP),
      frame_(0),
      delta_(1),
      playing_(false),
      turned_(false),
      time_(0.0f) {
  ShowFrame();
}

void hgeAnimation::ShowFrame() {
  float x = startX_ + frame_ * frameW_;
  float y = startY_;
  if (frame_ > 0 && texWidth_ > 0.0f && frameW_ > 0.0f) {
    // Frames in the first row, from the start point; then whole rows from x 0.
    int first = static_cast<int>(std::floor((texWidth_ - startX_) / frameW_ + kLayoutEps));
    first = std::max(first, 1);
    if (frame_ >= first) {
      int perRow = std::max(1, static_cast<int>(std::floor(texWidth_ / frameW_ + kLayoutEps)));
      int m = frame_ - first;
      x = (m % perRow) * frameW_;
      y = startY_ + (1 + m / perRow) * frameH_;
    }
  }
  hgeSprite::SetTextureRect(x, y, frameW_, frameH_);
}

void hgeAnimation::Play() {
  playing_ = true;
  turned_ = false;
  time_ = 0.0f;
  if (mode_ & HGEANIM_REV) {
    delta_ = -1;
    frame_ = frames_ - 1;
  } else {
    delta_ = 1;
    frame_ = 0;
  }
  ShowFrame();
}

bool hgeAnimation::Step() {
  int next = frame_ + delta_;
  if (frames_ > 1 && next >= 0 && next < frames_) {
    frame_ = next;
    return true;
  }
  // At an end of the run.
  if ((mode_ & HGEANIM_PINGPONG) && frames_ > 1) {
    if (!(mode_ & HGEANIM_LOOP) && turned_) {
      playing_ = false;
      return false;
    }
    turned_ = true;
    delta_ = -delta_;
    frame_ += delta_;
    return true;
  }
  if (mode_ & HGEANIM_LOOP) {
    frame_ = delta_ > 0 ? 0 : frames_ - 1;
    return true;
  }
  playing_ = false;
  return false;
}

void hgeAnimation::Update(float dt) {
  if (!playing_ || !(dt > 0.0f) || !(fps_ > 0.0f) || !std::isfinite(fps_)) return;
  double period = 1.0 / fps_;
  double t = static_cast<double>(time_) + dt;
  if (!std::isfinite(t)) {
    time_ = 0.0f;
    return;
  }
  // A little slack, so ten updates of 0.01 s make exactly one step at 10 fps.
  double steps = std::floor((t + period * 1e-3) / period);
  if (steps < 1.0) {
    time_ = static_cast<float>(t);
    return;
  }
  time_ = static_cast<float>(std::max(0.0, t - steps * period));
  if (mode_ & HGEANIM_LOOP) {
    // A whole cycle returns to the same frame and direction.
    double cycle = (mode_ & HGEANIM_PINGPONG) && frames_ > 1 ? 2.0 * (frames_ - 1) : frames_;
    steps = std::fmod(steps, cycle);
  } else {
    // Any run ends within two passes over the frames.
    steps = std::min(steps, 2.0 * frames_ + 2.0);
  }
  for (int i = 0; i < static_cast<int>(steps); ++i) {
    if (!Step()) break;
  }
  ShowFrame();
}

void hgeAnimation::SetMode(int mode) {
  mode_ = mode;
  delta_ = (mode & HGEANIM_REV) ? -1 : 1;
  turned_ = false;
}

void hgeAnimation::SetFrame(int n) {
  n %= frames_;
  if (n < 0) n += frames_;
  frame_ = n;
  ShowFrame();
}

void hgeAnimation::SetFrames(int n) {
  frames_ = std::max(1, n);
  SetFrame(frame_);
}

void hgeAnimation::SetTexture(HTEXTURE tex) {
  hgeSprite::SetTexture(tex);
  ShowFrame();
}

void hgeAnimation::SetTextureRect(float x, float y, float w, float h) {
  startX_ = x;
  startY_ = y;
  frameW_ = w;
  frameH_ = h;
  ShowFrame();
}
