// Close-ups of every pet in every pose (one sheet per pet, the shots in the order of Shots()), and its six voices as WAV files with what each measures: the art
// kit's review sheet, looked at by a person.
//
//   build/default/tools/pet_review [FOLDER]     (default /tmp/brimble-pets; needs offscreen GL)

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "offscreen_window.h"
#include "content/pets/pet_look.h"
#include "content/pets/pet_model.h"
#include "content/pets/pet_voices.h"
#include "gallery/pet_gallery.h"
#include "pet/pet_prefab.h"
#include "platform/anim/animator.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/app/sdl_window.h"
#include "platform/audio/signal_stats.h"
#include "platform/audio/wav.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

using namespace brimble;

namespace {

// Photographs each pet in a fixed list of poses and writes its voices as WAV files beside the
// pictures. The main function sets up one window and one lawn, then handles the pets in turn. For
// each shot a new pet is built, posed, drawn, copied from the last frame into its cell of the
// sheet and destroyed. The voices are measured and printed as they are written. The first failure
// ends the run with exit code 1.
struct Shot {
  const char* name;
  float yaw;  // of the pet; 180 faces the camera
  // Called once the pet has run its first frames; it gets the pet's own controller and animator.
  std::function<void(PlayerAniController&, Animator&)> pose;
};

void PlayAt(Animator& animator, const char* state, float t) { animator.Play(state, t); }

const std::vector<Shot>& Shots() {
  // Built on the first call and shared by later ones. The position in this list decides the cell
  // on the sheet, so an entry put in the middle shifts all shots after it.
  static const std::vector<Shot> shots = {
      {"front", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "idle", 0.1f); }},
      {"side", 110, [](PlayerAniController&, Animator& a) { PlayAt(a, "idle", 0.1f); }},
      {"back", 20, [](PlayerAniController&, Animator& a) { PlayAt(a, "idle", 0.1f); }},
      {"blink", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "idle", 0.905f); }},
      {"sleep", 180, [](PlayerAniController& c, Animator& a) { PlayAt(a, "idle", 0.1f); c.EnterSleep(); }},
      {"eat", 180, [](PlayerAniController& c, Animator& a) {
         PlayAt(a, "idle", 0.1f);
         // Without BlendShapes this shot shows the same idle pose as "front".
         if (c.BlendShapes) c.BlendShapes->SetBlendShapeWeight(6, 100);
       }},
      {"enter", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "enterGame", 0.62f); }},
      {"head", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "touchHead", 0.4f); }},
      {"belly", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "touchBelly", 0.45f); }},
      {"leftfoot", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "touchFeet1", 0.5f); }},
      {"rightfoot", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "touchFeet2", 0.5f); }},
      {"turn", 180, [](PlayerAniController&, Animator& a) { PlayAt(a, "turnLeft", 0.35f); }},
      {"walk", 110, [](PlayerAniController&, Animator& a) { PlayAt(a, "walk", 0.25f); }},
      {"run", 110, [](PlayerAniController&, Animator& a) { PlayAt(a, "run", 0.25f); }},
      {"jump", 150, [](PlayerAniController&, Animator& a) { PlayAt(a, "happyJump", 0.5f); }},
      {"stretch", 120, [](PlayerAniController&, Animator& a) { PlayAt(a, "stretch", 0.5f); }},
  };
  return shots;
}

constexpr int kShotWidth = 320, kShotHeight = 260, kColumns = 4;

// One sheet per pet: every shot in a grid, left to right, top to bottom.
bool Portraits(Engine& engine, const std::filesystem::path& folder, int tag) {
  // Rounds up so that a part-filled last row still gets its space: 16 shots give (16 + 3) / 4 = 4
  // rows, and a 17th would give 5.
  const int rows = (static_cast<int>(Shots().size()) + kColumns - 1) / kColumns;
  auto sheet = Texture::Create(kShotWidth * kColumns, kShotHeight * rows, Color::White());
  int index = 0;
  for (const Shot& shot : Shots()) {
    GameObject* pet = nullptr;
    {
      DeferAwake wait;
      PetOptions options;
      options.walker = false;
      pet = &BuildPet(tag, nullptr, options);
      pet->transform().SetRotation(Rot::Euler(0, shot.yaw, 0));
      // Scaling by the inverse of the look's size evens out the pets: a size of 1.25 gives a scale
      // of 0.8.
      pet->transform().SetLocalScale(Vector3(1.f / PetArt::LookOf(tag).size));
    }
    engine.RunFrames(2);
    auto* controller = pet->GetComponent<PlayerAniController>();
    auto* animator = pet->GetComponent<Animator>();
    shot.pose(*controller, *animator);
    // The pose is set after the last drawn frame, so one more must run before the picture is read,
    // or the sheet would show the pet unposed.
    engine.RunFrames(1);
    Texture frame(1, 1);
    if (!RenderSystem::Current()->ReadLastFrame(frame)) return false;
    // Shot 5 goes to column 1, row 1, which puts its top left corner at x 320, y 260.
    sheet->Blit((index % kColumns) * kShotWidth, (index / kColumns) * kShotHeight, frame.width(), frame.height(),
                frame.pixels());
    ++index;
    // The next shot builds its own pet in the same spot, so this one must be gone before then, or
    // both would be in the picture.
    DestroyImmediate(pet);
  }
  return sheet->SavePNG(folder / (std::string(PetArt::LookOf(tag).name) + ".png"));
}

bool Voices(const std::filesystem::path& folder, int tag) {
  for (const AudioClipPtr& clip : PetArt::MakeVoices(tag)) {
    const SignalStats s = SignalStats::Of(clip->data(), clip->frequency());
    // Crossings are divided by the length to compare clips of different duration: 200 in half a
    // second print as 400.
    std::printf("%-16s %6.3f s  peak %5.3f  rms %5.3f  crossings/s %6.0f  bright %5.3f\n", clip->name().c_str(),
                clip->length(), s.peak, s.rms, s.risingZeroCrossings / clip->length(), s.brightShare);
    std::string error;
    std::string file = clip->name();
    // A slash in the clip's name would be taken for a subfolder, so "a/b" is written as "a-b.wav".
    for (char& c : file)
      if (c == '/') c = '-';
    if (!WriteWav(folder / (file + ".wav"), *clip, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp/brimble-pets";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Engine engine;
  // The window has the size of one cell, so a frame fills its place on the sheet without scaling.
  auto window = OpenToolWindow(engine, kShotWidth, kShotHeight);
  if (!window) return 1;
  BuildSunnyLawn({0, 0.95f, -2.5f}, {0, 0.52f, 0}, 36, 12);
  // A pet's voices are written only once its sheet is saved.
  for (int tag = 0; tag < PetArt::kPetCount; ++tag)
    if (!Portraits(engine, folder, tag) || !Voices(folder, tag)) return 1;
  std::printf("pictures and voices in %s\n", folder.c_str());
  return 0;
}
