// The pets' pictures for the screens that show them flat (the shop, the title): each pet in its idle pose,
// facing the viewer, on a clear background, written to assets/icons/pets/PetA.png .. PetJ.png.
//
//   build/default/tools/pet_icons [FOLDER]     (default: the source tree's assets/icons/pets; needs offscreen GL)
//
// Run by hand when the pets' looks change; the pictures are committed.

#include <cstdio>
#include <filesystem>
#include <string>

#include "offscreen_window.h"
#include "content/pets/pet_look.h"
#include "content/pets/pet_model.h"
#include "pet/pet_prefab.h"
#include "platform/anim/animator.h"
#include "platform/app/sdl_window.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

using namespace brimble;

namespace {

constexpr int kSize = 256;

// The frame buffer has no alpha, so the pet is drawn twice, over black and over white: where the two differ
// the background shows through, by that much. This gives soft edges without a dark or light rim.
Texture Matte(const Texture& overBlack, const Texture& overWhite) {
  Texture picture(overBlack.width(), overBlack.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Color b = overBlack.GetPixel(x, y), w = overWhite.GetPixel(x, y);
      const float alpha = Mathf::Clamp01(1.f - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3.f);
      if (alpha < 1.f / 255.f) {
        picture.SetPixel(x, y, Color::Clear());
        continue;
      }
      picture.SetPixel(x, y, {std::min(1.f, b.r / alpha), std::min(1.f, b.g / alpha), std::min(1.f, b.b / alpha), alpha});
    }
  return picture;
}

void BuildStudio() {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.transform().SetPosition({0, 0.95f, -3.2f});
  eye.transform().LookAt(Vector3(0, 0.58f, 0));
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 30;
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color::Black();
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::Euler(40, 25, 0));
  sun.AddComponent<Light>().intensity = 0.8f;
  RenderSettings::SetAmbientLight(Color::Hex(0x77708c));
}

bool Portrait(Engine& engine, const std::filesystem::path& folder, int tag) {
  GameObject* pet = nullptr;
  {
    DeferAwake wait;
    PetOptions options;
    options.walker = false;
    pet = &BuildPet(tag, nullptr, options);
    pet->transform().SetRotation(Rot::Euler(0, 165, 0));
    pet->transform().SetLocalScale(Vector3(1.f / PetArt::LookOf(tag).size));
  }
  engine.RunFrames(2);
  pet->GetComponent<Animator>()->Play("idle", 0.1f);
  Camera& camera = *Camera::main();
  Texture overBlack(1, 1), overWhite(1, 1);
  camera.backgroundColor = Color::Black();
  engine.RunFrames(1);
  if (!RenderSystem::Current()->ReadLastFrame(overBlack)) return false;
  camera.backgroundColor = Color::White();
  engine.Frame(0.f);  // the same pose again
  if (!RenderSystem::Current()->ReadLastFrame(overWhite)) return false;
  DestroyImmediate(pet);
  return Matte(overBlack, overWhite).SavePNG(folder / (std::string(PetArt::LookOf(tag).name) + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(BRIMBLE_SOURCE_DIR) / "assets/icons/pets";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Engine engine;
  auto window = OpenToolWindow(engine, kSize, kSize);
  if (!window) return 1;
  BuildStudio();
  for (int tag = 0; tag < PetArt::kPetCount; ++tag)
    if (!Portrait(engine, folder, tag)) return 1;
  std::printf("pet pictures in %s\n", folder.c_str());
  return 0;
}
