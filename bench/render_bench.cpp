// Frame costs of the renderer, offscreen at 1280 x 720 on whatever GL the machine has (Mesa llvmpipe in
// CI): a whole EngineGallery frame, a frame of 1,000 sprites, and an empty frame (the floor under both). Each iteration waits for the GPU.
// The argument `aa` is the anti-aliasing: 1 the edge-smoothing pass the game uses, 0 none, 2 4x MSAA.

#include <string>

#include "offscreen_bench.h"
#include "gallery/engine_gallery.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace brimble {
namespace {

using bench::Offscreen;

void GalleryFrame(benchmark::State& state) {
  Offscreen o(bench::AntiAliasingArg(state));
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  RegisterEngineGallery(o.engine);
  o.engine.LoadScene(kEngineGalleryScene);
  o.Frames(30);  // glyphs, textures and meshes are uploaded by now
  bench::MeasureFrames(state, o, "gallery");
}
BENCHMARK(GalleryFrame)->Apply(bench::EachAntiAliasing);

void ThousandSprites(benchmark::State& state) {
  Offscreen o(bench::AntiAliasingArg(state));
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
  o.Frames(10);
  bench::MeasureFrames(state, o, "sprites");
}
BENCHMARK(ThousandSprites)->Apply(bench::EachAntiAliasing);

// The floor under every frame: one camera clearing 1280 x 720, the anti-aliasing and the swap.
void EmptyFrame(benchmark::State& state) {
  Offscreen o(bench::AntiAliasingArg(state));
  if (!o.window) return state.SkipWithError("no offscreen GL context");
  GameObject::Create("Camera").AddComponent<Camera>();
  o.Frames(10);
  bench::MeasureFrames(state, o, "empty");
}
BENCHMARK(EmptyFrame)->Apply(bench::EachAntiAliasing);

}  // namespace
}  // namespace brimble
