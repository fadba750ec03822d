/*
 * Builds the town's cars, coins, pick-up sparkle, buoys and birds out of simple solids. A model's
 * parts are merged by MeshBuilder into one mesh with a colour per part, so the two shared
 * materials stay white and add only shine or glow. Meshes and materials come from ResourceCache
 * under a text key, so copies of a coin or car share them, and a change to a cached one shows on
 * every copy. The Build functions then make fresh objects around those shared pieces and add the
 * tweens that spin wheels or rock the buoy. The sparkle is registered as a template instead, and
 * its burst, spark timing and pooled lifetime have to agree.
 */
#include "content/town/town_life_art.h"

#include "content/palette.h"
#include "platform/core/resource_cache.h"
#include "platform/motion/object_pool.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_tweener.h"

namespace brimble::TownArt {

namespace {

// Sets both the size of the tyres and the height of the axles, so the wheels touch y = 0 whatever
// its value.
constexpr float kWheelRadius = 0.26f;
constexpr Color kCarPaint[kCarColours] = {Color::Hex(0xf47c7c), Color::Hex(0x7cb8f4), Color::Hex(0xffd45c),
                                          Color::Hex(0x79d9a8)};
constexpr Color kGlass = Color::Hex(0xbfe6fa);
constexpr Color kTyre = Color::Hex(0x4a3f55);
constexpr Color kChrome = Color::Hex(0xf4f1ee);
constexpr Color kGold = Color::Hex(0xffc83d);
constexpr Color kGoldLight = Color::Hex(0xffe58a);
constexpr Color kGoldDeep = Color::Hex(0xf0a020);

const Quaternion kOnItsSide = Rot::Euler(90, 0, 0);   // a y-axis shape turned to face along z
const Quaternion kWheelTurn = Rot::Euler(0, 0, 90);   // a y-axis shape turned to roll along z

std::shared_ptr<Material> Glossy() {
  return ResourceCache::Get().GetOrMake<Material>("TownArt/Glossy", [] {
    auto m = Material::Lit(Color::White());
    m->name = "TownGlossy";
    m->smoothness = 0.75f;
    return m;
  });
}

std::shared_ptr<Material> GoldMaterial() {
  return ResourceCache::Get().GetOrMake<Material>("TownArt/Gold", [] {
    auto m = Material::SelfLit(Color::White(), Color::Hex(0x6b4400));
    m->name = "Gold";
    m->smoothness = 0.9f;
    return m;
  });
}

GameObject& Drawn(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material) {
  GameObject& go = GameObject::Create(name, parent);
  go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// Colour must already be in 0..kCarColours-1, because it indexes the paint table unchecked;
// BuildCar wraps it first. It is also part of the cache key, without which every car would get the
// paint of the first one built.
std::shared_ptr<Mesh> CarBody(int colour) {
  return ResourceCache::Get().GetOrMake<Mesh>("TownArt/CarBody" + std::to_string(colour), [colour] {
    const Color paint = kCarPaint[colour];
    const Color paintLight = Color::Lerp(paint, Color::White(), 0.35f);
    MeshBuilder b;
    const float L = kCarLength, W = kCarWidth;
    // Half a unit high and centred at 0.52, the body spans y 0.27 to 0.77, so its underside lies
    // just above the axles at 0.26.
    b.Add(*Mesh::RoundedBox({W, 0.5f, L}, 0.24f, 5), {0, 0.52f, 0}, Vector3(1), paint);
    // The cabin, a little back: a rounded top in a lighter paint, its windows set into all four sides.
    b.Add(*Mesh::RoundedBox({W * 0.8f, 0.42f, L * 0.5f}, 0.18f, 4), {0, 0.92f, -0.1f}, Vector3(1), paintLight);
    // Two glass boxes make the four windows. This one is wider than the cabin (0.82 W against 0.8
    // W) but shorter, so it shows through the sides alone.
    b.Add(*Mesh::RoundedBox({W * 0.82f, 0.22f, L * 0.38f}, 0.08f, 3), {0, 0.95f, -0.1f}, Vector3(1), kGlass);
    // This one is narrower but longer (0.52 L against 0.5 L), so it stands about 0.02 out of the
    // cabin at front and back.
    b.Add(*Mesh::RoundedBox({W * 0.64f, 0.24f, L * 0.52f}, 0.08f, 3), {0, 0.94f, -0.1f}, Vector3(1), kGlass);
    for (float side : {-1.f, 1.f}) {
      // The spheres have radius 0.5, so the scale is the lamp's full size. The centre sits 0.02
      // inside the nose and the half depth is 0.04, which leaves 0.02 showing.
      b.Add(*Mesh::Sphere(0.5f, 12, 8), {side * W * 0.3f, 0.55f, L * 0.5f - 0.02f}, {0.2f, 0.16f, 0.08f},
            Palette::Butter);                                                                          // headlights
      b.Add(*Mesh::Sphere(0.5f, 12, 8), {side * W * 0.33f, 0.58f, -L * 0.5f + 0.02f}, {0.16f, 0.1f, 0.06f},
            Palette::Coral);                                                                           // tail lights
    }
    for (float end : {-1.f, 1.f})
      b.Add(*Mesh::RoundedBox({W * 0.96f, 0.1f, 0.12f}, 0.05f, 3), {0, 0.32f, end * L * 0.5f}, Vector3(1), kChrome);
    // A smiley grille.
    b.Add(*Mesh::RoundedBox({W * 0.4f, 0.06f, 0.04f}, 0.03f, 2), {0, 0.42f, L * 0.5f + 0.01f}, Vector3(1),
          Palette::Ink.WithAlpha(1));
    return b.Build("Car" + std::to_string(colour));
  });
}

// Both wheels are one mesh centred on the axle, so turning the object about x rolls the pair
// together. With a car 1.1 wide the wheels sit at x = -0.5 and 0.5.
std::shared_ptr<Mesh> WheelPair() {
  return ResourceCache::Get().GetOrMake<Mesh>("TownArt/Wheels", [] {
    MeshBuilder b;
    for (float side : {-1.f, 1.f}) {
      const float x = side * (kCarWidth * 0.5f - 0.05f);
      b.Add(*Mesh::Cylinder(kWheelRadius, 0.2f, 20), {x, 0, 0}, Vector3(1), kTyre, kWheelTurn);
      // The hub is 0.02 wider than the tyre, so it shows 0.01 beyond it on both sides instead of
      // sharing its surface.
      b.Add(*Mesh::Cylinder(kWheelRadius * 0.5f, 0.22f, 16), {x, 0, 0}, Vector3(1), kChrome, kWheelTurn);
      b.Add(*Mesh::Box({0.24f, 0.05f, 0.05f}), {x + side * 0.01f, 0, 0}, Vector3(1), Palette::Cocoa);  // a spoke to see it turn
    }
    return b.Build("Wheels");
  });
}

// Places a wheel pair at z along the car and sets it turning once every half second. The turn ends
// in the pose it began with, so the loop has no jump. The tweener is returned so that the caller
// can control the spin.
Ref<UITweener> Axle(const char* name, Transform& car, float z) {
  GameObject& axle = Drawn(name, &car, WheelPair(), Glossy());
  axle.transform().SetLocalPosition({0, kWheelRadius, z});
  TweenRotation& spin = axle.AddComponent<TweenRotation>();
  spin.from = {0, 0, 0};
  spin.to = {360, 0, 0};
  spin.duration = 0.5f;
  spin.style = UITweenStyle::Loop;
  // The wheels follow the game's time scale, so they slow and stop along with it.
  spin.ignoreTimeScale = false;
  return Ref<UITweener>(spin);
}

// A small heart for a coin's face: two lobes and a point, light on triangles (sixty coins lie about).
void AddHeart(MeshBuilder& b, const Vector3& at, float size, float depth, const Color& colour, const Quaternion& facing) {
  // For the coin's size of 0.3 the lobes are 0.156 across with centres 0.132 apart, so they
  // overlap and leave no gap. Offsets are turned by facing as well as the parts, which keeps the
  // heart in one piece.
  const auto lobe = Mesh::Sphere(0.5f, 10, 6);
  const float r = size * 0.52f;
  for (float side : {-1.f, 1.f})
    b.Add(*lobe, at + facing * Vector3(side * size * 0.22f, size * 0.12f, 0), {r, r, depth}, colour, facing);
  // A cube stood on its edge makes the point. Its own 45 degree turn is applied first and facing
  // after it, so the heart still points down when turned round.
  b.Add(*Mesh::Box(Vector3(1)), at + facing * Vector3(0, -size * 0.1f, 0), {size * 0.5f, size * 0.5f, depth * 0.9f}, colour,
        facing * Rot::Euler(0, 0, 45));
}

std::shared_ptr<Mesh> CoinMesh() {
  return ResourceCache::Get().GetOrMake<Mesh>("TownArt/Coin", [] {
    MeshBuilder b;
    b.Add(*Mesh::Cylinder(kCoinRadius, 0.09f, 24), Vec3::zero, Vector3(1), kGold, kOnItsSide);
    b.Add(*Mesh::Torus(kCoinRadius - 0.03f, 0.035f, 24, 6), Vec3::zero, Vector3(1), kGoldLight, kOnItsSide);
    for (float face : {-1.f, 1.f}) {
      const Quaternion facing = face < 0 ? Rot::identity : Rot::Euler(0, 180, 0);
      // The coin's face is at 0.045 from the middle and the lobes reach 0.035 + 0.03 = 0.065, so
      // the heart stands 0.02 proud.
      AddHeart(b, {0, -0.01f, face * 0.035f}, 0.3f, 0.06f, kGoldDeep, facing);
      // The sign of x changes with the face, so the glint appears on the same side of the heart
      // from the front and from the back.
      b.Add(*Mesh::Sphere(0.5f, 6, 4), {-0.07f * -face, 0.05f, face * 0.06f}, Vector3(0.05f), Color::White());  // a glint
    }
    return b.Build("Coin");
  });
}

// Restarts its particle systems whenever its object is switched on, so a pooled copy bursts each time.
class SparkleBurst : public Component {
 public:
  void OnEnable() override {
    for (ParticleSystem* sparks : gameObject().GetComponentsInChildren<ParticleSystem>()) {
      sparks->Stop(true);
      sparks->Play();
    }
  }
};

// A short burst: 160 a second for 0.12 seconds gives about 19 sparks, well under the limit of 40.
// The last of them is gone by 0.12 + 0.75 = 0.87 seconds.
ParticleSystem& Sparks(GameObject& go, Color colour, float speed, float size, float gravity) {
  ParticleSystem& sparks = go.AddComponent<ParticleSystem>();
  sparks.loop = false;
  sparks.duration = 0.12f;
  sparks.emissionRate = 160.f;
  sparks.startLifetime = 0.75f;
  sparks.startSpeed = speed;
  sparks.startSize = size;
  sparks.endSizeFactor = 0.1f;
  sparks.startColor = colour;
  sparks.endColor = colour.WithAlpha(0);
  sparks.gravity = gravity;
  sparks.coneAngle = 75.f;
  sparks.maxParticles = 40;
  sparks.blend = BlendMode::Additive;
  return sparks;
}

}  // namespace

CarModel BuildCar(int colour, Transform* parent) {
  // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 3,
  // and 5 becomes 1.
  const int c = ((colour % kCarColours) + kCarColours) % kCarColours;
  GameObject& car = GameObject::Create("Car" + std::to_string(c), parent);
  Drawn("Body", &car.transform(), CarBody(c), Glossy());
  CarModel model;
  model.car = car;
  model.frontWheels = Axle("FrontWheels", car.transform(), kCarLength * 0.32f);
  model.backWheels = Axle("BackWheels", car.transform(), -kCarLength * 0.32f);
  return model;
}

GameObject& BuildCoin(const std::string& name, Transform* parent) {
  return Drawn(name, parent, CoinMesh(), GoldMaterial());
}

void RegisterCoinSparkle(Engine& engine) {
  engine.RegisterTemplate(std::string(kCoinSparkle), [](Transform* parent) -> GameObject& {
    GameObject& sparkle = GameObject::Create("CoinSparkle", parent);
    Sparks(sparkle, Palette::Butter, 3.2f, 0.2f, 6.f);
    Sparks(GameObject::Create("Twinkles", &sparkle.transform()), Color::White(), 1.6f, 0.12f, 1.f);
    sparkle.AddComponent<SparkleBurst>();
    // Must outlast the 0.87 seconds the sparks need, or they would vanish in mid-air; raise it
    // along with their duration or lifetime.
    sparkle.AddComponent<PooledLifetime>().lifetime = 1.f;
    return sparkle;
  });
}

GameObject& BuildBuoy(Transform* parent) {
  const auto mesh = ResourceCache::Get().GetOrMake<Mesh>("TownArt/Buoy", [] {
    MeshBuilder b;
    b.Add(*Mesh::Sphere(0.5f, 20, 12), {0, 0.1f, 0}, {1.1f, 0.7f, 1.1f}, Palette::Coral);
    b.Add(*Mesh::Cylinder(0.36f, 0.3f, 20), {0, 0.5f, 0}, Vector3(1), Palette::Paper);
    b.Add(*Mesh::Cone(0.3f, 0.5f, 20), {0, 0.9f, 0}, Vector3(1), Palette::Coral);
    b.Add(*Mesh::Sphere(0.5f, 12, 8), {0, 1.05f, 0}, Vector3(0.2f), Palette::Honey);  // the bell
    return b.Build("Buoy");
  });
  GameObject& buoy = Drawn("Buoy", parent, mesh, Glossy());
  TweenRotation& rock = buoy.AddComponent<TweenRotation>();
  // Rocks about x and z together, so the buoy leans corner to corner, 1.8 seconds each way. The
  // tween sets the buoy's own rotation, so any other turn belongs on its parent.
  rock.from = {-6, 0, -4};
  rock.to = {6, 0, 4};
  rock.duration = 1.8f;
  rock.method = Ease::InOutSine;
  rock.style = UITweenStyle::PingPong;
  rock.ignoreTimeScale = false;
  return buoy;
}

GameObject& BuildBird(int colour, Transform* parent) {
  static constexpr Color kFeathers[] = {Palette::Sky, Palette::Butter, Palette::Rose};
  // Wraps any number, negative ones too, into the table; the 3 must match the number of colours in
  // kFeathers.
  const int c = ((colour % 3) + 3) % 3;
  const auto mesh = ResourceCache::Get().GetOrMake<Mesh>("TownArt/Bird" + std::to_string(c), [c] {
    MeshBuilder b;
    b.Add(*Mesh::Cylinder(0.06f, 1.2f, 10), {0, 0.6f, 0}, Vector3(1), Palette::Cocoa);  // the post
    b.Add(*Mesh::Sphere(0.5f, 16, 10), {0, 1.42f, 0}, {0.36f, 0.32f, 0.42f}, kFeathers[c]);
    b.Add(*Mesh::Sphere(0.5f, 14, 10), {0, 1.62f, 0.12f}, Vector3(0.24f), kFeathers[c]);
    // A cone points up y; the quarter turn about x aims the beak along +z, the side the eyes are
    // on.
    b.Add(*Mesh::Cone(0.05f, 0.12f, 8), {0, 1.6f, 0.27f}, Vector3(1), Palette::Honey, Rot::Euler(90, 0, 0));
    for (float side : {-1.f, 1.f})
      b.Add(*Mesh::Sphere(0.5f, 8, 6), {side * 0.06f, 1.66f, 0.22f}, Vector3(0.045f), Palette::Ink);
    b.Add(*Mesh::Box({0.14f, 0.04f, 0.18f}), {0, 1.45f, -0.24f}, Vector3(1), kFeathers[c], Rot::Euler(-25, 0, 0));
    return b.Build("Bird");
  });
  return Drawn("Bird", parent, mesh, Glossy());
}

}  // namespace brimble::TownArt
