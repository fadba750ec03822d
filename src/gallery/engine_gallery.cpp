/*
 * Builds a demonstration scene entirely from code: a 3D stage of generated meshes, materials and
 * effects, with a UI laid over it. RegisterEngineGallery gives the engine two functions,
 * PrepareGallery for the slow loading work and BuildGallery for creating the objects. The builders
 * only create and wire things up; later movement comes from the small components' per-frame
 * methods, the tweens and the particles. The emoji lists are shared by both halves, so that what
 * is prepared is also what the UI draws.
 */
#include "gallery/engine_gallery.h"

#include <cmath>
#include <string>

#include "content/fonts.h"
#include "content/music_library.h"
#include "content/palette.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_tweener.h"

namespace brimble {

namespace {

// The UI's emoji: decoded on the loading worker (see PrepareGallery), drawn on the first frame.
constexpr const char* kFaces[] = {"🐶", "🐱", "🐰", "🦊", "🐼"};
// BuildWidgetColumn indexes this list from 0 to 11, so it needs at least 12 entries.
constexpr const char* kFood[] = {"🍎", "🍌", "🍓", "🥕", "🍪", "🧁", "🍉", "🍇", "🥛", "🍩", "🍕", "🍒"};

// --- small behaviours of the gallery ---------------------------------------------------------------------

// Turns its object slowly about the vertical axis.
class Spin : public Component {
 public:
  float degreesPerSecond = 30.f;
  // Scaling by the frame time keeps the speed the same at any frame rate; at 30 degrees per second
  // a full turn takes 12 seconds.
  void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Fills the bar from empty to full, over and over.
class Filler : public Component {
 public:
  Ref<UIProgressBar> bar;
  Ref<UILabel> label;
  void Update() override {
    if (!bar) return;
    // A quarter per second gives a 4 second cycle: at 5 seconds the product is 1.25, which wraps
    // to 0.25 and reads "25%".
    const float v = Mathf::Repeat(Time::time() * 0.25f, 1.f);
    bar->SetValue(v);
    if (label) label->text = std::to_string(static_cast<int>(v * 100)) + "%";
  }
};

// Squashes and stretches a mesh through its blend shape.
class Breathe : public Component {
 public:
  void Update() override {
    // The sine swings between -1 and 1, so the weight runs from 0 to 100 around a middle of 50.
    // Index 0 is the "Squash" shape added in BuildStage.
    if (auto* r = GetComponent<MeshRenderer>()) r->SetBlendShapeWeight(0, 50.f + 50.f * std::sin(Time::time() * 2.f));
  }
};

// Scrolls the material's texture.
class ScrollTexture : public Component {
 public:
  void Update() override {
    // The offset wraps after 5 seconds. With a repeating texture, an offset of 1 looks the same as
    // 0, so the jump back cannot be seen.
    if (auto* r = GetComponent<MeshRenderer>()) r->material().mainTextureOffset.x = Mathf::Repeat(Time::time() * 0.2f, 1.f);
  }
};

// The immediate-mode GUI corner: a label, a button and a slider drawn from code every frame.
class GuiCorner : public Component {
 public:
  float volume = 0.6f;
  int presses = 0;
  void OnGUI() override {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Sizes below are written for a screen 720 high and scaled by this factor: at a height of 1080
    // it is 1.5, and the 300 wide box becomes 450 pixels.
    const float s = h / 720.f;
    // Measured from the top, the box begins 112 units above the bottom edge and is 100 high, which
    // leaves a gap of 12. The three rows start at 0, 34 and 66 and end at 98, inside it.
    const Rect box{w * 0.5f + 60 * s, h - 112 * s, 300 * s, 100 * s};
    GUIStyle text;
    text.fontSize = static_cast<int>(20 * s);
    text.textColor = Palette::Ink;
    GUI::Label({box.x, box.y, box.width, 30 * s}, "Immediate GUI: volume " + std::to_string(static_cast<int>(volume * 100)), text);
    GUIStyle thumb;
    thumb.normalBackground = knob_;
    thumb.fixedWidth = thumb.fixedHeight = 26 * s;
    // The slider keeps no state of its own: it is given the current value and returns the new one,
    // which must be stored or a drag would be lost by the next call.
    volume = GUI::HorizontalSlider({box.x, box.y + 34 * s, box.width, 26 * s}, volume, 0.f, 1.f, {}, thumb);
    GUIStyle button = text;
    button.textColor = Palette::OnColour;
    // The caption is built before the press is counted, so the new number appears the next time
    // the GUI is drawn.
    if (GUI::Button({box.x, box.y + 66 * s, 140 * s, 32 * s}, "Press (" + std::to_string(presses) + ")", button)) ++presses;
  }
  void Awake() override {
    // Made once here because OnGUI runs over and over. The alpha is the distance left to the rim,
    // clamped to 0..1, which gives a disc with a soft edge: 14 pixels from the centre is solid, 15
    // is half clear and 16 is empty.
    knob_ = Texture::Generate(32, 32, [](int x, int y) {
      const float dx = x - 15.5f, dy = y - 15.5f;
      return Palette::Coral.WithAlpha(Mathf::Clamp01(15.5f - std::sqrt(dx * dx + dy * dy)));
    });
  }

 private:
  std::shared_ptr<Texture> knob_;
};

// Counts taps of the gallery's button on its label ("Taps: 3").
class TapCounter : public Component {
 public:
  Ref<UILabel> label;
  int taps = 0;
  void Tapped() {
    ++taps;
    if (label) label->text = "Taps: " + std::to_string(taps);
  }
};

// --- the 3D stage ------------------------------------------------------------------------------------------

std::shared_ptr<Texture> Checker(Color a, Color b) {
  // Squares are 8 pixels wide: pixel (0, 0) gets b and (8, 0) gets a. Eight squares fit along each
  // side, an even number, so the colours still alternate where two copies of the texture meet.
  auto t = Texture::Generate(64, 64, [&](int x, int y) { return ((x / 8 + y / 8) % 2) ? a : b; });
  t->filterMode = FilterMode::Trilinear;
  // The ground repeats this texture many times over, which needs wrapping rather than a clamped
  // edge.
  t->wrapMode = TextureWrapMode::Repeat;
  return t;
}

std::shared_ptr<Texture> Stripes() {
  auto t = Texture::Generate(64, 8, [](int x, int) {
    const Color colours[] = {Palette::Coral, Palette::Butter, Palette::Mint, Palette::Sky, Palette::Lilac};
    // Each band is 13 pixels wide, except the last, which takes the 12 that remain: x = 51 gives
    // 3, and 52 to 63 give 4. A wider texture would begin the colours again.
    return colours[(x / 13) % 5];
  });
  // Needed by the scrolling cylinder, which shows the stripes three times and keeps moving their
  // offset.
  t->wrapMode = TextureWrapMode::Repeat;
  return t;
}

// The position is local to the parent and the scale is the same on all axes. The renderer is
// returned so that callers can go on to adjust the material or add a behaviour to its object.
MeshRenderer& Shape(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                    Vector3 position, float scale = 0.8f) {
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalScale(Vector3(scale));
  return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void BuildStage() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0, 3.4f, -8.6f});
  // Comes after the position is set, because the direction to look in depends on where the camera
  // stands.
  cameraObject.transform().LookAt(Vector3(0, 0.5f, 0.6f));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 42;
  camera.clearFlags = CameraClearFlags::Skybox;
  camera.backgroundColor = Color::Hex(0xcfe8f5);

  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetRotation(Rot::Euler(50, -35, 0));
  sun.AddComponent<Light>().intensity = 0.72f;
  RenderSettings::SetAmbientLight(Color::Hex(0x5c5873));

  GameObject& stage = GameObject::Create("Stage");
  // The tiling of 20 by 12 follows the plane's 40 by 24, so each copy of the checker covers 2 by 2
  // units and its squares stay square.
  Shape(stage.transform(), "Ground", Mesh::Plane(40, 24, 8), Material::Lit(Color::White(), Checker(Color::Hex(0xd9efc6), Color::Hex(0xc2e3ab))),
        {0, -0.01f, 4.f}, 1.f).material().mainTextureScale = {20, 12};

  // Back row: every generated shape.
  struct Primitive { const char* name; std::shared_ptr<Mesh> mesh; Color colour; };
  const Primitive shapes[] = {
      {"Box", Mesh::Box(), Palette::Coral},         {"Sphere", Mesh::Sphere(), Palette::Sky},
      {"Cylinder", Mesh::Cylinder(), Palette::Mint}, {"Cone", Mesh::Cone(), Palette::Butter},
      {"Capsule", Mesh::Capsule(0.35f, 1.2f), Palette::Lilac}, {"Pyramid", Mesh::Pyramid(), Palette::Honey},
      {"Torus", Mesh::Torus(0.38f, 0.14f), Palette::Rose}, {"RoundedBox", Mesh::RoundedBox({1, 1, 1}, 0.22f), Palette::Leaf},
  };
  // Eight shapes 0.9 apart starting at -3.15 end at 3.15, which centres the row. Adding or
  // removing a shape calls for a new start value.
  float x = -3.15f;
  for (const auto& p : shapes) {
    MeshRenderer& r = Shape(stage.transform(), p.name, p.mesh, Material::Lit(p.colour), {x, 0.45f, 2.2f}, 0.72f);
    r.gameObject().AddComponent<Spin>().degreesPerSecond = 25.f;
    // Wrapped in a std::string so that the text is compared; comparing two plain char pointers
    // would compare addresses.
    if (std::string(p.name) == "Torus") r.transform().SetLocalEulerAngles({60, 0, 0});
    x += 0.9f;
  }

  // Front row: the kinds of material.
  auto glass = Material::Transparent(Palette::Sea.WithAlpha(0.45f));
  auto glow = Material::SelfLit(Palette::Honey, Color::Hex(0x806020));
  Shape(stage.transform(), "Lit", Mesh::Sphere(), Material::Lit(Palette::Peach), {-2.4f, 0.4f, 0.3f}, 0.75f);
  Shape(stage.transform(), "Unlit", Mesh::Sphere(), Material::Unlit(Palette::Peach), {-1.45f, 0.4f, 0.3f}, 0.75f);
  Shape(stage.transform(), "SelfLit", Mesh::Sphere(), glow, {-0.5f, 0.4f, 0.3f}, 0.75f);
  Shape(stage.transform(), "Textured", Mesh::Box(), Material::Lit(Color::White(), Checker(Palette::Coral, Palette::Cream)), {0.45f, 0.4f, 0.3f}, 0.7f)
      .gameObject().AddComponent<Spin>();
  MeshRenderer& scrolling = Shape(stage.transform(), "Scrolling", Mesh::Cylinder(), Material::Lit(Color::White(), Stripes()), {1.4f, 0.4f, 0.3f}, 0.7f);
  scrolling.material().mainTextureScale = {3, 1};
  scrolling.gameObject().AddComponent<ScrollTexture>();

  auto squash = Mesh::Sphere(0.5f, 32, 16);
  std::vector<Vector3> deltas;
  // One offset per vertex, in the mesh's own vertex order. At full weight the sphere widens by 35%
  // and flattens by as much: x = 0.5 moves to 0.675 and y = 0.5 to 0.325.
  for (const Vector3& v : squash->vertices) deltas.push_back({v.x * 0.35f, -v.y * 0.35f, v.z * 0.35f});
  squash->AddBlendShape("Squash", deltas);
  Shape(stage.transform(), "BlendShape", squash, Material::Lit(Palette::Rose), {2.35f, 0.4f, 0.3f}, 0.75f)
      .gameObject().AddComponent<Breathe>();
  // The glass in front of the row shows blending over what is behind it.
  Shape(stage.transform(), "Transparent", Mesh::RoundedBox({2.2f, 1.0f, 0.12f}, 0.06f), glass, {1.9f, 0.5f, -0.55f}, 1.f);

  // Sprites, emoji, lines, 3D text and particles.
  RenderSystem* render = RenderSystem::Current();
  // These three also appear in kFaces, so PrepareGallery has already asked for them on the worker.
  const char* emoji[] = {"🐶", "🐱", "🐰"};
  for (int i = 0; i < 3; ++i) {
    GameObject& go = GameObject::Create(std::string("Emoji") + std::to_string(i), &stage.transform());
    go.transform().SetLocalPosition({-3.0f + i * 0.7f, 1.75f, 3.4f});
    auto& sprite = go.AddComponent<SpriteRenderer>();
    // Without a render system there is no font source for the emoji; the sprite then stays unset,
    // and the check on the next line skips its scale.
    if (render) sprite.sprite = Sprite::Create(render->fonts().EmojiTexture(emoji[i], 128), emoji[i]);
    if (sprite.sprite) sprite.sprite->pixelsPerUnit = 200;
  }
  GameObject& sign = GameObject::Create("Sign", &stage.transform());
  sign.transform().SetLocalPosition({0.6f, 1.8f, 3.4f});
  TextMesh& text = sign.AddComponent<TextMesh>("Brimble 3D text");
  text.characterSize = 0.42f;
  text.color = Palette::Ink;
  text.fontStyle = FontStyle::Bold;

  GameObject& rainbow = GameObject::Create("Line", &stage.transform());
  LineRenderer& line = rainbow.AddComponent<LineRenderer>();
  std::vector<Vector3> points;
  // The bound is inclusive, so there are 41 points for 40 segments, running from x = -3.3 to 3.3,
  // with heights between 1.13 and 1.37.
  for (int i = 0; i <= 40; ++i) points.push_back({-3.3f + i * 0.165f, 1.25f + 0.12f * std::sin(i * 0.45f), 3.0f});
  line.SetPositions(points);
  line.startColor = Palette::Coral;
  line.endColor = Palette::Sky;
  line.SetWidth(0.07f);

  GameObject& sparkle = GameObject::Create("Sparkles", &stage.transform());
  sparkle.transform().SetLocalPosition({-0.5f, 0.75f, 0.3f});
  ParticleSystem& particles = sparkle.AddComponent<ParticleSystem>();
  particles.emissionRate = 30;
  particles.startSpeed = 1.4f;
  particles.gravity = 1.5f;
  particles.startSize = 0.14f;
  particles.startColor = Palette::Honey.WithAlpha(0.8f);
  particles.endColor = Palette::Coral.WithAlpha(0);
  particles.blend = BlendMode::Additive;
  // A burst at the start, so the fountain is already visible before the steady emission has built
  // up.
  particles.Emit(30);
}

// --- the UI ------------------------------------------------------------------------------------------------

UISprite& Card(Transform& parent, const char* name, Vector2 position, Vector2 size) {
  // The shadow is the same size as the card, moved 4 to the right and 6 down. It takes no touches,
  // so the strip that shows past the card does not catch them.
  UISprite& shadow = UIFactory::Sprite(parent, (std::string(name) + "Shadow").c_str(), position + Vector2(4, -6), size, Palette::Shadow, 22);
  shadow.raycastTarget = false;
  UISprite& card = UIFactory::Sprite(parent, name, position, size, Palette::Paper.WithAlpha(0.93f), 22);
  // Lifts the card above its shadow; content placed on a card has to lie higher still, as the
  // icons and tween squares do with depths of 3 and 4.
  card.depth = 1;
  return card;
}

void Heading(Transform& parent, const char* name, const char* text, Vector2 position) {
  UILabel& label = UIFactory::Label(parent, name, text, FontSizes::Small, Palette::InkSoft, position);
  label.fontStyle = FontStyle::Bold;
}

void BuildTextColumn(Transform& ui) {
  GameObject& column = UIFactory::Panel(ui, "Text", 1);
  column.transform().SetLocalPosition({-505, 8, 0});
  Card(column.transform(), "Card", {0, 0}, {250, 560});
  Heading(column.transform(), "Heading", "Text sizes", {0, 252});
  const int sizes[] = {FontSizes::Tiny, FontSizes::Small, FontSizes::Body, FontSizes::Heading, FontSizes::Title};
  // Tracks the top edge of the next label. A label of size 20 is centred at 204, half its size
  // below 214, and the next one starts at 182 after a gap of 12.
  float y = 214;
  for (int size : sizes) {
    UIFactory::Label(column.transform(), ("Size" + std::to_string(size)).c_str(), "Aa Bb " + std::to_string(size),
                                  size, Palette::Ink, {0, y - size * 0.5f});
    y -= size + 12.f;
  }
  // Placed from where the loop ended, so this label and the wrapped one below move along when the
  // font sizes change.
  UILabel& outlined = UIFactory::Label(column.transform(), "Outlined", "Outline!", FontSizes::Heading, Palette::Butter, {0, y - 26});
  outlined.effectStyle = UILabelEffect::Outline;
  outlined.effectColor = Palette::Ink;
  outlined.fontStyle = FontStyle::Bold;
  UILabel& wrapped = UIFactory::Label(column.transform(), "Wrapped", "Long lines wrap inside their box, like this one.",
                                      FontSizes::Tiny + 2, Palette::InkSoft, {0, y - 92});
  wrapped.overflow = UILabelOverflow::ResizeHeight;
  // A fixed width makes the text wrap while the height follows it; 210 leaves a margin of 20 on
  // each side of the 250 wide card.
  wrapped.width = 210;
  Heading(column.transform(), "EmojiHeading", "Emoji", {0, -196});
  for (int i = 0; i < 5; ++i) {
    // The five icons run from -88 to 88, centred on the column; steps of 44 leave gaps of 4
    // between icons 40 wide.
    UISprite& e = UIFactory::Sprite(column.transform(), ("Emoji" + std::to_string(i)).c_str(), {-88.f + i * 44.f, -240}, {40, 40}, Color::White());
    e.shape = UISpriteShape::Image;
    e.SetEmoji(kFaces[i]);
    e.depth = 4;
  }
}

void BuildWidgetColumn(Transform& ui) {
  GameObject& column = UIFactory::Panel(ui, "Widgets", 1);
  column.transform().SetLocalPosition({505, 8, 0});
  Card(column.transform(), "Card", {0, 0}, {250, 560});
  Heading(column.transform(), "Heading", "Widgets", {0, 252});

  UIButton& button = UIFactory::Button(column.transform(), "TapButton", "Tap me", {0, 196}, {180, 64}, Palette::Coral, Palette::OnColour);
  UILabel& count = UIFactory::Label(column.transform(), "TapCount", "Taps: 0", FontSizes::Small, Palette::Ink, {0, 145});
  // The counter sits on the button's own object, so the reference captured by the click handler
  // belongs to the same object as the button that calls it.
  TapCounter& counter = button.gameObject().AddComponent<TapCounter>();
  counter.label = &count;
  button.AddOnClick([&counter] { counter.Tapped(); });

  UIProgressBar& bar = UIFactory::ProgressBar(column.transform(), "Progress", {0, 100}, {200, 22}, Palette::Sand, Palette::Leaf);
  UILabel& percent = UIFactory::Label(column.transform(), "Percent", "0%", FontSizes::Tiny, Palette::InkSoft, {0, 72});
  // Drives both the bar and its text from one component, so the percentage and the filled part
  // cannot drift apart.
  Filler& filler = bar.gameObject().AddComponent<Filler>();
  filler.bar = &bar;
  filler.label = &percent;

  UISlider& slider = UIFactory::Slider(column.transform(), "Slider", {0, 30}, {180, 14}, Palette::Sand, Palette::Sky, Palette::Sea);
  slider.SetValue(0.35f);

  // A scrolling list of cells laid out by a grid.
  GameObject& list = UIFactory::Panel(column.transform(), "List", 2);
  list.transform().SetLocalPosition({0, -118, 0});
  UIPanel& clip = *list.GetComponent<UIPanel>();
  clip.clipping = UIClipping::Clip;
  // Left, bottom, width and height: the visible part runs from -105 to 105 and from -115 to 115,
  // centred on the list.
  clip.clipRegion = {-105, -115, 210, 230};
  UISprite& well = UIFactory::Sprite(list.transform(), "Well", {0, 0}, {214, 234}, Palette::Sand.WithAlpha(0.6f), 14);
  // Takes the touches that land in the gaps between cells.
  well.raycastTarget = true;
  list.AddComponent<UIScrollView>();
  GameObject& grid = GameObject::Create("Grid", &list.transform());
  grid.transform().SetLocalPosition({-68, 80, 0});
  UIGrid& layout = grid.AddComponent<UIGrid>();
  layout.cellWidth = 68;
  layout.cellHeight = 68;
  // Twelve cells at 3 per line make 4 rows, 272 high against a visible 230, which is what gives
  // the list something to scroll. Columns 68 apart from -68 fall at -68, 0 and 68, centred in the
  // list.
  layout.maxPerLine = 3;
  for (int i = 0; i < 12; ++i) {
    UISprite& cell = UIFactory::Sprite(grid.transform(), ("Cell" + std::to_string(i)).c_str(), {0, 0}, {60, 60}, Palette::Paper, 14);
    cell.depth = 3;
    UISprite& icon = UIFactory::Sprite(cell.transform(), "Icon", {0, 0}, {40, 40}, Color::White());
    icon.shape = UISpriteShape::Image;
    icon.SetEmoji(kFood[i]);
    icon.depth = 4;
    // Leaves touches to the cell underneath, so the icon does not get in their way.
    icon.raycastTarget = false;
  }
}

void BuildTweenStrip(Transform& ui) {
  GameObject& strip = UIFactory::Panel(ui, "Tweens", 1);
  strip.transform().SetLocalPosition({-170, -305, 0});
  Card(strip.transform(), "Card", {0, 0}, {400, 92});
  // Makes a square with its caption and returns the square's object for a tween. The caption is a
  // sibling, not a child, so it stays still and readable while the square moves, turns, shrinks or
  // fades.
  auto demo = [&](const char* name, const char* caption, float x, const Color& colour) -> GameObject& {
    UISprite& s = UIFactory::Sprite(strip.transform(), name, {x, 8}, {40, 40}, colour, 10);
    s.depth = 3;
    UIFactory::Label(strip.transform(), (std::string(name) + "Caption").c_str(), caption, FontSizes::Tiny, Palette::InkSoft, {x, -30});
    return s.gameObject();
  };
  TweenPosition& move = demo("Move", "position", -135, Palette::Coral).AddComponent<TweenPosition>();
  // The ends are positions in the strip, not offsets from the square, so they have to surround its
  // place at x = -135: -150 and -120 lie 15 to either side.
  move.from = {-150, 2, 0};
  move.to = {-120, 16, 0};
  TweenRotation& turn = demo("Turn", "rotation", -45, Palette::Sky).AddComponent<TweenRotation>();
  // A whole turn ends in the pose it began with, so the loop restarts without a visible jump. That
  // is why this tween is left out of the back-and-forth group below.
  turn.to = {0, 0, -360};
  turn.style = UITweenStyle::Loop;
  TweenScale& pulse = demo("Pulse", "scale", 45, Palette::Mint).AddComponent<TweenScale>();
  pulse.from = {0.7f, 0.7f, 1};
  pulse.to = {1.15f, 1.15f, 1};
  TweenAlpha& fade = demo("Fade", "alpha", 135, Palette::Lilac).AddComponent<TweenAlpha>();
  fade.from = 1;
  fade.to = 0.15f;
  for (UITweener* t : std::initializer_list<UITweener*>{&move, &pulse, &fade}) {
    t->style = UITweenStyle::PingPong;
    t->method = Ease::InOutSine;
  }
  // One duration for all four keeps them in step: the square finishes a turn each time the others
  // reach an end of their swing.
  for (UITweener* t : std::initializer_list<UITweener*>{&move, &turn, &pulse, &fade}) t->duration = 1.6f;
}

void BuildUI() {
  GameObject& ui = UIFactory::Root("GalleryUI");
  GameObject& top = UIFactory::Panel(ui.transform(), "Top", 2);
  top.transform().SetLocalPosition({0, 318, 0});
  UISprite& bar = UIFactory::Sprite(top.transform(), "Bar", {0, 0}, {560, 64}, Palette::Paper.WithAlpha(0.95f), 32);
  bar.raycastTarget = false;
  UILabel& title = UIFactory::Label(top.transform(), "Title", "Brimble Engine Gallery ⭐", FontSizes::Heading, Palette::Ink, {0, 0});
  title.fontStyle = FontStyle::Bold;
  BuildTextColumn(ui.transform());
  BuildWidgetColumn(ui.transform());
  BuildTweenStrip(ui.transform());
  // Has an object of its own outside the UI root, because it draws from OnGUI with screen
  // coordinates and uses none of the panels.
  GameObject::Create("GUI").AddComponent<GuiCorner>();
}

void BuildGallery(Scene&) {
  BuildStage();
  BuildUI();
  AudioSource& tune = GameObject::Create("Tune").AddComponent<AudioSource>();
  tune.SetClip(MusicLibrary::Gallery().get());  // its prepare has read it
  tune.SetLoop(true);
  tune.SetPlayOnAwake(true);
}

// On the loader's worker thread: the tune renders and the emoji decode there, not in the scene's first frames.
void PrepareGallery() {
  // Comes before the render system check, so the tune is prepared even when there is nothing to
  // draw with.
  MusicLibrary::Preload(MusicLibrary::Tune::Gallery);
  RenderSystem* render = RenderSystem::Current();
  if (!render) return;
  for (const char* emoji : kFaces) render->fonts().PrepareEmoji(emoji);
  for (const char* emoji : kFood) render->fonts().PrepareEmoji(emoji);
}

}  // namespace

void RegisterEngineGallery(Engine& engine) {
  // The build function is given first and the prepare function second, although preparing is the
  // step that runs first.
  engine.RegisterScene(kEngineGalleryScene, SceneBuilder{BuildGallery, PrepareGallery});
}

}  // namespace brimble
