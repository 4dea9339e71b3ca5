// A busy frame on the software renderer: 2,000 textured, coloured, rotated
// sprites and 5,000 additive particles over mixed textures. Drawn through the
// engine, and through the fewest raw SDL_RenderGeometry calls that draw the
// same vertices (one per run of one texture and blend mode); and through the
// engine with rasterizing skipped, which is the engine's own cost.
//
//   bench_draw [--benchmark_min_time=2]
//
// Prints each benchmark, then the engine's overhead over raw SDL (the aim:
// at most 25%) and its own cost per frame (the aim: at most 0.5 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/hge.h"
#include "engine/random.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kParticles = 5000;
// The 2,000 sprites fall into 20 runs and the 5,000 particles into 10. Neighbouring runs never
// share a texture, so the raw side needs 30 draw calls. Changing a run length or a texture count
// changes the batching being measured.
constexpr int kSpriteRun = 100;    // sprites of one texture in a row
constexpr int kParticleRun = 500;  // particles of one texture in a row
constexpr int kSpriteTextures = 4;
constexpr int kParticleTextures = 2;

struct Picture {
  int w, h;
  std::vector<uint32_t> argb;
};

Picture SpritePicture(int n) {
  Picture p{64, 64, {}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // An opaque disc of radius 30 about (32, 32). The test is strict, so (62, 32), at exactly
      // 900, is already transparent.
      uint32_t a = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 0xFF : 0x00;
      // The channels are packed without masking, so each must stay below 256: x * 4 and y * 4
      // reach 252, and n * 60 reaches 180 for the fourth texture.
      p.argb.push_back((a << 24) | static_cast<uint32_t>(((x * 4) << 16) | ((y * 4) << 8) | (n * 60)));
    }
  return p;
}

Picture ParticlePicture(int n) {
  Picture p{16, 16, {}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float d = std::sqrt(static_cast<float>((x - 8) * (x - 8) + (y - 8) * (y - 8))) / 8.0f;
      // Alpha falls from 255 at the centre to 0 at distance 8; at (12, 8), d is 0.5 and alpha 127.
      // Beyond that 1 - d is negative, which must not be converted to unsigned, hence the cut at
      // 1.
      uint32_t a = d >= 1 ? 0 : static_cast<uint32_t>((1 - d) * 255);
      p.argb.push_back((a << 24) | (n ? 0x80C0FFu : 0xFFC080u));
    }
  return p;
}

// The scene as the game would hand it over: quads with texture slots (the
// index into the texture list: sprites first, then particles).
struct Scene {
  std::vector<hgeQuad> quads;
  // Runs parallel to quads: slot[i] belongs to quads[i]. The quads carry no texture until a
  // benchmark maps the slots to its own handles.
  std::vector<int> slot;
};

// Writes a square of side 2 * half turned about (cx, cy), its corners going round from the top
// left at angle 0. With half 20 at (100, 100), corner 0 is (80, 80) at angle 0 and (120, 80) after
// a quarter turn.
void Corners(hgeQuad* q, float cx, float cy, float half, float angle, DWORD color) {
  float c = std::cos(angle) * half, s = std::sin(angle) * half;
  const float dx[4] = {-1, 1, 1, -1}, dy[4] = {-1, -1, 1, 1};
  const float tx[4] = {0, 1, 1, 0}, ty[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    q->v[i].x = cx + dx[i] * c - dy[i] * s;
    q->v[i].y = cy + dx[i] * s + dy[i] * c;
    q->v[i].z = 0.5f;
    q->v[i].col = color;
    q->v[i].tx = tx[i];
    q->v[i].ty = ty[i];
  }
}

Scene MakeScene() {
  Scene scene;
  // The fixed seed gives each caller the same scene, without which the timings could not be
  // compared.
  RandomGenerator rng(7);
  for (int i = 0; i < kSprites; ++i) {
    hgeQuad q;
    DWORD color = ARGB(255, rng.Int(128, 255), rng.Int(128, 255), rng.Int(128, 255));
    Corners(&q, rng.Float(0, 800), rng.Float(0, 600), rng.Float(16, 24), rng.Float(0, 6.283f), color);
    q.tex = 0;
    q.blend = BLEND_DEFAULT;
    scene.quads.push_back(q);
    // Sprite 399 gets slot 3 and sprite 400 starts again at slot 0.
    scene.slot.push_back((i / kSpriteRun) % kSpriteTextures);
  }
  for (int i = 0; i < kParticles; ++i) {
    hgeQuad q;
    DWORD color = ARGB(rng.Int(64, 200), 255, rng.Int(100, 255), rng.Int(50, 200));
    Corners(&q, rng.Float(0, 800), rng.Float(0, 600), rng.Float(4, 10), rng.Float(0, 6.283f), color);
    q.tex = 0;
    q.blend = BLEND_COLORMUL | BLEND_ALPHAADD;
    scene.quads.push_back(q);
    // Particle slots follow the sprite slots: particle 0 gets 4, particle 500 gets 5 and particle
    // 1000 gets 4 again.
    scene.slot.push_back(kSpriteTextures + (i / kParticleRun) % kParticleTextures);
  }
  return scene;
}

// The order must match the slots that MakeScene hands out, since both benchmarks index their
// texture lists by slot.
std::vector<Picture> Pictures() {
  std::vector<Picture> p;
  for (int i = 0; i < kSpriteTextures; ++i) p.push_back(SpritePicture(i));
  for (int i = 0; i < kParticleTextures; ++i) p.push_back(ParticlePicture(i));
  return p;
}

// ---- Through the engine ---------------------------------------------------

bool NoFrame() { return false; }

// Everything but the scene loop is set up outside the timed part. System_Start is not called; the
// loop begins and ends the scenes itself.
void EngineFrames(benchmark::State& state, bool rasterize) {
  headless::Config config;
  config.rasterize_all = rasterize;
  headless::Install(config);
  HGE* hge = hgeCreate(HGE_VERSION);
  hge->System_SetState(HGE_WINDOWED, true);
  hge->System_SetState(HGE_FRAMEFUNC, NoFrame);
  if (!hge->System_Initiate()) {
    state.SkipWithError(hge->System_GetErrorMessage());
    hge->Release();
    return;
  }
  std::vector<HTEXTURE> textures;
  for (const Picture& p : Pictures()) {
    HTEXTURE t = hge->Texture_Create(p.w, p.h);
    DWORD* px = hge->Texture_Lock(t, false, 0, 0, 0, 0);
    // Copied as one block, which relies on the locked rows lying p.w pixels apart with no padding.
    std::copy(p.argb.begin(), p.argb.end(), px);
    hge->Texture_Unlock(t);
    textures.push_back(t);
  }
  Scene scene = MakeScene();
  // Resolved before timing, so that the slot lookup is not counted as engine cost.
  for (size_t i = 0; i < scene.quads.size(); ++i) scene.quads[i].tex = textures[static_cast<size_t>(scene.slot[i])];
  for (auto _ : state) {
    hge->Gfx_BeginScene(0);
    for (const hgeQuad& q : scene.quads) hge->Gfx_RenderQuad(&q);
    hge->Gfx_EndScene();
  }
  // An item is one quad, 7,000 per iteration, so the reported rate is quads per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.quads.size()));
  hge->System_Shutdown();
  hge->Release();
  headless::Uninstall();
}

void BM_EngineFrame(benchmark::State& state) { EngineFrames(state, true); }
void BM_EngineFrameNoRaster(benchmark::State& state) { EngineFrames(state, false); }

// ---- Raw SDL, the same vertices ------------------------------------------

void BM_RawSdlFrame(benchmark::State& state) {
  // The renderer draws into this surface, so the surface has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<SDL_Texture*> textures;
  int slot = 0;
  for (const Picture& p : Pictures()) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    SDL_UpdateTexture(t, nullptr, p.argb.data(), p.w * 4);
    // SDL keeps the blend mode on the texture, not on the call. Slots 0 to 3 blend and slots 4 and
    // 5 add, as the quads of those slots ask of the engine.
    SDL_SetTextureBlendMode(t, slot++ < kSpriteTextures ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures.push_back(t);
  }
  // One run per stretch of one texture, vertices converted ahead of time.
  struct Run {
    // Not owned; the textures list destroys it after the loop.
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<Run> runs;
  Scene scene = MakeScene();
  for (size_t i = 0; i < scene.quads.size(); ++i) {
    SDL_Texture* t = textures[static_cast<size_t>(scene.slot[i])];
    // Comparing textures is enough to split runs, because each texture is used with one blend mode
    // only.
    if (runs.empty() || runs.back().texture != t) runs.push_back({t, {}, {}});
    Run& run = runs.back();
    int base = static_cast<int>(run.vertices.size());
    for (const hgeVertex& v : scene.quads[i].v) {
      SDL_Vertex s;
      s.position = {v.x, v.y};
      // Unpacks ARGB into SDL's r, g, b, a order; the casts keep the low byte. 0xFF804020 becomes
      // 0x80, 0x40, 0x20, 0xFF.
      s.color = {static_cast<Uint8>(v.col >> 16), static_cast<Uint8>(v.col >> 8), static_cast<Uint8>(v.col),
                 static_cast<Uint8>(v.col >> 24)};
      s.tex_coord = {v.tx, v.ty};
      run.vertices.push_back(s);
    }
    // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the start of
    // the run, so its second quad, with base 4, adds 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) run.indices.push_back(base + k);
  }
  for (auto _ : state) {
    // Clears to black each frame because the engine's scenes also start black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Run& r : runs)
      SDL_RenderGeometry(renderer, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                         static_cast<int>(r.indices.size()));
    // SDL may queue draw calls; flushing makes the rasterizing happen inside the iteration that is
    // charged for it.
    SDL_RenderFlush(renderer);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.quads.size()));
  state.counters["calls"] = static_cast<double>(runs.size());
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The function names here are the keys that main looks up, and the unit is what makes the
// summary's "ms" true, as the reporter stores times in each benchmark's own unit.
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrameNoRaster)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per frame for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Aggregates such as means are skipped, and so are failed runs. With repetitions, each later
    // run overwrites the one before.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) ms[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto get = [&](const char* name) {
    auto it = reporter.ms.find(name);
    // A benchmark that was filtered out or failed has no entry. The -1 fails the tests for > 0
    // below, so its summary line is left out.
    return it == reporter.ms.end() ? -1.0 : it->second;
  };
  double raw = get("BM_RawSdlFrame"), engine = get("BM_EngineFrame"), own = get("BM_EngineFrameNoRaster");
  // 5 ms against 4 ms prints +25.0%. The aims are only printed; missing one does not change the
  // exit code.
  if (raw > 0 && engine > 0)
    std::printf("engine over raw SDL: %.3f ms vs %.3f ms per frame = %+.1f%% (aim: at most +25%%)\n", engine, raw,
                (engine / raw - 1.0) * 100.0);
  if (own > 0) std::printf("engine's own cost, not rasterized: %.3f ms per frame (aim: at most 0.5 ms)\n", own);
  return 0;
}
