/*
 * Paints the number tiles and builds the objects that show them. The work is split in two:
 * PrepareTileArt draws blank faces into the ResourceCache and has the numbers rasterised, then
 * RegisterTileMaterials takes each blank, bakes its number in, turns it half round and registers
 * it as a material. Cells and the board use plain faces without numbers, kept in the cache. The
 * Build functions put these on quads that share one mesh.
 */
#include "content/minigames/tile_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/palette.h"
#include "platform/core/resource_cache.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace brimble::TileArt {

namespace {

constexpr int kPixels = 192;

struct Look {
  int value;
  uint32_t colour;
};
// From cream through the warm colours to the cool ones, then green and gold for the giant tiles.
constexpr Look kLooks[] = {
    {2, 0xfff1d0},     {4, 0xffdca0},    {8, 0xffb46e},    {16, 0xff8f6b},    {32, 0xff6f86},    {64, 0xe8609f},
    {128, 0xc07be8},   {256, 0x9685f0},  {512, 0x6f9ff0},  {1024, 0x4fbfe3},  {2048, 0x3fc9a0},  {4096, 0x6fcd5c},
    {8192, 0xb8cf3f},  {16384, 0xf0c12e}, {32768, 0xe39a2a}, {65536, 0xc97a4a}, {131072, 0x8f6f9f},
};

// Coverage of a rounded square centred on the origin, `half` being half its width. The distance to
// the outline is negative inside, and the last pixel of it makes the soft edge.
float Rounded(float x, float y, float half, float corner) {
  const float dx = std::abs(x) - (half - corner), dy = std::abs(y) - (half - corner);
  const float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f) - corner;
  return std::clamp(0.5f - outside, 0.f, 1.f);
}

// A rounded square of `colour` with a soft light on its upper half; pixel rows top first.
std::shared_ptr<Texture> TileFace(Color colour) {
  const Color edge = Color::Lerp(colour, Color::Black(), 0.12f);
  return Texture::Generate(kPixels, kPixels, [&](int x, int y) {
    const float cx = x + 0.5f - kPixels / 2.f, cy = y + 0.5f - kPixels / 2.f;
    const float inside = Rounded(cx, cy, kPixels / 2.f - 2, 30);
    // Strongest at the top row, 0.16, and fading to nothing at 55% of the height: row 53 still has
    // about half of it.
    const float light = 0.16f * std::clamp(1.f - static_cast<float>(y) / (kPixels * 0.55f), 0.f, 1.f);
    // The inner shape is 7 pixels smaller on each side than the outline, so the darker band is
    // about that wide.
    const float rim = 1.f - Rounded(cx, cy, kPixels / 2.f - 9, 24);  // a darker edge, like a pressed sweet
    Color c = Color::Lerp(colour, Color::White(), light);
    c = Color::Lerp(c, edge, rim * 0.8f);
    c.a = inside;
    return c;
  });
}

// A tile value's face without its number, made ahead by PrepareTileArt and used up by TileMaterial.
std::string BlankKey(const Look& look) { return "TileArt/Face/" + std::to_string(look.value); }

// The tiles 2 and 4 are pale, so they take dark ink and no shadow.
bool LightTile(int value) { return value <= 4; }

// The number in the middle, as big as its digits allow.
TextStyle NumberStyle(const std::string& text) {
  TextStyle style;
  style.style = FontStyle::Bold;
  // The size falls as digits are added: 8 gets 160, 64 gets 132, 2048 gets 76, and 131072 shares
  // 60 with the five-digit values. PrepareTileArt uses the same style, so what it rasterises ahead
  // matches what BakeNumber asks for.
  style.pixelSize = text.size() == 1 ? 160 : text.size() == 2 ? 132 : text.size() == 3 ? 98 : text.size() == 4 ? 76 : 60;
  return style;
}

void BakeNumber(Texture& face, int value) {
  RenderSystem* render = RenderSystem::Current();
  // Without a render system the face is left blank.
  if (!render) return;
  const std::string text = std::to_string(value);
  const TextStyle style = NumberStyle(text);
  const Color ink = LightTile(value) ? Palette::Ink : Color::White();
  auto number = render->fonts().TextTexture(text, style, ink);
  // Dark tiles get a soft shadow under white digits so they read on any colour.
  const int x0 = (kPixels - number->width()) / 2, y0 = (kPixels - number->height()) / 2 + 2;
  auto stamp = [&](int dx, int dy, Color tint, bool asShadow) {
    for (int y = 0; y < number->height(); ++y)
      for (int x = 0; x < number->width(); ++x) {
        const int tx = x0 + x + dx, ty = y0 + y + dy;
        if (tx < 0 || ty < 0 || tx >= kPixels || ty >= kPixels) continue;
        // Looks at the alpha byte alone, the fourth of each pixel, to pass over the empty parts of
        // the number cheaply.
        if (number->pixels()[(static_cast<size_t>(y) * number->width() + x) * 4 + 3] == 0) continue;
        Color n = number->GetPixel(x, y);
        if (asShadow) n = tint.WithAlpha(n.a * tint.a);
        const Color below = face.GetPixel(tx, ty);
        Color out = Color::Lerp(below, n, n.a);
        // The face keeps its own alpha, so a number or shadow can't alter the tile's outline.
        out.a = below.a;
        face.SetPixel(tx, ty, out);
      }
  };
  // The shadow goes first and four rows lower, so that the digits land on top of it.
  if (!LightTile(value)) stamp(0, 4, Color(0.2f, 0.1f, 0.25f, 0.35f), true);
  stamp(0, 0, ink, false);
}

// The game turns its tiles half round about z: draw the picture upside down so it shows upright.
void TurnHalfRound(Texture& t) {
  auto pixels = t.pixels();
  const size_t count = pixels.size() / 4;
  // Reversing the order of all pixels is a half turn about the middle: (0, 0) changes places with
  // (191, 191). Each pair is swapped once, and the channels within a pixel keep their order.
  for (size_t i = 0; i < count / 2; ++i)
    for (size_t k = 0; k < 4; ++k) std::swap(pixels[i * 4 + k], pixels[(count - 1 - i) * 4 + k]);
  t.Apply();
}

std::shared_ptr<Material> TileMaterial(const Look& look) {
  // Takes the blank out of the cache because it is about to be painted on. If none was prepared,
  // the face is drawn here, so registering also works without PrepareTileArt.
  auto face = ResourceCache::Get().Take<Texture>(BlankKey(look));
  if (!face) face = TileFace(Color::Hex(look.colour));
  BakeNumber(*face, look.value);
  // Must follow BakeNumber, so that the number turns together with the face.
  TurnHalfRound(*face);
  face->name = "Tile/" + std::to_string(look.value);
  auto material = Material::Unlit(Color::White(), std::move(face));
  material->blend = BlendMode::Transparent;
  material->name = "Materials/" + std::to_string(look.value);
  return material;
}

std::shared_ptr<Material> Plain(const char* key, Color colour) {
  // The colour counts only when the material is first made under `key`, so each colour needs its
  // own key. White leaves the texture's colours as they are.
  return ResourceCache::Get().GetOrMake<Material>(key, [&] {
    auto material = Material::Unlit(Color::White(), TileFace(colour));
    material->blend = BlendMode::Transparent;
    return material;
  });
}

std::shared_ptr<Material> CellMaterial() { return Plain("TileArt/Cell", Color::Hex(0xd8c2a4)); }
std::shared_ptr<Material> BoardMaterial() { return Plain("TileArt/Board", Color::Hex(0xb08d68)); }

GameObject& Quad(Transform* parent, const char* name, std::shared_ptr<Material> material) {
  GameObject& go = GameObject::Create(name, parent);
  auto mesh = ResourceCache::Get().GetOrMake<Mesh>("TileArt/Quad", [] { return Mesh::Quad(1, 1); });
  go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

}  // namespace

void PrepareTileArt() {
  CellMaterial();
  BoardMaterial();
  // The material for 2 stands for the whole set, since RegisterTileMaterials goes through all
  // values in one loop. Once it is there, new blanks would have nobody to take them.
  if (Resources::Load<Material>("Materials/2")) return;
  RenderSystem* render = RenderSystem::Current();
  for (const Look& look : kLooks) {
    ResourceCache::Get().GetOrMake<Texture>(BlankKey(look), [&] { return TileFace(Color::Hex(look.colour)); });
    const std::string number = std::to_string(look.value);
    if (render) render->fonts().PrepareText(number, NumberStyle(number));
  }
}

void RegisterTileMaterials() {
  if (Resources::Load<Material>("Materials/2")) return;
  for (const Look& look : kLooks) Resources::Register("Materials/" + std::to_string(look.value), TileMaterial(look));
}

GameObject& BuildTile(Transform* parent) {
  // Starts with no material; the game sets one for the tile's value.
  GameObject& tile = Quad(parent, "Tile", nullptr);
  tile.transform().SetLocalScale({1, 1, 0.01f});
  return tile;
}

GameObject& BuildCell(Transform* parent) {
  GameObject& cell = Quad(parent, "Cell", CellMaterial());
  // Slightly larger than a tile, so 0.04 of the cell shows on each side of a tile centred on it.
  cell.transform().SetLocalScale({1.08f, 1.08f, 1});
  return cell;
}

GameObject& BuildBoard(Transform* parent, Vector2 centre, float size) {
  GameObject& board = Quad(parent, "Board", BoardMaterial());
  board.transform().SetLocalPosition({centre.x, centre.y, 0});
  // The quad is one unit square, so the scale is the board's size in its parent's space.
  board.transform().SetLocalScale({size, size, 1});
  return board;
}

}  // namespace brimble::TileArt
