// Frame costs of the renderer, offscreen at 1280 x 720 on whatever GL the machine has (Mesa llvmpipe in
// CI): a whole EngineGallery frame, and a frame of 1,000 sprites. Each iteration waits for the GPU.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "gallery/engine_gallery.h"
#include "platform/app/sdl_window.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace brimble {
namespace {

struct Offscreen {
  Engine engine;
  std::unique_ptr<SdlWindow> window;
  explicit Offscreen(int samples) {
    WindowConfig config;
    config.offscreen = true;
    config.samples = samples;
    std::string error;
    window = SdlWindow::Open(engine, config, error);
    if (!window) std::fprintf(stderr, "no offscreen GL: %s\n", error.c_str());
  }
  void Frame() {
    engine.Frame(1.f / 60.f);
    glFinish();
  }
};

void GalleryFrame(benchmark::State& state) {
  Offscreen o(static_cast<int>(state.range(0)));
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  RegisterEngineGallery(o.engine);
  o.engine.LoadScene(kEngineGalleryScene);
  for (int i = 0; i < 30; ++i) o.Frame();  // glyphs, textures and meshes are uploaded by now
  for (auto _ : state) o.Frame();
  state.counters["draw calls"] = RenderSystem::Current()->stats().drawCalls;
}
// The argument is the anti-aliasing sample count: 4 as the game runs, 0 without.
BENCHMARK(GalleryFrame)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ThousandSprites(benchmark::State& state) {
  Offscreen o(static_cast<int>(state.range(0)));
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  GameObject& eye = GameObject::Create("Camera");
  eye.transform().SetPosition({0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 5;
  auto texture = Texture::Generate(64, 64, [](int x, int y) { return Color(x / 64.f, y / 64.f, 0.8f, 1); });
  auto sprite = Sprite::Create(texture, "Tile");
  for (int i = 0; i < 1000; ++i) {
    GameObject& go = GameObject::Create("Sprite" + std::to_string(i));
    go.transform().SetPosition({-8.f + (i % 40) * 0.4f, -4.5f + (i / 40) * 0.36f, 0});
    go.transform().SetLocalScale({0.5f, 0.5f, 1});
    go.AddComponent<SpriteRenderer>(sprite).sortingOrder = i % 3;
  }
  for (int i = 0; i < 10; ++i) o.Frame();
  for (auto _ : state) o.Frame();
  state.counters["draw calls"] = RenderSystem::Current()->stats().drawCalls;
}
BENCHMARK(ThousandSprites)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brimble
