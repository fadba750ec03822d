// The OpenGL back end: mesh and texture caches, batched quads, the frame's framebuffers and the
// anti-aliasing of the world's image.
//
// Every GL state change goes through a small cache, and a pass's camera and light are set once per
// program: on a software rasteriser each redundant change costs a revalidation at the next draw.

#include "platform/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/gl_shaders.h"

namespace brimble {

namespace {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  uint32_t color;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  int64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  FilterMode filter = FilterMode::Bilinear;
  TextureWrapMode wrap = TextureWrapMode::Clamp;
  int64_t lastUsed = 0;
};

constexpr int64_t kEvictAfterFrames = 600;  // a resource unused this long is freed (it may be gone)
const Color kBackdrop{0.96f, 0.93f, 0.88f, 1};  // what shows where no camera draws

// What the back end last told GL, so unchanged state is never sent again.
class StateCache {
 public:
  void Forget() { *this = StateCache(); }

  void Framebuffer(GLuint fbo) {
    if (Changed(fbo_, fbo)) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  }
  void Program(GLuint program) {
    if (Changed(program_, program)) glUseProgram(program);
  }
  void VertexArray(GLuint vao) {
    if (Changed(vao_, vao)) glBindVertexArray(vao);
  }
  void Texture(GLuint texture) {
    if (Changed(texture_, texture)) glBindTexture(GL_TEXTURE_2D, texture);
  }
  void Blend(BlendMode blend) {
    const int mode = static_cast<int>(blend);
    if (!Changed(blend_, mode)) return;
    if (blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
    else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  void Depth(bool test, bool write, GLenum func = GL_LESS) {
    if (Changed(depthTest_, test ? 1 : 0)) test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (Changed(depthWrite_, write ? 1 : 0)) glDepthMask(write ? GL_TRUE : GL_FALSE);
    if (test && Changed(depthFunc_, func)) glDepthFunc(func);
  }
  // Back faces culled unless `cull` is false; `clockwise` front faces (ours) or the mirrored kind.
  void Faces(bool cull, bool clockwise) {
    if (Changed(cull_, cull ? 1 : 0)) cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    if (cull && Changed(clockwise_, clockwise ? 1 : 0)) glFrontFace(clockwise ? GL_CW : GL_CCW);
  }
  void Scissor(bool on) {
    if (Changed(scissorOn_, on ? 1 : 0)) on ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
  }
  void ScissorRect(const std::array<GLint, 4>& r) {
    if (Changed(scissor_, r)) glScissor(r[0], r[1], r[2], r[3]);
  }
  void Viewport(const std::array<GLint, 4>& r) {
    if (Changed(viewport_, r)) glViewport(r[0], r[1], r[2], r[3]);
  }

 private:
  template <class T>
  static bool Changed(T& current, const T& wanted) {
    if (current == wanted) return false;
    current = wanted;
    return true;
  }
  GLuint fbo_ = ~0u, program_ = ~0u, vao_ = ~0u, texture_ = ~0u;
  int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1, clockwise_ = -1, scissorOn_ = -1;
  GLenum depthFunc_ = 0;
  std::array<GLint, 4> scissor_{-1, -1, -1, -1}, viewport_{-1, -1, -1, -1};
};

std::array<GLint, 4> PixelRect(const Rect& r) {
  return {static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLint>(std::ceil(r.width)),
          static_cast<GLint>(std::ceil(r.height))};
}

// Opaque meshes write depth; the sky goes in after them, so it only fills what they leave uncovered.
bool WritesDepth(const DrawItem& item) { return item.kind == DrawItem::Kind::Mesh && item.blend == BlendMode::Opaque; }

// --- the back end ------------------------------------------------------------------------------------------

class GLBackend final : public RenderBackend {
 public:
  explicit GLBackend(const GLBackendOptions& options) : options_(options) {}
  ~GLBackend() override;

  bool Init(std::string& error);
  bool draws() const override { return true; }
  void BeginFrame(int width, int height) override;
  void DrawPass(const RenderPass& pass, const DrawList& list, RenderStats& stats) override;
  void EndWorld() override;
  void EndFrame() override;
  bool ReadFrame(Texture& out) override;
  void SetRenderScale(float scale) override;
  float renderScale() const override { return scale_; }

 private:
  // Where the frame stands: nothing drawn yet, the world being drawn, or the world finished and
  // anti-aliased into the frame, which the UI then draws on.
  enum class Phase { Empty, World, Composited };

  bool MakeTargets(int width, int height);
  void FreeTargets();
  GLuint WorldFramebuffer() const;
  bool WorldDrawsInFrame() const { return antiAliasing_ == AntiAliasing::Off && scale_ >= 1.f; }
  // A rectangle of the frame in the pixels of the target being drawn (the world's, when it is smaller).
  std::array<GLint, 4> TargetRect(const Rect& r) const;
  gl::EdgeSmoothProgram* CompositeProgram();
  float Allowed(float scale) const;
  void BeginWorldPass(const RenderPass& pass);
  void Composite();
  GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  void SetClip(const Rect& clip, const Rect& viewport);
  void DrawSky(const RenderPass& pass);
  gl::SurfaceProgram* UseSurface(const Material& m, const RenderPass& pass);
  void DrawMeshItem(const RenderPass& pass, const DrawItem& item, RenderStats& stats);
  void DrawQuadRun(const RenderPass& pass, const DrawList& list, size_t first, size_t last, RenderStats& stats);
  void UploadQuads(const DrawList& list);
  void EnsureQuadIndices(size_t quads);
  void Evict();

  GLBackendOptions options_;
  AntiAliasing antiAliasing_ = AntiAliasing::Off;
  // [shading][textured], each built on first use: a software rasteriser keeps megabytes for every program
  // it has linked, and a scene draws with two or three of them.
  gl::SurfaceProgram surfaces_[3][2];
  bool surfaceFailed_[3][2] = {};
  gl::QuadProgram quad_;
  gl::SkyProgram sky_;
  // The composite pass, for a world of the frame's size and for a smaller one; each made on first use.
  gl::EdgeSmoothProgram edgeSmooth_, edgeSmoothScaled_;
  bool compositeFailed_ = false;  // a composite program did not build: said once, then copied plainly
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  // Reused between uploads, but let go after a big one (a glyph page, a large picture) rather than kept
  // at that size for the whole run.
  std::vector<MeshVertex> meshScratch_;
  std::vector<uint8_t> pixelScratch_;
  GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  size_t quadIndexCapacity_ = 0;
  GLuint emptyVao_ = 0;  // full-screen passes make their triangle from the vertex index
  // The world's target (multisampled, or a texture for the smoothing pass or the scaling) and the frame's.
  GLuint worldFbo_ = 0, worldColor_ = 0, worldDepth_ = 0;
  GLuint frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
  int width_ = 0, height_ = 0;
  int worldWidth_ = 0, worldHeight_ = 0;
  float scale_ = 1.f;          // the world's share of the frame's size, this frame
  float wantedScale_ = 1.f;    // from the next frame
  float passScale_ = 1.f;      // of the pass being drawn: the world's, or 1 for the UI and late passes
  int samples_ = 0;
  int64_t frame_ = 0;
  bool frameReady_ = false;
  Phase phase_ = Phase::Empty;
  bool software_ = false;
  bool autoScale_ = false;  // the scale follows AutoRenderScale as the frame's size changes
  StateCache state_;
  uint64_t passSerial_ = 0;
  uint64_t quadPass_ = 0;
  Matrix4 viewProjection_{1.f};
};

GLBackend::~GLBackend() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &quadIbo_);
  glDeleteVertexArrays(1, &emptyVao_);
  FreeTargets();
}

bool GLBackend::Init(std::string& error) {
  // One surface program now, so a GL that cannot build them fails here rather than at the first draw.
  if (!surfaces_[0][0].Build(Shading::Lit, false, error)) return false;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  Log::Info("drawing with {} on {}", version ? version : "an unknown GL", renderer ? renderer : "an unknown renderer");
  if (!quad_.Build(error) || !sky_.Build(error)) return false;

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  state_.Forget();
  EnsureQuadIndices(4096);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  antiAliasing_ = options_.antiAliasing;
  samples_ = std::min(options_.samples, static_cast<int>(maxSamples));
  if (antiAliasing_ == AntiAliasing::Multisample && samples_ < 2) antiAliasing_ = AntiAliasing::PostProcess;
  // The frame's size is not known yet; the automatic scale is worked out for the size the game opens at.
  software_ = IsSoftwareRenderer(renderer);
  SetRenderScale(options_.renderScale);
  scale_ = wantedScale_;
  return true;
}

void GLBackend::SetRenderScale(float scale) {
  autoScale_ = scale <= 0;
  if (autoScale_) scale = AutoRenderScale(software_, width_ > 0 ? width_ : 1280, height_ > 0 ? height_ : 720);
  wantedScale_ = Allowed(scale);
}

float GLBackend::Allowed(float scale) const {
  return antiAliasing_ == AntiAliasing::Multisample ? 1.f : std::clamp(scale, kMinRenderScale, 1.f);
}

void GLBackend::EnsureQuadIndices(size_t quads) {
  if (quads <= quadIndexCapacity_) return;
  size_t capacity = std::max<size_t>(quadIndexCapacity_ * 2, quads);
  std::vector<uint32_t> indices(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const uint32_t v = static_cast<uint32_t>(q * 4);
    const uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::memcpy(&indices[q * 6], pattern, sizeof pattern);
  }
  state_.VertexArray(quadVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  quadIndexCapacity_ = capacity;
}

// --- targets -----------------------------------------------------------------------------------------------

void GLBackend::FreeTargets() {
  glDeleteFramebuffers(1, &worldFbo_);
  glDeleteFramebuffers(1, &frameFbo_);
  if (antiAliasing_ == AntiAliasing::Multisample) glDeleteRenderbuffers(1, &worldColor_);
  else glDeleteTextures(1, &worldColor_);
  glDeleteRenderbuffers(1, &worldDepth_);
  glDeleteTextures(1, &frameColor_);
  glDeleteRenderbuffers(1, &frameDepth_);
  worldFbo_ = worldColor_ = worldDepth_ = frameFbo_ = frameColor_ = frameDepth_ = 0;
  state_.Forget();
}

GLuint MakeColorTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint MakeDepth(int samples, int width, int height) {
  GLuint depth = 0;
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  return depth;
}

bool GLBackend::MakeTargets(int width, int height) {
  FreeTargets();
  width_ = width, height_ = height;
  worldWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale_)));
  worldHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale_)));
  // The frame: what the UI draws on, what is shown and read back. With no anti-aliasing at full size the
  // world draws here too, so it has a depth buffer of its own then.
  frameColor_ = MakeColorTexture(width, height);
  glGenFramebuffers(1, &frameFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
  if (WorldDrawsInFrame()) {
    frameDepth_ = MakeDepth(0, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth_);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!WorldDrawsInFrame()) {
    const bool multisample = antiAliasing_ == AntiAliasing::Multisample;
    glGenFramebuffers(1, &worldFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFbo_);
    if (multisample) {
      glGenRenderbuffers(1, &worldColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, worldColor_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, worldWidth_, worldHeight_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, worldColor_);
    } else {
      worldColor_ = MakeColorTexture(worldWidth_, worldHeight_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, worldColor_, 0);
    }
    worldDepth_ = MakeDepth(multisample ? samples_ : 0, worldWidth_, worldHeight_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, worldDepth_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  state_.Forget();
  return complete;
}

std::array<GLint, 4> GLBackend::TargetRect(const Rect& r) const {
  if (passScale_ >= 1.f) return PixelRect(r);
  const float s = passScale_;
  const GLint x = static_cast<GLint>(std::floor(r.x * s)), y = static_cast<GLint>(std::floor(r.y * s));
  return {x, y, static_cast<GLint>(std::ceil((r.x + r.width) * s)) - x, static_cast<GLint>(std::ceil((r.y + r.height) * s)) - y};
}

GLuint GLBackend::WorldFramebuffer() const { return worldFbo_ ? worldFbo_ : frameFbo_; }

void GLBackend::BeginFrame(int width, int height) {
  ++frame_;
  width = std::max(1, width), height = std::max(1, height);
  if (autoScale_ && (width != width_ || height != height_)) wantedScale_ = Allowed(AutoRenderScale(software_, width, height));
  if (width != width_ || height != height_ || !frameFbo_ || wantedScale_ != scale_) {
    scale_ = wantedScale_;
    if (!MakeTargets(width, height)) Log::Error("the frame buffer of {}x{} could not be made", width, height);
  }
  phase_ = Phase::Empty;
  ++passSerial_;
}

// The first world pass clears the whole target once, in its own colour when it covers it all; later
// passes clear only their viewport.
void GLBackend::BeginWorldPass(const RenderPass& pass) {
  const bool late = phase_ == Phase::Composited;  // after the UI began: drawn straight into the frame
  state_.Framebuffer(late ? frameFbo_ : WorldFramebuffer());
  passScale_ = late ? 1.f : scale_;
  const auto viewport = TargetRect(pass.viewport);
  state_.Viewport(viewport);
  const bool whole = late ? viewport == std::array<GLint, 4>{0, 0, width_, height_}
                          : viewport == std::array<GLint, 4>{0, 0, worldWidth_, worldHeight_};
  const bool ownColour = pass.clearColor && !pass.sky;
  state_.Depth(false, true);
  const bool firstClear = phase_ == Phase::Empty;
  if (firstClear) {
    phase_ = Phase::World;
    state_.Scissor(false);
    const Color& c = whole && ownColour ? pass.background : kBackdrop;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  state_.Scissor(true);
  state_.ScissorRect(viewport);
  if (firstClear && whole) return;
  const GLbitfield bits = (ownColour ? GL_COLOR_BUFFER_BIT : 0) | (pass.clearDepth ? GL_DEPTH_BUFFER_BIT : 0);
  if (ownColour) glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
  if (bits) glClear(bits);
}

// Finishes the world: smoothed (or resolved) into the frame, which the UI then draws on.
void GLBackend::Composite() {
  if (phase_ == Phase::Composited) return;
  const bool drawn = phase_ == Phase::World;
  phase_ = Phase::Composited;
  state_.Scissor(false);
  if (!drawn) {
    state_.Framebuffer(frameFbo_);
    glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  if (antiAliasing_ == AntiAliasing::Multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    state_.Forget();
  } else if (worldFbo_) {
    // One full-screen pass smooths the world's edges and scales it up to the frame's size at once.
    gl::EdgeSmoothProgram* composite = CompositeProgram();
    if (!composite) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFbo_);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
      glBlitFramebuffer(0, 0, worldWidth_, worldHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      state_.Forget();
    } else {
      state_.Framebuffer(frameFbo_);
      state_.Viewport({0, 0, width_, height_});
      state_.Depth(false, false);
      state_.Blend(BlendMode::Opaque);
      state_.Faces(false, true);
      state_.Program(composite->program.id());
      glUniform2f(composite->texel, 1.f / static_cast<float>(worldWidth_), 1.f / static_cast<float>(worldHeight_));
      glUniform2f(composite->output, 1.f / static_cast<float>(width_), 1.f / static_cast<float>(height_));
      glActiveTexture(GL_TEXTURE0);
      state_.Texture(worldColor_);
      state_.VertexArray(emptyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
  state_.Framebuffer(frameFbo_);
  passScale_ = 1.f;
}

// The composite pass that fits: the smoothing asked for, or on a software rasteriser (Auto) the narrow
// one, or for a world drawn smaller none at all, since scaling it up with filtering already softens its
// edges and every tap of a full-screen pass is the CPU's work there. Without smoothing, a plain copy up.
gl::EdgeSmoothProgram* GLBackend::CompositeProgram() {
  using Variant = gl::EdgeSmoothProgram::Variant;
  const bool scaled = scale_ < 1.f;
  const bool automatic = options_.edgeSmoothing == EdgeSmoothing::Auto;
  Variant variant = options_.edgeSmoothing == EdgeSmoothing::Narrow || (automatic && software_) ? Variant::Narrow : Variant::Full;
  if (antiAliasing_ == AntiAliasing::Off || (scaled && automatic && software_)) variant = Variant::UpscaleOnly;
  gl::EdgeSmoothProgram& program = scaled ? edgeSmoothScaled_ : edgeSmooth_;
  if (program.built() && program.variant == variant) return &program;
  if (compositeFailed_) return nullptr;
  std::string error;
  if (!program.Build(variant, scaled, error)) {
    Log::Error("the world's composite pass did not build ({}); it is copied without smoothing", error);
    compositeFailed_ = true;
    return nullptr;
  }
  return &program;
}

// Hands the world to the rasteriser now, so it draws while the UI is laid out.
void GLBackend::EndWorld() {
  if (phase_ == Phase::World) glFlush();
}

void GLBackend::EndFrame() {
  Composite();
  if (options_.present) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  state_.Forget();
  frameReady_ = true;
  if (frame_ % 120 == 0) Evict();
}

bool GLBackend::ReadFrame(Texture& out) {
  if (!frameReady_) return false;
  out.Resize(width_, height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  state_.Forget();
  // GL's first row is the bottom one: turned over in place, without a second frame's worth of memory.
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(out.pixels().begin() + static_cast<ptrdiff_t>(top * stride), out.pixels().begin() + static_cast<ptrdiff_t>((top + 1) * stride),
                     out.pixels().begin() + static_cast<ptrdiff_t>(bottom * stride));
  for (size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
  out.Apply();
  return true;
}

// --- resources ---------------------------------------------------------------------------------------------

void GLBackend::Evict() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  state_.Forget();
}

template <class T>
static void TrimScratch(std::vector<T>& scratch) {
  constexpr size_t kScratchKeptBytes = 256 * 1024;
  if (scratch.capacity() * sizeof(T) > kScratchKeptBytes) std::vector<T>().swap(scratch);
}

GpuMesh& GLBackend::MeshFor(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  gpu.lastUsed = frame_;
  if (gpu.vao && gpu.version == mesh.version()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    state_.VertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  }
  std::vector<MeshVertex>& vertices = meshScratch_;
  vertices.resize(mesh.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.vertices[i];
    vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    vertices[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
    vertices[i].color = i < mesh.colors.size() ? QuadVertex::Pack(mesh.colors[i]) : 0xffffffffu;
  }
  state_.VertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)), mesh.triangles.data(),
               GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
  gpu.version = mesh.version();
  TrimScratch(vertices);
  return gpu;
}

// Bound to unit 0 on return.
// Levels 1.. of the bound texture from level 0's pixels, made on the CPU (see HalveRgba).
static void UploadMipChain(std::vector<uint8_t> level, int width, int height) {
  for (GLint index = 1; width > 1 || height > 1; ++index) {
    level = HalveRgba(level, width, height);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
}

GLuint GLBackend::TextureFor(const Texture* texture) {
  if (!texture) texture = Texture::White().get();
  GpuTexture& gpu = textures_[texture->id()];
  gpu.lastUsed = frame_;
  const bool stale = !gpu.id || gpu.version != texture->version();
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glActiveTexture(GL_TEXTURE0);
  state_.Texture(gpu.id);
  if (stale) {
    // Premultiplied on the way in, so filtering never darkens transparent edges.
    std::vector<uint8_t>& premultiplied = pixelScratch_;
    premultiplied.assign(texture->pixels().begin(), texture->pixels().end());
    for (size_t i = 0; i < premultiplied.size(); i += 4) {
      const unsigned a = premultiplied[i + 3];
      for (size_t c = 0; c < 3; ++c) premultiplied[i + c] = static_cast<uint8_t>((premultiplied[i + c] * a + 127) / 255);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
    if (texture->filterMode == FilterMode::Trilinear) UploadMipChain(premultiplied, texture->width(), texture->height());
    TrimScratch(premultiplied);
    gpu.version = texture->version();
    gpu.filter = static_cast<FilterMode>(255);  // sampling state set below
  }
  if (gpu.filter != texture->filterMode || gpu.wrap != texture->wrapMode) {
    const GLint mag = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint min = texture->filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = texture->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.filter = texture->filterMode;
    gpu.wrap = texture->wrapMode;
  }
  return gpu.id;
}

// --- drawing -----------------------------------------------------------------------------------------------

void GLBackend::SetClip(const Rect& clip, const Rect& viewport) {
  state_.ScissorRect(TargetRect(clip.width <= 0 && clip.height <= 0 ? viewport : clip));
}

void GLBackend::DrawSky(const RenderPass& pass) {
  state_.Depth(true, false, GL_LEQUAL);  // on the far plane: only where nothing was drawn
  state_.Blend(BlendMode::Opaque);
  state_.Faces(false, true);
  SetClip({}, pass.viewport);
  state_.Program(sky_.program.id());
  const Color& c = pass.background;
  glUniform3f(sky_.horizon, c.r, c.g, c.b);
  glUniform3f(sky_.zenith, c.r * 0.75f + 0.05f, c.g * 0.8f + 0.1f, std::min(1.f, c.b * 0.9f + 0.15f));
  state_.VertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

gl::SurfaceProgram* GLBackend::UseSurface(const Material& m, const RenderPass& pass) {
  const int shading = static_cast<int>(m.shading) % 3;
  const int textured = m.mainTexture ? 1 : 0;
  gl::SurfaceProgram& p = surfaces_[shading][textured];
  if (!p.program.id()) {
    if (surfaceFailed_[shading][textured]) return nullptr;
    std::string error;
    if (!p.Build(static_cast<Shading>(shading), textured == 1, error)) {
      Log::Error("a surface program did not build; its meshes are not drawn: {}", error);
      surfaceFailed_[shading][textured] = true;
      return nullptr;
    }
    p.pass = 0;
  }
  state_.Program(p.program.id());
  if (p.pass != passSerial_) {
    p.pass = passSerial_;
    p.material = nullptr;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
    const Vector3 toLight = -glm::normalize(pass.lightDirection);
    glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.lightColor, pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
    glUniform3f(p.ambient, pass.ambient.r, pass.ambient.g, pass.ambient.b);
    glUniform3f(p.camera, pass.cameraPosition.x, pass.cameraPosition.y, pass.cameraPosition.z);
  }
  // A material does not change during a pass, so consecutive draws of one share its uniforms.
  if (p.material != &m) {
    p.material = &m;
    glUniform4f(p.uvTransform, m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x, m.mainTextureScale.y);
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
    glUniform1f(p.smoothness, m.smoothness);
  }
  return &p;
}

void GLBackend::DrawMeshItem(const RenderPass& pass, const DrawItem& item, RenderStats& stats) {
  const Material& m = *item.material;
  GpuMesh& gpu = MeshFor(*item.mesh);
  if (m.mainTexture) TextureFor(m.mainTexture.get());
  gl::SurfaceProgram* program = UseSurface(m, pass);
  if (!program) return;
  gl::SurfaceProgram& p = *program;
  glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
  const glm::mat3 linear(item.model);
  if (p.normalMatrix >= 0) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  }
  state_.Blend(m.blend);
  state_.Depth(true, m.blend == BlendMode::Opaque);
  // A negative scale mirrors the mesh; its triangles then wind the other way.
  state_.Faces(!m.doubleSided, glm::determinant(linear) >= 0);
  state_.VertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  stats.triangles += gpu.indexCount / 3;
}

void GLBackend::UploadQuads(const DrawList& list) {
  const auto& vertices = list.vertices();
  if (vertices.empty()) return;
  EnsureQuadIndices(vertices.size() / 4);
  state_.VertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(), GL_STREAM_DRAW);
}

void GLBackend::DrawQuadRun(const RenderPass& pass, const DrawList& list, size_t first, size_t last, RenderStats& stats) {
  const DrawItem& head = list.items()[first];
  TextureFor(head.texture);
  state_.Program(quad_.program.id());
  if (quadPass_ != passSerial_) {
    quadPass_ = passSerial_;
    glUniformMatrix4fv(quad_.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
  }
  state_.Blend(head.blend == BlendMode::Opaque ? BlendMode::Transparent : head.blend);
  state_.Depth(head.depthTest && !pass.screenSpace, false);
  state_.Faces(false, true);
  SetClip(head.clip, pass.viewport);
  state_.VertexArray(quadVao_);
  uint32_t vertexCount = 0;
  for (size_t i = first; i < last; ++i) vertexCount += list.items()[i].vertexCount;
  const size_t firstQuad = head.firstVertex / 4;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertexCount / 4 * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(firstQuad * 6 * sizeof(uint32_t)));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(vertexCount / 2);
}

void GLBackend::DrawPass(const RenderPass& pass, const DrawList& list, RenderStats& stats) {
  ++stats.passes;
  ++passSerial_;
  if (pass.screenSpace) {
    Composite();
    passScale_ = 1.f;
    state_.Viewport(PixelRect(pass.viewport));
    state_.Scissor(true);
  } else {
    BeginWorldPass(pass);
  }
  viewProjection_ = pass.projection * pass.view;
  UploadQuads(list);
  bool skyDue = pass.sky;
  const auto& items = list.items();
  for (size_t i = 0; i < items.size();) {
    const DrawItem& item = items[i];
    if (skyDue && !WritesDepth(item)) {
      DrawSky(pass);
      skyDue = false;
    }
    if (item.kind == DrawItem::Kind::Mesh) {
      SetClip(item.clip, pass.viewport);
      DrawMeshItem(pass, item, stats);
      ++i;
      continue;
    }
    // Consecutive quads that share a texture, blending, clip and depth test, and sit next to each other in the
    // vertex array, go out as one draw.
    size_t end = i + 1;
    while (end < items.size()) {
      const DrawItem& next = items[end];
      const DrawItem& prev = items[end - 1];
      if (next.kind != DrawItem::Kind::Quads || next.texture != item.texture || next.blend != item.blend ||
          next.clip != item.clip || next.depthTest != item.depthTest || next.firstVertex != prev.firstVertex + prev.vertexCount)
        break;
      ++end;
    }
    DrawQuadRun(pass, list, i, end, stats);
    i = end;
  }
  if (skyDue) DrawSky(pass);
}

}  // namespace

bool IsSoftwareRenderer(const char* rendererName) {
  if (!rendererName) return false;
  const std::string name(rendererName);
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("SwiftShader") != std::string::npos;
}

float AutoRenderScale(bool softwareRenderer, int width, int height) {
  constexpr int64_t kQuarterHd = 960 * 540;
  return softwareRenderer && static_cast<int64_t>(width) * height >= kQuarterHd ? 0.75f : 1.f;
}

std::unique_ptr<RenderBackend> MakeGLBackend(const GLBackendOptions& options, std::string& error) {
  auto backend = std::make_unique<GLBackend>(options);
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace brimble
