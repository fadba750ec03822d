// The contact sheet of the dog house's catalogue: every alternative of every piece shown in the real house
// room, one row per piece (in the unlock grid's order), its items left to right in browsing order. Looked
// at by a person: nothing floating, clipping through the room or ugly.
//
//   build/default/tools/decor_sheet [FILE]     (default /tmp/brimble-decor.png; needs offscreen GL)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "offscreen_window.h"
#include "content/houses/room_decor.h"
#include "content/houses/room_furniture.h"
#include "decoration/replac_furniture_reaction.h"
#include "decoration/ui_replace_furinture_dog_house.h"
#include "game.h"
#include "platform/app/sdl_window.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "shell/game_prefs_key.h"

using namespace brimble;

namespace {

constexpr int kShotWidth = 384, kShotHeight = 216, kColumns = 6;

// A view of the piece from the front and a little above, far enough back to see it whole in the room.
// The floor and the wallpaper span the room: they are seen as the house camera first sees them.
void Frame(Camera& camera, const HouseArt::DecorPiece& piece) {
  if (piece.tapSize.x > HouseArt::Room::kWidth * 0.5f) {
    camera.transform().SetPosition({-5.f, 1.7f, -4.3f});
    camera.transform().LookAt({-5.f, 0.75f, 1.6f});
    return;
  }
  const Vector3 focus = piece.at + piece.tapCenter;
  const float size = std::clamp(std::max({piece.tapSize.x, piece.tapSize.y, piece.tapSize.z}) * 0.5f, 0.5f, 3.5f);
  const Vector3 eye = focus + Vector3(0.15f * size, 0.8f + 0.7f * size, -(1.6f + 2.1f * size));
  camera.transform().SetPosition(eye);
  camera.transform().LookAt(focus);
}

bool Sheet(Engine& engine, const std::filesystem::path& file) {
  const auto pieces = HouseArt::DecorCatalogue();
  auto sheet = Texture::Create(kShotWidth * kColumns, kShotHeight * static_cast<int>(pieces.size()), Color::White());
  Camera* camera = Camera::main();
  if (!camera || !UIReplaceFurintureDogHouse::instance) return false;
  for (const char* hidden : {"UIRoot", "Pets", "ToyRings"})
    if (GameObject* object = GameObject::Find(hidden)) object->SetActive(false);
  for (size_t row = 0; row < pieces.size(); ++row) {
    ReplacFurnitureReaction* reaction = UIReplaceFurintureDogHouse::instance->ReactionOf(row);
    if (!reaction) return false;
    Frame(*camera, pieces[row]);
    for (int column = 0; column < reaction->Count(); ++column) {
      reaction->ShowCurrentTagObj(column);
      engine.RunFrames(2);
      Texture frame(1, 1);
      if (!RenderSystem::Current()->ReadLastFrame(frame)) return false;
      sheet->Blit(column * kShotWidth, static_cast<int>(row) * kShotHeight, frame.width(), frame.height(), frame.pixels());
    }
    reaction->ShowSelecttagObj();
  }
  return sheet->SavePNG(file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path file = argc > 1 ? argv[1] : "/tmp/brimble-decor.png";
  Engine engine;
  auto window = OpenToolWindow(engine, kShotWidth, kShotHeight);
  if (!window) return 1;
  AppOptions options;
  options.switches["ads"] = "off";
  MakeGame().setup(engine, options);
  GamePrefsKey::CurrentSelectHouseTag = 0;
  engine.LoadScene("InDoor");
  engine.RunFrames(90);
  if (!Sheet(engine, file)) {
    std::fprintf(stderr, "the house could not be drawn\n");
    return 1;
  }
  std::printf("%s\n", file.c_str());
  return 0;
}
