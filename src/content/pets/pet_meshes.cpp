/*
 * Models the pets in code: a few unit shapes are stretched, turned, coloured and merged into body
 * parts, following a pet's look and the layout of its body plan. Build makes the parts, each in
 * the space of its own pivot so that it can be animated, and fills in the pivots that depend on
 * the face. MeshesOf caches those parts per pet and detail, while FarMeshOf merges the coarse ones
 * at rest into a single mesh. Colours go into the meshes, so one white material serves them all.
 */
#include "content/pets/pet_meshes.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/pets/pet_look.h"
#include "content/pets/pet_rig.h"
#include "platform/core/resource_cache.h"
#include "platform/render/mesh_builder.h"

namespace brimble::PetArt {

namespace {

constexpr Color kEye = Color::Hex(0x2e2433);
constexpr Color kShine = Color::Hex(0xffffff);
constexpr Color kBlush = Color::Hex(0xff9fb5);
constexpr Color kMouth = Color::Hex(0x8a3b52);
constexpr Color kTongue = Color::Hex(0xff8fa8);
constexpr Color kLine = Color::Hex(0x4a3340);
constexpr Color kHorn = Color::Hex(0xfff4d6);

// Unit shapes every part is made of: spheres of diameter 1 (finer for big surfaces, coarser for small
// bits, where the difference cannot be seen but the triangles still cost), a cone and a cylinder.
struct Shapes3 {
  // With a diameter of 1, the size handed to Add is the finished size: {0.27, 0.19, 0.18} gives a
  // ball 0.27 wide, 0.19 high and 0.18 deep.
  std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16, 11);
  std::shared_ptr<Mesh> ball = Mesh::Sphere(0.5f, 10, 7);
  std::shared_ptr<Mesh> bead = Mesh::Sphere(0.5f, 6, 4);
  std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.f, 10);
  std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.f, 12);
  // Far away a pet is a few dozen pixels high: these keep its outline round with a tenth of the triangles.
  std::shared_ptr<Mesh> farSphere = Mesh::Sphere(0.5f, 7, 5);
  std::shared_ptr<Mesh> farBead = Mesh::Sphere(0.5f, 4, 3);
  std::shared_ptr<Mesh> farCone = Mesh::Cone(0.5f, 1.f, 5);
  std::shared_ptr<Mesh> farCylinder = Mesh::Cylinder(0.5f, 1.f, 6);
};

const Shapes3& Unit() {
  // Made once and shared by all pets; the reference holds for as long as the cache keeps the
  // shapes.
  return *ResourceCache::Get().GetOrMake<Shapes3>("PetArt/UnitShapes", [] { return std::make_shared<Shapes3>(); });
}

// A part's mesh being built, at the detail it is for: far away, spheres are coarser and the finest
// lines (smiles, whiskers, lashes) are left out, as they would be less than a pixel.
class PartMesh : public MeshBuilder {
 public:
  explicit PartMesh(Detail detail) : far(detail == Detail::Far) {}
  const bool far;
};

// --- small builders ---------------------------------------------------------------------------------------

// Far away, what is under this across (at size 1) is less than a pixel on the map and is left out.
constexpr float kFarSmallest = 0.04f;

// The sphere fine enough for something of this size (about a pet's height across at most); nullptr
// when, far away, it would not show.
const Mesh* SphereFor(Vector3 size, bool far) {
  // Near by, the longest side alone picks the sphere: 0.3 and up the fine one, 0.08 and up the
  // middle one, below that a bead.
  const float across = std::max({size.x, size.y, size.z});
  if (far) {
    // Long thin things (ears, locks) keep their outline with the few sides of a bead.
    const float middle = size.x + size.y + size.z - across - std::min({size.x, size.y, size.z});
    // Far away, the mean of the two longest sides decides. A rabbit's ear of {0.11, 0.44, 0.07}
    // has a mean of 0.275 and gets a bead, though near by its 0.44 earns the fine sphere.
    return across < kFarSmallest ? nullptr : (across + middle) * 0.5f >= 0.3f ? Unit().farSphere.get() : Unit().farBead.get();
  }
  return across >= 0.3f ? Unit().sphere.get() : across >= 0.08f ? Unit().ball.get() : Unit().bead.get();
}
void Ball(PartMesh& b, Vector3 at, Vector3 size, Color c, Quaternion turn = Rot::identity) {
  // A null sphere means too small to show, so small details drop out of the far mesh without their
  // callers checking.
  if (const Mesh* sphere = SphereFor(size, b.far)) b.Add(*sphere, at, size, c, turn);
}
void Bead(PartMesh& b, Vector3 at, float size, Color c) { Ball(b, at, Vector3(size), c); }
const Mesh& Cone(const PartMesh& b) { return b.far ? *Unit().farCone : *Unit().cone; }
const Mesh& Cylinder(const PartMesh& b) { return b.far ? *Unit().farCylinder : *Unit().cylinder; }

// A cone from its base at `base` towards `tip`; `flat` below 1 presses it thin front to back (ears).
void Spike(PartMesh& b, Vector3 base, Vector3 tip, float radius, Color c, float flat = 1.f) {
  const Vector3 along = tip - base;
  // Base and tip must differ, as the direction is divided by this length.
  const float length = glm::length(along);
  const Quaternion turn = Rot::FromToRotation(Vec3::up, along / length);
  // The unit cone is centred on its middle, hence the half-way position; doubling the radius turns
  // it into the diameter the shape is measured by.
  b.Add(Cone(b), base + along * 0.5f, {radius * 2, length, radius * 2 * flat}, c, turn);
}

// A tube through the points; thick ones get round ends, thin lines (smiles, whiskers) flat ones.
void Rope(PartMesh& b, const std::vector<Vector3>& path, std::vector<float> radii, Color c) {
  // `radii` holds either one radius for the whole path or one per point, and must not be empty.
  const float thickest = *std::max_element(radii.begin(), radii.end());
  if (b.far && thickest * 2 < kFarSmallest) return;
  // Repeats through the recursion until at most four points are left: the 21 points of a curly
  // tail become 11, then 6, then 4.
  if (b.far && path.size() > 4) {  // every other bend of a long curl is enough far away
    std::vector<Vector3> fewer;
    std::vector<float> fewerRadii;
    for (size_t i = 0; i < path.size(); i += 2) {
      fewer.push_back(path[i]);
      if (radii.size() > 1) fewerRadii.push_back(radii[std::min(i, radii.size() - 1)]);
    }
    // The last point is kept even when the step skips it, so the tail keeps its length and still
    // meets the tip placed on it.
    if (fewer.back() != path.back()) fewer.push_back(path.back()), fewerRadii.push_back(radii.back());
    return Rope(b, fewer, radii.size() > 1 ? fewerRadii : radii, c);
  }
  // Fewer sides for thinner tubes: near by 4, 6 or 9, far away 3 or 4.
  const int sides = b.far ? (thickest < 0.05f ? 3 : 4) : (thickest < 0.015f ? 4 : thickest < 0.05f ? 6 : 9);
  b.Add(*Shapes::Tube(path, radii, sides), Matrix4(1.f), c);
  // Far away, a tube's round ends are under a pixel.
  if (b.far || thickest < 0.015f) return;
  Bead(b, path.front(), radii.front() * 2, c);
  Bead(b, path.back(), radii.back() * 2, c);
}

void Limb(PartMesh& b, Vector3 from, Vector3 to, float radius, Color c) { Rope(b, {from, to}, {radius}, c); }

// A point on the front of an ellipsoid, `lift` out of its surface.
Vector3 OnFront(Vector3 centre, Vector3 radii, float x, float y, float lift) {
  // Solves the ellipsoid for depth at (x, y). With radii {0.15, 0.1, 0.095}, the point x = 0.09, y
  // = 0 leaves 0.64, whose root puts it 0.076 in front of the centre.
  const float inside = 1.f - (x * x) / (radii.x * radii.x) - (y * y) / (radii.y * radii.y);
  // Points beyond the outline would need the root of a negative number; they fall back to the
  // centre's depth. `lift` goes straight forward, not along the surface normal, and a negative one
  // sinks the point.
  return centre + Vector3(x, y, radii.z * std::sqrt(std::max(inside, 0.f)) + lift);
}

// A curved line lying on the face: a smile, a closed eye, a stripe.
void FaceArc(PartMesh& b, Vector3 centre, Vector3 radii, Vector2 middle, float radius, float from, float to,
             float thickness, Color c) {
  if (b.far) return;
  std::vector<Vector3> path;
  // Bends the flat arc onto the surface point by point. `thickness` is the tube's radius, so
  // lifting by 0.6 of it leaves most of the line showing while its back stays sunk in the face.
  for (const Vector3& p : Shapes::Arc(radius, from, to, 8))
    path.push_back(OnFront(centre, radii, middle.x + p.x, middle.y + p.y, thickness * 0.6f));
  Rope(b, path, {thickness}, c);
}

// --- the head -----------------------------------------------------------------------------------------------

struct Face {
  // The head as an ellipsoid in head space. Eyes, snout, patches and lids are placed with At, so
  // they follow when the layout changes the head's size.
  Vector3 centre, radii;
  Vector3 At(float x, float y, float lift = 0) const { return OnFront(centre, radii, x, y, lift); }
};

// Shared by the eyes, the eye patch, the lid and its pivot. Changing the numbers here keeps them
// lined up; copying them elsewhere would let the lid miss the eye.
constexpr float kEyeX = 0.115f, kEyeY = 0.025f;
const Vector3 kEyeSize{0.12f, 0.145f, 0.07f};

void Eyes(PartMesh& b, const Face& f) {
  for (float side : {-1.f, 1.f}) {
    // Sunk 0.012 into the head, so that of the eye's half depth of 0.035 about 0.023 stands out.
    // BuildHead repeats this lift for the lid pivots.
    const Vector3 eye = f.At(side * kEyeX, kEyeY, -0.012f);
    Ball(b, eye, kEyeSize, kEye);
    // The shines are offset the same way in both eyes, not mirrored, as if lit by one lamp.
    Bead(b, eye + Vector3(0.022f, 0.032f, 0.03f), 0.042f, kShine);
    Bead(b, eye + Vector3(-0.02f, -0.028f, 0.031f), 0.02f, kShine);
    // Turned 38 degrees outwards so the flat blush follows the cheek's curve.
    Ball(b, f.At(side * 0.19f, -0.075f, -0.006f), {0.09f, 0.05f, 0.03f}, kBlush, Rot::Euler(0, side * 38, 0));
  }
}

// A little "w" of a mouth under the nose, the way plush toys smile.
void Smile(PartMesh& b, const Face& f, float y, float width) {
  // Two arcs whose centres lie one radius to each side of the middle, so their inner ends almost
  // touch at x = 0 and form the "w".
  for (float side : {-1.f, 1.f})
    FaceArc(b, f.centre, f.radii, {side * width, y}, width, 195, 345, 0.008f, kLine);
}

void Whiskers(PartMesh& b, Vector3 cheek, float side, Color c) {
  if (b.far) return;
  for (int i = 0; i < 3; ++i) {
    // Gives -0.03, 0 and 0.03, which fans the whiskers out; the growing factor along the path
    // spreads the tips more than the roots.
    const float tilt = (static_cast<float>(i) - 1.f) * 0.03f;
    const Vector3 from = cheek + Vector3(side * 0.03f, tilt * 0.5f, 0);
    Rope(b, {from, from + Vector3(side * 0.09f, tilt, -0.01f), from + Vector3(side * 0.17f, tilt * 1.8f, -0.035f)},
         {0.005f}, c);
  }
}

// The nose, muzzle and mouth of each animal. Returns where the open mouth sits, in head space.
Vector3 Snoutwork(PartMesh& b, const Face& f, const PetLook& look, PartMesh& lowerBeak) {
  // The fixed pieces go into `b`, part of the head's mesh; `lowerBeak` receives triangles only in
  // the Beak case. The returned point becomes the pivot of the moving mouth.
  const Palette3& c = look.colours;
  switch (look.snout) {
    case Snout::Muzzle: {
      const Vector3 muzzle = f.At(0, -0.085f, -0.07f);
      Ball(b, muzzle, {0.27f, 0.19f, 0.18f}, c.light);
      Ball(b, muzzle + Vector3(0, 0.04f, 0.085f), {0.1f, 0.07f, 0.065f}, c.inner);
      Bead(b, muzzle + Vector3(0.018f, 0.058f, 0.112f), 0.025f, kShine);
      for (float side : {-1.f, 1.f})
        Rope(b, {muzzle + Vector3(side * 0.005f, -0.005f, 0.09f), muzzle + Vector3(side * 0.03f, -0.035f, 0.085f),
                 muzzle + Vector3(side * 0.06f, -0.028f, 0.075f)},
             {0.008f}, kLine);
      return muzzle + Vector3(0, -0.045f, 0.07f);
    }
    case Snout::Kitty:
    case Snout::Tiger:
    case Snout::Bunny: {
      for (float side : {-1.f, 1.f}) {
        const Vector3 cheek = f.At(side * 0.042f, -0.085f, -0.035f);
        Ball(b, cheek, {0.1f, 0.08f, 0.08f}, c.light);
        // Cats and tigers get whiskers whatever their extra is; a rabbit needs Extra::Whiskers, so
        // PetC, whose extra is Teeth, has none.
        if (look.snout != Snout::Bunny || look.extra == Extra::Whiskers) Whiskers(b, cheek, side, kLine);
      }
      Ball(b, f.At(0, -0.045f, 0.008f), {0.055f, 0.038f, 0.035f}, c.inner);
      Smile(b, f, -0.1f, 0.026f);
      if (look.extra == Extra::Teeth && !b.far)
        for (float side : {-1.f, 1.f})
          b.Add(*Mesh::RoundedBox(Vector3(1), 0.2f, 2), f.At(side * 0.012f, -0.128f, 0.0f), {0.022f, 0.03f, 0.01f},
                kShine);
      if (look.snout == Snout::Tiger)
        for (float x : {-0.08f, 0.f, 0.08f})
          FaceArc(b, f.centre, f.radii, {x, 0.2f}, 0.05f, 240, 300, 0.012f, c.accent);
      return f.At(0, -0.135f, -0.03f);
    }
    case Snout::Beak: {
      const Vector3 root = f.At(0, -0.06f, -0.05f);
      Spike(b, root, root + Vector3(0, -0.005f, 0.13f), 0.06f, c.inner);
      // Built around the origin, not in head space, so that it can swing about the pivot returned
      // below, while the upper half stays part of the head.
      Spike(lowerBeak, Vector3(0), Vector3(0, -0.01f, 0.09f), 0.045f, c.inner);
      return root + Vector3(0, -0.035f, 0.01f);
    }
    case Snout::Disc: {
      const Vector3 disc = f.At(0, -0.07f, 0.0f);
      // A cylinder stands upright by default; the quarter turn points it forwards, so its height
      // of 0.07 becomes the disc's depth. The nostrils sit 0.036 ahead, just at its front face.
      b.Add(Cylinder(b), disc, {0.17f, 0.07f, 0.13f}, c.accent, Rot::Euler(90, 0, 0));
      for (float side : {-1.f, 1.f}) Ball(b, disc + Vector3(side * 0.032f, 0, 0.036f), {0.026f, 0.04f, 0.012f}, c.inner);
      Smile(b, f, -0.14f, 0.028f);
      return f.At(0, -0.165f, -0.025f);
    }
    case Snout::Pointy: {
      const Vector3 snout = f.At(0, -0.075f, -0.06f);
      Ball(b, snout, {0.15f, 0.12f, 0.2f}, c.light);
      Bead(b, snout + Vector3(0, 0.01f, 0.105f), 0.05f, c.inner);
      for (float side : {-1.f, 1.f}) Whiskers(b, snout + Vector3(side * 0.03f, 0, 0.05f), side, kLine);
      return snout + Vector3(0, -0.05f, 0.06f);
    }
    case Snout::FacePatch: {
      // Two balls sunk 0.1 into the head, so only shallow caps show around the eyes.
      for (float side : {-1.f, 1.f}) Ball(b, f.At(side * 0.09f, 0.03f, -0.1f), {0.24f, 0.26f, 0.2f}, c.light);
      const Vector3 muzzle = f.At(0, -0.09f, -0.075f);
      Ball(b, muzzle, {0.3f, 0.2f, 0.19f}, c.light);
      for (float side : {-1.f, 1.f}) Bead(b, muzzle + Vector3(side * 0.02f, 0.03f, 0.093f), 0.02f, c.inner);
      // The arc is laid on the muzzle, not the head, so these radii are half the muzzle ball's
      // size. Resize the ball without them and the smile floats or sinks.
      FaceArc(b, muzzle, {0.15f, 0.1f, 0.095f}, {0, -0.005f}, 0.05f, 200, 340, 0.009f, kLine);
      return muzzle + Vector3(0, -0.04f, 0.08f);
    }
    case Snout::Long: {  // a horse's long nose, reaching out in front of the face
      const Vector3 bridge = f.At(0, -0.04f, -0.08f);
      Ball(b, bridge, {0.2f, 0.2f, 0.26f}, c.fur);
      // The muzzle hangs from the bridge, so moving the bridge carries the nose, nostrils and
      // mouth with it.
      const Vector3 muzzle = bridge + Vector3(0, -0.07f, 0.1f);
      Ball(b, muzzle, {0.27f, 0.15f, 0.2f}, c.light);
      for (float side : {-1.f, 1.f}) Ball(b, muzzle + Vector3(side * 0.06f, 0.03f, 0.088f), {0.022f, 0.03f, 0.012f}, c.inner);
      FaceArc(b, muzzle, {0.12f, 0.085f, 0.1f}, {0, -0.02f}, 0.045f, 205, 335, 0.008f, kLine);
      return muzzle + Vector3(0, -0.045f, 0.075f);
    }
    case Snout::Dragon: {
      const Vector3 snout = f.At(0, -0.08f, -0.065f);
      Ball(b, snout, {0.27f, 0.18f, 0.2f}, Color::Lerp(c.fur, c.light, 0.35f));
      for (float side : {-1.f, 1.f}) Ball(b, snout + Vector3(side * 0.04f, 0.035f, 0.09f), {0.025f, 0.02f, 0.012f}, c.inner);
      FaceArc(b, snout, {0.135f, 0.09f, 0.1f}, {0, -0.01f}, 0.055f, 200, 340, 0.008f, kLine);
      // A single fang, on the +x side only.
      Spike(b, snout + Vector3(0.035f, -0.045f, 0.075f), snout + Vector3(0.035f, -0.075f, 0.08f), 0.011f, kShine);
      return snout + Vector3(0, -0.045f, 0.075f);
    }
  }
  // The cases above cover the enum; this gives a sensible mouth position for a value outside it.
  return f.At(0, -0.12f, 0);
}

// Horns, tufts, manes and patches that sit on the head.
void HeadExtras(PartMesh& b, const Face& f, const PetLook& look) {
  const Palette3& c = look.colours;
  const Vector3 top = f.centre + Vector3(0, f.radii.y, 0);
  if (look.ears == Ears::None)  // the chick's tuft
    for (int i = -1; i <= 1; ++i)
      Ball(b, top + Vector3(i * 0.035f, 0.03f - std::abs(i) * 0.012f, 0.02f), {0.05f, 0.12f, 0.05f}, c.accent,
           Rot::Euler(0, 0, static_cast<float>(-i) * 28.f));
  // These horns are fixed to the head. The ear parts of such a pet are separate fins at the sides,
  // made in BuildEar.
  if (look.ears == Ears::Horns) {
    for (float side : {-1.f, 1.f})
      Spike(b, top + Vector3(side * 0.09f, -0.03f, -0.02f), top + Vector3(side * 0.12f, 0.12f, -0.08f), 0.04f, kHorn);
  }
  if (look.extra == Extra::Spikes)
    for (int i = 0; i < 3; ++i) {
      // Gives 0.05, -0.06 and -0.17, a row running from just before the crown to the back of the
      // head.
      const float z = 0.05f - i * 0.11f;
      // Finds the height of the skull at this z and sinks the base by 0.01 so no gap shows; the
      // max guards against a z outside the head.
      const Vector3 at = f.centre + Vector3(0, f.radii.y * std::sqrt(std::max(0.f, 1 - z * z / (f.radii.z * f.radii.z))) - 0.01f, z);
      Spike(b, at, at + Vector3(0, 0.07f, -0.03f), 0.035f, c.accent);
    }
  if (look.extra == Extra::Mane) {
    // Indexed directly by the crest loop below, so its five entries and the loop's count have to
    // change together.
    const Color rainbow[] = {c.accent, Color::Hex(0xffe38f), Color::Hex(0xa8e6cf), Color::Hex(0x9fd3f0), c.inner};
    // A crest of rainbow locks from the brow over the crown, standing up so it shows from the front,
    // and a forelock swept to one side.
    for (int i = 0; i < 5; ++i) {
      // Measured from straight ahead, with 90 degrees at the crown: the locks stand at 62, 88,
      // 114, 140 and 166, from brow to nape. The 1.06 then pushes them slightly out of the skull.
      const float angle = Mathf::Deg2Rad * (62.f + i * 26.f);
      const Vector3 at = f.centre + Vector3(0, std::sin(angle) * f.radii.y, std::cos(angle) * f.radii.z) * 1.06f;
      Ball(b, at, {0.11f, 0.16f, 0.12f}, rainbow[i], Rot::Euler(static_cast<float>(i) * 22.f - 30.f, 0, 0));
    }
    Ball(b, f.At(-0.06f, 0.19f, 0.0f), {0.15f, 0.08f, 0.07f}, rainbow[0], Rot::Euler(0, 0, 30));
    // The mane falls down one side of the neck.
    for (int i = 0; i < 3; ++i)
      Ball(b, f.centre + Vector3(0.25f - i * 0.01f, 0.12f - i * 0.12f, -0.1f - i * 0.03f), {0.11f, 0.17f, 0.13f},
           rainbow[(i + 1) % 5], Rot::Euler(0, 0, 12));
  }
  // Around the left eye only. It is wider than the eye, so a rim shows, and sunk deeper, so the
  // eye stays in front of it.
  if (look.extra == Extra::EarPatch) Ball(b, f.At(-kEyeX, kEyeY + 0.01f, -0.04f), {0.17f, 0.19f, 0.1f}, c.accent);
}

std::shared_ptr<Mesh> BuildHead(const PetLook& look, const PetRig::Layout& L, PetMeshes& out, Detail detail) {
  // Two meshes grow side by side here, as the snout step feeds both. Neither may be built before
  // that step has run.
  PartMesh b(detail), lowerBeak(detail);
  const Face f{L.headCentre, L.headRadii};
  Ball(b, f.centre, f.radii * 2.f, look.colours.fur);
  Eyes(b, f);
  // Besides returning the head, this method fills in the mouth pivot, the beak flag and the lid
  // pivots, and for a beak the mouth mesh too.
  out.mouthPivot = Snoutwork(b, f, look, lowerBeak);
  HeadExtras(b, f, look);
  out.beakMouth = look.snout == Snout::Beak;
  if (out.beakMouth) out.mouth = lowerBeak.Build(std::string(look.name) + "/Beak");
  // The same surface point as the eye in Eyes, raised by half the eye's height, so the lid hangs
  // from the eye's upper edge.
  for (int i = 0; i < 2; ++i) out.lidPivot[i] = f.At(i == 0 ? -kEyeX : kEyeX, kEyeY, -0.012f) + Vector3(0, kEyeSize.y * 0.5f, 0);
  return b.Build(std::string(look.name) + "/Head");
}

// An eyelid in its pivot's space (the top of the eye): a cap of fur with the line of a closed eye.
std::shared_ptr<Mesh> BuildLid(const PetLook& look, Detail detail) {
  PartMesh b(detail);
  // Half an eye below the pivot, which puts the cap over the eye itself, and slightly forward to
  // cover its front.
  const Vector3 centre{0, -kEyeSize.y * 0.5f, 0.006f};
  // A little larger than the eye in each direction: 0.067 against 0.06 in half width. Without the
  // margin the eye's surface would show through the closed lid.
  const Vector3 radii = Vector3(kEyeSize.x + 0.014f, kEyeSize.y + 0.01f, kEyeSize.z + 0.014f) * 0.5f;
  Ball(b, centre, radii * 2.f, look.colours.fur);
  FaceArc(b, centre, radii, {0, 0.012f}, 0.045f, 200, 340, 0.009f, kLine);
  return b.Build(std::string(look.name) + "/Lid");
}

// The open mouth, at full size; the model shows it shrunk to nothing while the mouth is shut.
std::shared_ptr<Mesh> BuildMouth(const PetLook& look, Detail detail) {
  PartMesh b(detail);
  // Centred on the origin, so that scaling it closes the mouth in place.
  Ball(b, Vector3(0), {0.09f, 0.085f, 0.04f}, kMouth);
  Ball(b, {0, -0.022f, 0.012f}, {0.06f, 0.035f, 0.028f}, kTongue);
  return b.Build(std::string(look.name) + "/Mouth");
}

// --- ears -----------------------------------------------------------------------------------------------------

// One ear in its pivot's space, for side -1 (left) or +1 (right). Empty for the chick.
std::shared_ptr<Mesh> BuildEar(const PetLook& look, float s, Vector3& pivot, const Face& f, Detail detail) {
  // The mesh is in ear space but `pivot` is written in head space. Multiplying sideways offsets
  // and roll angles by `s` mirrors one description to both sides.
  PartMesh b(detail);
  const Palette3& c = look.colours;
  const Vector3 top = f.centre + Vector3(0, f.radii.y, 0);
  switch (look.ears) {
    case Ears::Floppy:
      // The pivots sit within the head or close to its surface, so a turning ear keeps its root
      // covered.
      pivot = f.centre + Vector3(s * 0.22f, 0.17f, -0.03f);
      Ball(b, {s * 0.05f, -0.13f, 0}, {0.11f, 0.32f, 0.19f}, c.accent, Rot::Euler(0, 0, s * 12));
      break;
    case Ears::Pointed:
      pivot = top + Vector3(s * 0.15f, -0.05f, -0.03f);
      Spike(b, Vector3(0), {s * 0.05f, 0.2f, -0.01f}, 0.09f, c.accent, 0.45f);
      Spike(b, {0, 0.01f, 0.022f}, {s * 0.045f, 0.16f, 0.02f}, 0.055f, c.inner, 0.3f);
      break;
    case Ears::Pony:  // small leaves, set back behind the mane
      pivot = f.centre + Vector3(s * 0.16f, f.radii.y * 0.82f, -0.1f);
      Ball(b, {s * 0.02f, 0.07f, 0}, {0.08f, 0.17f, 0.05f}, c.fur, Rot::Euler(0, 0, -s * 18));
      Ball(b, {s * 0.02f, 0.07f, 0.016f}, {0.045f, 0.12f, 0.025f}, c.accent, Rot::Euler(0, 0, -s * 18));
      break;
    case Ears::Long:
      pivot = top + Vector3(s * 0.085f, -0.04f, -0.02f);
      Ball(b, {s * 0.025f, 0.2f, 0}, {0.11f, 0.44f, 0.07f}, c.fur, Rot::Euler(0, 0, -s * 7));
      Ball(b, {s * 0.025f, 0.2f, 0.022f}, {0.055f, 0.33f, 0.035f}, c.inner, Rot::Euler(0, 0, -s * 7));
      break;
    case Ears::Flap:  // soft triangles flopping forward over the brow
      pivot = top + Vector3(s * 0.16f, -0.05f, 0.02f);
      Ball(b, {s * 0.04f, 0.06f, 0.03f}, {0.15f, 0.17f, 0.05f}, c.accent, Rot::Euler(-40, 0, -s * 25));
      Ball(b, {s * 0.04f, 0.062f, 0.045f}, {0.09f, 0.11f, 0.02f}, c.inner, Rot::Euler(-40, 0, -s * 25));
      break;
    case Ears::Big:
      pivot = top + Vector3(s * 0.19f, -0.06f, -0.02f);
      Ball(b, {s * 0.07f, 0.1f, 0}, {0.3f, 0.3f, 0.06f}, c.fur);
      // The inner disc is thinner but moved forward: its front is at 0.037 against the outer ear's
      // 0.03, so it shows in front and stays hidden behind.
      Ball(b, {s * 0.07f, 0.1f, 0.022f}, {0.2f, 0.2f, 0.03f}, c.inner);
      break;
    case Ears::Side:
      pivot = f.centre + Vector3(s * f.radii.x * 0.95f, 0.03f, -0.02f);
      Ball(b, {s * 0.03f, 0, 0}, {0.07f, 0.18f, 0.18f}, c.fur);
      Ball(b, {s * 0.045f, 0, 0.01f}, {0.04f, 0.12f, 0.12f}, c.light);
      break;
    case Ears::Round:
      pivot = top + Vector3(s * 0.17f, -0.05f, -0.02f);
      Ball(b, {0, 0.04f, 0}, {0.14f, 0.13f, 0.06f}, c.fur);
      Ball(b, {0, 0.035f, 0.018f}, {0.08f, 0.075f, 0.03f}, c.light);
      // A darker back for the ear, set behind the fur so that it shows from the rear.
      Ball(b, {0, 0.045f, -0.02f}, {0.12f, 0.11f, 0.03f}, c.accent);
      break;
    case Ears::Horns:
      pivot = f.centre + Vector3(s * f.radii.x * 0.92f, 0.06f, -0.03f);
      Spike(b, Vector3(0), {s * 0.13f, 0.03f, -0.05f}, 0.05f, c.accent);
      break;
    case Ears::None:
      // There is no ear, but the pivot still gets a valid value; the mesh comes out empty, not
      // null.
      pivot = top;
      break;
  }
  return b.Build(std::string(look.name) + (s < 0 ? "/EarL" : "/EarR"));
}

// --- body, legs, tail, wings ---------------------------------------------------------------------------------

void Stripes(PartMesh& b, Vector3 radii, Color c) {
  for (float z : {-0.16f, -0.05f, 0.06f, 0.15f}) {
    // How much narrower the ellipsoid is at this z than at its middle, so the bands near the chest
    // and rump hug the body. Beyond the body's end it is 0.
    const float shrink = std::sqrt(std::max(0.f, 1 - z * z / (radii.z * radii.z)));
    for (float side : {-1.f, 1.f}) {
      std::vector<Vector3> path;
      for (int i = 0; i <= 6; ++i) {
        // Runs from 35 to 89 degrees on the right and from 145 to 91 on the left, leaving a narrow
        // gap along the spine.
        const float a = Mathf::Deg2Rad * (side < 0 ? 180.f - (35.f + i * 9.f) : 35.f + i * 9.f);
        // The extra 1 percent lifts the stripe off the coat, which would otherwise swallow more of
        // it.
        path.push_back({std::cos(a) * radii.x * shrink * 1.01f, std::sin(a) * radii.y * shrink * 1.01f, z});
      }
      // At 0.032 across, the stripes fall below kFarSmallest, so Rope leaves them out of the far
      // mesh.
      Rope(b, path, {0.016f}, c);
    }
  }
}

std::shared_ptr<Mesh> BuildBody(const PetLook& look, const PetRig::Layout& L, Detail detail) {
  PartMesh b(detail);
  const Palette3& c = look.colours;
  const Vector3 r = L.bodyRadii;
  if (look.plan == BodyPlan::FourLegs) {
    Ball(b, Vector3(0), r * 2.f, c.fur);
    // Smaller than the coat but moved down and forward, so that it comes through at the belly and
    // chest and not at the back.
    Ball(b, {0, -0.05f, 0.04f}, {r.x * 1.55f, r.y * 1.5f, r.z * 1.6f}, c.light);
    if (look.extra == Extra::EarPatch) Ball(b, {0.07f, 0.12f, -0.08f}, {0.24f, 0.14f, 0.26f}, c.accent);
    if (look.extra == Extra::Stripes) Stripes(b, r, c.accent);
    if (look.extra == Extra::Mane)
      for (int i = 0; i < 3; ++i)
        Ball(b, {0, r.y * 0.9f - i * 0.02f, 0.2f - i * 0.1f}, {0.12f, 0.1f, 0.14f},
             i == 1 ? Color::Hex(0xffe38f) : c.accent);
  } else {
    // A tall ball and a lower, wider one overlap to make a pear shape that sits firmly.
    Ball(b, {0, 0.03f, 0}, {r.x * 1.9f, r.y * 2.f, r.z * 2.f}, c.fur);
    Ball(b, {0, -0.07f, 0}, {r.x * 2.1f, r.y * 1.4f, r.z * 2.1f}, c.fur);
    Ball(b, {0, -0.04f, r.z * 0.72f}, {r.x * 1.3f, r.y * 1.45f, r.z * 1.0f}, c.light);
    if (look.extra == Extra::Spikes)
      for (int i = 0; i < 3; ++i) {
        // A row down the back, the bases slightly inside the body so the spikes grow out of it.
        const Vector3 at{0, 0.12f - i * 0.11f, -r.z * 0.95f + i * 0.005f};
        Spike(b, at, at + Vector3(0, 0.04f, -0.07f), 0.035f, c.accent);
      }
  }
  return b.Build(std::string(look.name) + "/Body");
}

// A leg from its pivot straight down to the ground, a paw at its foot. Arms hang outwards.
std::shared_ptr<Mesh> BuildLeg(const PetLook& look, const PetRig::Layout& L, int index, Detail detail) {
  PartMesh b(detail);
  const Palette3& c = look.colours;
  // Even indices are left and odd ones right; 0 and 1 are the front legs or arms, 2 and 3 the back
  // legs or feet. The layout's pivots follow the same order.
  const float side = (index % 2 == 0) ? -1.f : 1.f;
  const Color paw = look.ears == Ears::Pony ? c.inner : (look.snout == Snout::Beak ? c.inner : c.light);
  if (look.plan == BodyPlan::FourLegs) {
    const float length = L.legLength;
    // Starts slightly above the pivot to hide the joint. It ends 0.075 above the ground, the same
    // as its radius, so near by the round end just reaches the floor.
    Limb(b, Vector3(0, 0.02f, 0), {0, -length + 0.075f, 0}, 0.075f, c.fur);
    Ball(b, {0, -length + 0.04f, 0.03f}, {0.165f, 0.09f, 0.2f}, paw);
  } else if (index < 2) {  // an arm; the chick has wings instead
    // An empty mesh instead of null keeps all four leg slots filled, so callers can treat the pets
    // alike.
    if (look.extra == Extra::Wings) return b.Build(std::string(look.name) + "/NoArm");
    const Vector3 hand{side * 0.07f, -L.armLength + 0.06f, 0.05f};
    Limb(b, Vector3(0), hand, 0.06f, c.fur);
    Bead(b, hand, 0.11f, c.light);
  } else {  // a foot
    Limb(b, Vector3(0), {0, -L.legLength + 0.05f, 0}, 0.07f, look.snout == Snout::Beak ? c.inner : c.fur);
    // Half of the foot's height equals its lift of 0.04, which puts the sole exactly on the
    // ground.
    Ball(b, {0, -L.legLength + 0.04f, 0.05f}, {0.15f, 0.08f, 0.23f}, paw);
  }
  return b.Build(std::string(look.name) + "/Leg" + std::to_string(index));
}

std::shared_ptr<Mesh> BuildTail(const PetLook& look, Detail detail) {
  PartMesh b(detail);
  const Palette3& c = look.colours;
  // Tails start at or close to the origin, which is the joint they wag around, and most lead
  // backwards along -z.
  switch (look.tail) {
    case Tail::Wag:
      Rope(b, {{0, 0, 0}, {0, 0.08f, -0.07f}, {0, 0.17f, -0.09f}, {0, 0.23f, -0.06f}}, {0.045f, 0.04f, 0.035f, 0.03f}, c.fur);
      Bead(b, {0, 0.235f, -0.06f}, 0.07f, c.light);
      break;
    case Tail::Long:
      Rope(b, {{0, 0, 0}, {0, 0.04f, -0.12f}, {0, 0.14f, -0.21f}, {0, 0.29f, -0.22f}, {0, 0.39f, -0.15f}}, {0.035f}, c.fur);
      Bead(b, {0, 0.39f, -0.15f}, 0.08f, c.accent);
      break;
    case Tail::Pompom:
      Ball(b, {0, 0, -0.04f}, Vector3(0.17f), c.light);
      break;
    case Tail::Feathers:
      for (int i = -1; i <= 1; ++i)
        Spike(b, Vector3(0), {i * 0.05f, 0.09f, -0.1f}, 0.04f, c.accent);
      break;
    case Tail::Curly: {
      std::vector<Vector3> path;
      for (int i = 0; i <= 20; ++i) {
        // Twenty steps of 0.45 radians make 9 radians, nearly one and a half turns, while z creeps
        // back from -0.02 to -0.14 and draws the circle out into a corkscrew.
        const float a = i * 0.45f;
        path.push_back({0.045f * std::sin(a), 0.03f + 0.045f * std::cos(a) - 0.045f, -0.02f - i * 0.006f});
      }
      Rope(b, path, {0.022f}, c.accent);
      break;
    }
    case Tail::Thin:
      Rope(b, {{0, 0, 0}, {0, -0.08f, -0.14f}, {0.04f, -0.14f, -0.28f}, {0.1f, -0.12f, -0.38f}, {0.16f, -0.05f, -0.42f}},
           {0.02f, 0.018f, 0.015f, 0.012f, 0.01f}, c.inner);
      break;
    case Tail::Curl: {
      std::vector<Vector3> path = {{0, 0, 0}, {0, -0.03f, -0.14f}, {0, 0.08f, -0.26f}, {0, 0.26f, -0.28f}};
      for (int i = 1; i <= 8; ++i) {
        // Eight steps of 40 degrees make most of a circle with radius 0.07. The shift of 1.6
        // radians starts it near the last point of the rising part, so the tail runs on without a
        // kink.
        const float a = Mathf::Deg2Rad * (i * 40.f);
        path.push_back({0, 0.33f + 0.07f * std::sin(a - 1.6f), -0.21f - 0.07f * std::cos(a - 1.6f)});
      }
      Rope(b, path, {0.032f}, c.fur);
      break;
    }
    case Tail::Flowing: {
      const Color locks[] = {c.accent, Color::Hex(0xffe38f), Color::Hex(0xa8e6cf)};
      for (int i = 0; i < 3; ++i) {
        // Gives -0.035, 0 and 0.035 at the root; the path doubles this by its end, so the locks
        // fan out as they fall.
        const float x = (i - 1) * 0.035f;
        Rope(b, {{x, 0, 0}, {x, -0.02f, -0.12f}, {x * 1.6f, -0.12f, -0.2f}, {x * 2.f, -0.26f, -0.21f}},
             {0.05f, 0.05f, 0.045f, 0.03f}, locks[i]);
      }
      break;
    }
    case Tail::Striped: {
      const std::vector<Vector3> path = {{0, 0, 0}, {0, 0.03f, -0.1f}, {0, 0.1f, -0.2f}, {0, 0.2f, -0.26f},
                                         {0, 0.32f, -0.27f}, {0, 0.4f, -0.22f}};
      // One tube has one colour, so each of the five segments is its own rope, beginning with fur.
      // Their shared points, with round ends near by, hide the joins.
      for (size_t i = 0; i + 1 < path.size(); ++i)
        Rope(b, {path[i], path[i + 1]}, {0.036f}, i % 2 == 0 ? c.fur : c.accent);
      Bead(b, path.back(), 0.08f, c.accent);
      break;
    }
    case Tail::Spade: {
      const std::vector<Vector3> path = {{0, 0, 0}, {0, -0.1f, -0.12f}, {0.04f, -0.17f, -0.24f}, {0.1f, -0.18f, -0.32f}};
      Rope(b, path, {0.09f, 0.07f, 0.05f, 0.035f}, c.fur);
      // The far version replaces the heart with a flattened ball at the same place and angle,
      // which gives a similar outline for fewer triangles.
      if (b.far) Ball(b, path.back() + Vector3(0.05f, 0.01f, -0.05f), {0.18f, 0.16f, 0.05f}, c.accent, Rot::Euler(-75, 55, 0));
      else b.Add(*Shapes::Heart(0.2f, 0.06f), path.back() + Vector3(0.05f, 0.01f, -0.05f), Vector3(1), c.accent,
                 Rot::Euler(-75, 55, 0));
      // Spikes on the second and third points, leaving the root and the spade free.
      for (int i = 0; i < 2; ++i) Spike(b, path[static_cast<size_t>(i + 1)], path[static_cast<size_t>(i + 1)] + Vector3(0, 0.06f, -0.02f), 0.025f, c.accent);
      break;
    }
  }
  return b.Build(std::string(look.name) + "/Tail");
}

std::shared_ptr<Mesh> BuildWing(const PetLook& look, float s, Detail detail) {
  PartMesh b(detail);
  const Palette3& c = look.colours;
  // Build calls this only for Wings and Spikes, so whatever is not Wings here is the dragon.
  if (look.extra == Extra::Wings) {  // a chick's soft little wing
    Ball(b, {s * 0.02f, -0.05f, 0}, {0.07f, 0.2f, 0.16f}, c.accent, Rot::Euler(0, 0, s * 18));
  } else {  // a dragon's, two rounded lobes
    Ball(b, {s * 0.09f, 0.06f, -0.03f}, {0.18f, 0.14f, 0.03f}, c.accent, Rot::Euler(0, s * 30, s * 25));
    Ball(b, {s * 0.1f, -0.02f, -0.04f}, {0.14f, 0.1f, 0.03f}, c.accent, Rot::Euler(0, s * 30, -s * 10));
  }
  return b.Build(std::string(look.name) + (s < 0 ? "/WingL" : "/WingR"));
}

std::shared_ptr<PetMeshes> Build(const PetLook& look, Detail detail) {
  auto out = std::make_shared<PetMeshes>();
  const PetRig::Layout& L = PetRig::LayoutOf(look.plan);
  const Face f{L.headCentre, L.headRadii};
  out->body = BuildBody(look, L, detail);
  // Has to come before the mouth below: for a beak it stores the mouth mesh itself, and the null
  // test then keeps the ordinary mouth from replacing it.
  out->head = BuildHead(look, L, *out, detail);
  out->earL = BuildEar(look, -1, out->earPivot[0], f, detail);
  out->earR = BuildEar(look, 1, out->earPivot[1], f, detail);
  // The lid is symmetrical, so both eyes share one mesh; a change to either one changes both.
  out->lidL = out->lidR = BuildLid(look, detail);
  if (!out->mouth) out->mouth = BuildMouth(look, detail);
  for (int i = 0; i < 4; ++i) out->legs[i] = BuildLeg(look, L, i, detail);
  out->tail = BuildTail(look, detail);
  // Other pets keep null wings, so users of PetMeshes must test for that. The animation uses the
  // same condition.
  if (look.extra == Extra::Wings || look.extra == Extra::Spikes) {
    out->wingL = BuildWing(look, -1, detail);
    out->wingR = BuildWing(look, 1, detail);
  }
  return out;
}

// Drops the triangles of no area (a sphere's rings meeting at its poles): a quarter of a coarse sphere's.
std::shared_ptr<Mesh> WithoutSlivers(std::shared_ptr<Mesh> mesh) {
  std::vector<uint32_t> kept;
  const auto& v = mesh->vertices;
  // Going on only while three indices remain drops an incomplete last triangle instead of reading
  // past the end.
  for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    const uint32_t a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
    // The cross product's length is twice the triangle's area, so corners that coincide or lie in
    // a line give about 0. The vertices stay; only the indices are thinned out.
    if (glm::length(glm::cross(v[b] - v[a], v[c] - v[a])) > 1e-9f) kept.insert(kept.end(), {a, b, c});
  }
  mesh->triangles = std::move(kept);
  // Edits the given mesh in place, so it has to be told that its data changed. Pass a mesh nobody
  // else is using yet, not a cached one.
  mesh->MarkChanged();
  return mesh;
}

}  // namespace

std::shared_ptr<const PetMeshes> MeshesOf(int tag, Detail detail) {
  const PetLook& look = LookOf(tag);
  // The detail is part of the key; without it, whichever version was asked for first would be
  // served for both.
  const std::string key = "PetArt/Meshes/" + std::string(look.name) + (detail == Detail::Far ? "/Far" : "");
  return ResourceCache::Get().GetOrMake<PetMeshes>(key, [&look, detail] { return Build(look, detail); });
}

std::shared_ptr<Mesh> FarMeshOf(int tag) {
  const PetLook& look = LookOf(tag);
  return ResourceCache::Get().GetOrMake<Mesh>("PetArt/FarMesh/" + std::string(look.name), [&look, tag] {
    // Fetches the parts from inside another entry's maker, so the cache must allow nested calls.
    // The parts stay cached beside the merged mesh.
    const PetMeshes& m = *MeshesOf(tag, Detail::Far);
    const PetRig::Layout& L = PetRig::LayoutOf(look.plan);
    MeshBuilder merged;
    const auto add = [&merged](const std::shared_ptr<Mesh>& mesh, const Vector3& at) {
      // Skips null wings as well as the empty ears and arms of the chick. White leaves the parts'
      // own colours as they are.
      if (mesh && !mesh->triangles.empty()) merged.Add(*mesh, TRS(at, Rot::identity, Vector3(1)), Color::White());
    };
    add(m.body, Vector3(0));
    add(m.head, L.head);
    // Ear and mouth pivots are in head space, so the head's position is added. Legs, tail and
    // wings hang directly from the body. The offsets are the rest pose, so the merged mesh cannot
    // move its parts.
    add(m.earL, L.head + m.earPivot[0]);
    add(m.earR, L.head + m.earPivot[1]);
    // Open eyes show no lids; a shut mouth is hidden in the face, but a beak's lower half always shows.
    if (m.beakMouth) add(m.mouth, L.head + m.mouthPivot);
    for (int i = 0; i < 4; ++i) add(m.legs[i], L.legs[i]);
    add(m.tail, L.tail);
    // The layout gives the right wing's pivot; the left one is its mirror image in x.
    add(m.wingL, {-L.wing.x, L.wing.y, L.wing.z});
    add(m.wingR, L.wing);
    // Done after merging, so one pass covers all the parts.
    return WithoutSlivers(merged.Build(std::string(look.name) + "/Far"));
  });
}

std::shared_ptr<Material> PetMaterial() {
  // Shared by all the pets, so changing a setting on the returned material changes every pet drawn
  // with it.
  return ResourceCache::Get().GetOrMake<Material>("PetArt/Material", [] {
    auto m = Material::Lit(Color::White());
    m->name = "Pet";
    m->smoothness = 0.3f;
    return m;
  });
}

}  // namespace brimble::PetArt
