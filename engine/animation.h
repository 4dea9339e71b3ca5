// A sprite that steps through frames of one texture at a rate.
//
// Frame 0 is the rectangle (x, y, w, h) given at construction; each next frame
// lies one frame width to the right, and a frame that would pass the texture's
// right edge starts the next row down at x 0. Modes combine HGEANIM_REV
// (backwards), HGEANIM_PINGPONG (turn round at the ends) and HGEANIM_LOOP; the
// default is forward and looping. An animation is made stopped on frame 0.
//
// Timeline: Play shows the first frame (the last when reversed) and every
// 1 / fps seconds of Update moves one frame on. A play-once animation stops
// when it would step past its end and stays on its end frame, so 7 frames at
// 10 fps show frame 6 from 0.6 s and stop at 0.7 s. A ping-pong without loop
// runs to the far end and back, then stops.
#pragma once

#include "engine/sprite.h"

enum {
  HGEANIM_FWD = 0,
  HGEANIM_REV = 1,
  HGEANIM_PINGPONG = 2,
  HGEANIM_NOPINGPONG = 0,
  HGEANIM_LOOP = 4,
  HGEANIM_NOLOOP = 0,
};

class hgeAnimation : public hgeSprite {
public:
  hgeAnimation(HTEXTURE tex, int nframes, float fps, float x, float y, float w, float h);

  // Starts from the first frame (the last when reversed).
  void Play();
  void Stop() { playing_ = false; }
  // Goes on from the current frame in the current direction.
  void Resume() { playing_ = true; }
  void Update(float dt);
  bool IsPlaying() const { return playing_; }

  // Sets how the next frames run; the current frame is kept.
  void SetMode(int mode);
  int GetMode() const { return mode_; }
  // Frames per second; 0 or less (or not a number) stands still.
  void SetSpeed(float fps) { fps_ = fps; }
  float GetSpeed() const { return fps_; }
  // Shows frame n, wrapped into 0 .. frames - 1 (so -1 is the last frame).
  void SetFrame(int n);
  int GetFrame() const { return frame_; }
  // Changes the frame count (at least 1); the current frame wraps into range.
  void SetFrames(int n);
  int GetFrames() const { return frames_; }

  // The texture's width decides where rows wrap, so the layout is redone.
  void SetTexture(HTEXTURE tex) override;
  // Moves frame 0 to (x, y) with frame size w x h and redoes the layout.
  void SetTextureRect(float x, float y, float w, float h) override;

private:
  // Texture rectangle of the current frame.
  void ShowFrame();
  // One frame on; false when a play-once run has reached its end and stopped.
  bool Step();

  float startX_, startY_, frameW_, frameH_;
  int frames_;
  float fps_;
  int mode_;
  int frame_;
  int delta_;    // +1 forward, -1 backward
  bool playing_;
  bool turned_;  // a ping-pong run without loop has turned round once
  float time_;   // seconds since the last step
};
