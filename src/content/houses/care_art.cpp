/*
 * Assembles the care props as small object trees. A builder creates a named root, then hangs
 * meshes or a picture below it in local coordinates, so moving the root moves the whole prop.
 * Solid() makes the lit parts, each with a mesh and material of its own. Only the toothbrush
 * returns a second handle, for the foam that is switched separately from the brush.
 */
#include "content/houses/care_art.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace brimble::CareArt {

namespace {

constexpr int kPicturePixels = 128;

GameObject& Solid(Transform& parent, const std::string& name, std::shared_ptr<Mesh> mesh, Color color, Vector3 at) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(at);
  go.AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(color));
  return go;
}

}  // namespace

GameObject& FoodPicture(Transform* parent, const std::string& name, const std::string& emoji, float height) {
  GameObject& food = GameObject::Create(name, parent);
  if (RenderSystem* render = RenderSystem::Current()) {
    GameObject& picture = GameObject::Create("Picture", &food.transform());
    auto texture = render->fonts().EmojiTexture(emoji, kPicturePixels);
    const float pixels = static_cast<float>(texture->height());
    // The last argument is pixels per unit. Dividing the texture's real height by `height` makes
    // the picture exactly that tall, whatever size the font returns: 128 pixels at 0.5 units gives
    // 256 pixels per unit. The width follows the texture's proportions.
    auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(texture->width()), pixels}, {0.5f, 0.5f},
                                 pixels / height);
    picture.AddComponent<SpriteRenderer>(std::move(sprite)).sortingOrder = 2;
  }
  return food;
}

GameObject& Dish(Transform& parent, const std::string& name, Vector3 at, float radius, Color color) {
  GameObject& dish = GameObject::Create(name, &parent);
  dish.transform().SetLocalPosition(at);
  // Cylinders are centred on their position, so the layers stack by half heights: Base from -0.06
  // to -0.03, Rim up to 0, Inside up to 0.004, and the shadow from there to 0.008. Change one
  // thickness and its neighbours must move too.
  Solid(dish.transform(), "Base", Mesh::Cylinder(radius * 0.7f, 0.03f), Color::Lerp(color, Color::Black(), 0.1f), {0, -0.045f, 0});
  Solid(dish.transform(), "Rim", Mesh::Cylinder(radius, 0.03f), color, {0, -0.015f, 0});
  Solid(dish.transform(), "Inside", Mesh::Cylinder(radius * 0.8f, 0.008f), Color::Hex(0xfffdf8), {0, 0.0f, 0});
  GameObject& shadow = GameObject::Create("Shadow", &dish.transform());
  shadow.transform().SetLocalPosition({0, 0.006f, 0});
  shadow.AddComponent<MeshRenderer>(Mesh::Cylinder(radius * 0.42f, 0.004f),
                                    Material::Transparent(Color(0.35f, 0.2f, 0.3f, 0.22f)));
  return dish;
}

Toothbrush BuildToothbrush(Transform& parent, const std::string& name) {
  Toothbrush parts;
  GameObject& brush = GameObject::Create(name, &parent);
  const Color handle = Color::Hex(0x9beedd), stripe = Color::Hex(0xffffff), bristle = Color::Hex(0xf4fbff);
  Solid(brush.transform(), "Handle", Mesh::Capsule(0.035f, 0.62f), handle, {0, -0.36f, 0});
  // Slightly wider than the handle's 0.035, or the grip would be hidden inside it. The stripe
  // below does the same with 0.037.
  Solid(brush.transform(), "Grip", Mesh::Capsule(0.041f, 0.2f), Color::Hex(0xffa3c4), {0, -0.52f, 0});
  Solid(brush.transform(), "Head", Mesh::RoundedBox({0.05f, 0.16f, 0.07f}, 0.02f), handle, {0, 0, 0});
  // Tufts in two rows, white with a blue middle, as children's brushes have.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 4; ++i) {
      const Color colour = i == 1 || i == 2 ? Color::Hex(0x8ed1f7) : bristle;
      GameObject& tuft = Solid(brush.transform(), "Tuft" + std::to_string(row * 4 + i),
                               Mesh::Cylinder(0.013f, 0.06f, 10), colour,
                               {0.05f, -0.055f + 0.036f * static_cast<float>(i), -0.017f + 0.034f * static_cast<float>(row)});
      // A cylinder stands along Y, so a quarter turn about Z lays it along X. It then reaches from
      // 0.02 to 0.08, with its root sunk a little into the head, whose face is at 0.025.
      tuft.transform().SetLocalEulerAngles({0, 0, 90});
    }
  Solid(brush.transform(), "Stripe", Mesh::Cylinder(0.037f, 0.03f), stripe, {0, -0.2f, 0});

  GameObject& foam = GameObject::Create("Foam", &brush.transform());
  const Vector3 bubbles[] = {{0.11f, 0.0f, 0.0f},  {0.1f, 0.06f, 0.04f},  {0.12f, -0.05f, -0.03f},
                             {0.09f, 0.03f, -0.06f}, {0.1f, -0.08f, 0.05f}, {0.13f, 0.09f, -0.02f},
                             {0.08f, -0.02f, 0.08f}};
  // Paired with `bubbles` by index. The loop counts the positions, so a new bubble needs a size
  // here as well.
  const float sizes[] = {0.06f, 0.045f, 0.05f, 0.035f, 0.04f, 0.03f, 0.035f};
  for (size_t i = 0; i < std::size(bubbles); ++i)
    Solid(foam.transform(), "Bubble" + std::to_string(i), Mesh::Sphere(sizes[i], 16, 8),
          i % 3 == 0 ? Color::Hex(0xe8f6ff) : Color::White(), bubbles[i]);
  // The bubbles are children, so this one switch hides or shows them together.
  foam.SetActive(false);
  parts.brush = brush;
  parts.foam = foam;
  return parts;
}

GameObject& BrushCup(Transform& parent, Vector3 at) {
  GameObject& cup = GameObject::Create("BrushCup", &parent);
  cup.transform().SetLocalPosition(at);
  // Half the height as the centre puts the cup's bottom at the root's origin.
  Solid(cup.transform(), "Cup", Mesh::Cylinder(0.11f, 0.26f), Color::Hex(0xffd95a), {0, 0.13f, 0});
  Solid(cup.transform(), "Rim", Mesh::Torus(0.105f, 0.018f), Color::Hex(0xffc83d), {0, 0.26f, 0});
  // Placed close to the wall's radius of 0.11, so only part of the ball stands out as a dot.
  Solid(cup.transform(), "Dots", Mesh::Sphere(0.03f), Color::Hex(0xff8f7d), {-0.105f, 0.14f, 0});
  return cup;
}

}  // namespace brimble::CareArt
