// The OpenGL back end: shaders, mesh and texture caches, batched quads, the frame's framebuffers.

#include "platform/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/core/log.h"

namespace brimble {

namespace {

#if defined(BRIMBLE_GLES)
constexpr const char* kHeader = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* kHeader = "#version 330 core\n";
#endif

// --- shaders -------------------------------------------------------------------------------------------

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // offset.xy, scale.zw
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.zw + uUvTransform.xy;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uShading;        // 0 lit, 1 unlit, 2 self-lit
uniform float uSmoothness;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  if (uShading == 1) { fragColor = vec4(base.rgb * base.a, base.a); return; }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = -normalize(uLightDirection);
  // Wrapped diffuse keeps the shadow side soft, the way a picture book shades.
  float wrap = clamp((dot(n, toLight) + 0.35) / 1.35, 0.0, 1.0);
  float sky = 0.8 + 0.2 * n.y;
  vec3 view = normalize(uCamera - vWorld);
  vec3 halfway = normalize(toLight + view);
  // Powers by squaring: much cheaper than pow() on a software rasteriser, and soft enough for a toy world.
  float h = max(dot(n, halfway), 0.0);
  float h4 = h * h; h4 *= h4;
  float h16 = h4 * h4; h16 *= h16;
  float h64 = h16 * h16; h64 *= h64;
  float spec = mix(h16, h64, uSmoothness) * uSmoothness * 0.45 * step(0.0, dot(n, toLight));
  float edge = 1.0 - max(dot(n, view), 0.0);
  float rim = edge * edge * edge * 0.12;
  vec3 lit = base.rgb * (uAmbient * sky + uLightColor * wrap) + uLightColor * spec + rim;
  if (uShading == 2) lit += uEmission;
  fragColor = vec4(lit * base.a, base.a);
}
)";

constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // Textures are premultiplied on upload; the tint is applied the same way.
  fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPosition;
out float vHeight;
void main() {
  vHeight = aPosition.y * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in float vHeight;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  float t = smoothstep(0.0, 1.0, vHeight);
  fragColor = vec4(mix(uHorizon, uZenith, t), 1.0);
}
)";

GLuint Compile(GLenum type, const char* body, std::string& error) {
  const std::string source = std::string(kHeader) + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> uniforms;

  bool Build(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
      glDeleteShader(vs);
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      error = std::string("shader program did not link: ") + log;
      return false;
    }
    return true;
  }
  GLint At(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    return uniforms[name] = glGetUniformLocation(id, name);
  }
  ~Program() {
    if (id) glDeleteProgram(id);
  }
};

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

// --- the back end ------------------------------------------------------------------------------------------

class GLBackend final : public RenderBackend {
 public:
  explicit GLBackend(const GLBackendOptions& options) : options_(options) {}
  ~GLBackend() override;

  bool Init(std::string& error);
  bool draws() const override { return true; }
  void BeginFrame(int width, int height) override;
  void DrawPass(const RenderPass& pass, const DrawList& list, RenderStats& stats) override;
  void EndFrame() override;
  bool ReadFrame(Texture& out) override;

 private:
  bool MakeTargets(int width, int height);
  void FreeTargets();
  GpuMesh& MeshFor(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  void SetBlend(BlendMode blend);
  void SetClip(const Rect& clip, const Rect& viewport);
  void DrawSky(const RenderPass& pass);
  void DrawMeshItem(const RenderPass& pass, const DrawItem& item, RenderStats& stats);
  void DrawQuadRun(const RenderPass& pass, const DrawList& list, size_t first, size_t last, RenderStats& stats);
  void UploadQuads(const DrawList& list);
  void EnsureQuadIndices(size_t quads);
  void Evict();

  GLBackendOptions options_;
  Program mesh_, quad_, sky_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  GLuint quadVao_ = 0, quadVbo_ = 0, quadIbo_ = 0;
  size_t quadIndexCapacity_ = 0;
  GLuint skyVao_ = 0, skyVbo_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int width_ = 0, height_ = 0;
  int samples_ = 0;
  int64_t frame_ = 0;
  bool frameReady_ = false;
  BlendMode blend_ = BlendMode::Opaque;
  bool blendSet_ = false;
  const Matrix4* viewProjection_ = nullptr;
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
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  FreeTargets();
}

bool GLBackend::Init(std::string& error) {
  if (!mesh_.Build(kMeshVertex, kMeshFragment, error) || !quad_.Build(kQuadVertex, kQuadFragment, error) ||
      !sky_.Build(kSkyVertex, kSkyFragment, error))
    return false;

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
  EnsureQuadIndices(4096);

  const float sky[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = options_.samples > 1 ? std::min(options_.samples, static_cast<int>(maxSamples)) : 0;
  glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
  return true;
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
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  quadIndexCapacity_ = capacity;
}

void GLBackend::FreeTargets() {
  glDeleteFramebuffers(1, &msaaFbo_);
  glDeleteRenderbuffers(1, &msaaColor_);
  glDeleteRenderbuffers(1, &msaaDepth_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &resolveColor_);
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = 0;
}

bool GLBackend::MakeTargets(int width, int height) {
  FreeTargets();
  width_ = width, height_ = height;
  glGenRenderbuffers(1, &msaaColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GLBackend::BeginFrame(int width, int height) {
  ++frame_;
  width = std::max(1, width), height = std::max(1, height);
  if (width != width_ || height != height_ || !msaaFbo_) {
    if (!MakeTargets(width, height)) Log::Error("the frame buffer of {}x{} could not be made", width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.96f, 0.93f, 0.88f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  blendSet_ = false;
}

void GLBackend::EndFrame() {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (options_.present) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frameReady_ = true;
  if (frame_ % 120 == 0) Evict();
}

bool GLBackend::ReadFrame(Texture& out) {
  if (!frameReady_) return false;
  out.Resize(width_, height_);
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)  // GL's first row is the bottom one
    std::memcpy(out.pixels().data() + static_cast<size_t>(y) * stride, rows.data() + static_cast<size_t>(height_ - 1 - y) * stride, stride);
  for (size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
  out.Apply();
  return true;
}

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
}

GpuMesh& GLBackend::MeshFor(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  gpu.lastUsed = frame_;
  if (gpu.vao && gpu.version == mesh.version()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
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
  std::vector<MeshVertex> vertices(mesh.vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.vertices[i];
    vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    vertices[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
    vertices[i].color = i < mesh.colors.size() ? QuadVertex::Pack(mesh.colors[i]) : 0xffffffffu;
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)), mesh.triangles.data(),
               GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
  gpu.version = mesh.version();
  return gpu;
}

GLuint GLBackend::TextureFor(const Texture* texture) {
  if (!texture) texture = Texture::White().get();
  GpuTexture& gpu = textures_[texture->id()];
  gpu.lastUsed = frame_;
  const bool stale = !gpu.id || gpu.version != texture->version();
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  if (stale) {
    // Premultiplied on the way in, so filtering never darkens transparent edges.
    std::vector<uint8_t> premultiplied(texture->pixels().begin(), texture->pixels().end());
    for (size_t i = 0; i < premultiplied.size(); i += 4) {
      const unsigned a = premultiplied[i + 3];
      for (int c = 0; c < 3; ++c) premultiplied[i + static_cast<size_t>(c)] = static_cast<uint8_t>((premultiplied[i + static_cast<size_t>(c)] * a + 127) / 255);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
    if (texture->filterMode == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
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

void GLBackend::SetBlend(BlendMode blend) {
  if (blendSet_ && blend == blend_) return;
  blendSet_ = true;
  blend_ = blend;
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (blend == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
  else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GLBackend::SetClip(const Rect& clip, const Rect& viewport) {
  if (clip.width <= 0 && clip.height <= 0) {
    glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
              static_cast<GLsizei>(viewport.height));
    return;
  }
  glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(clip.y), static_cast<GLsizei>(std::ceil(clip.width)),
            static_cast<GLsizei>(std::ceil(clip.height)));
}

void GLBackend::DrawSky(const RenderPass& pass) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  SetBlend(BlendMode::Opaque);
  glUseProgram(sky_.id);
  const Color& c = pass.background;
  glUniform3f(sky_.At("uHorizon"), c.r, c.g, c.b);
  glUniform3f(sky_.At("uZenith"), c.r * 0.75f + 0.05f, c.g * 0.8f + 0.1f, std::min(1.f, c.b * 0.9f + 0.15f));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDepthMask(GL_TRUE);
}

void GLBackend::DrawMeshItem(const RenderPass& pass, const DrawItem& item, RenderStats& stats) {
  const Material& m = *item.material;
  GpuMesh& gpu = MeshFor(*item.mesh);
  glUseProgram(mesh_.id);
  glUniformMatrix4fv(mesh_.At("uModel"), 1, GL_FALSE, &item.model[0][0]);
  glUniformMatrix4fv(mesh_.At("uViewProjection"), 1, GL_FALSE, &(*viewProjection_)[0][0]);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix3fv(mesh_.At("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4f(mesh_.At("uUvTransform"), m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x, m.mainTextureScale.y);
  glUniform4f(mesh_.At("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform3f(mesh_.At("uEmission"), m.emission.r, m.emission.g, m.emission.b);
  glUniform1i(mesh_.At("uShading"), static_cast<int>(m.shading));
  glUniform1f(mesh_.At("uSmoothness"), m.smoothness);
  glUniform3f(mesh_.At("uLightDirection"), pass.lightDirection.x, pass.lightDirection.y, pass.lightDirection.z);
  glUniform3f(mesh_.At("uLightColor"), pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
  glUniform3f(mesh_.At("uAmbient"), pass.ambient.r, pass.ambient.g, pass.ambient.b);
  glUniform3f(mesh_.At("uCamera"), pass.cameraPosition.x, pass.cameraPosition.y, pass.cameraPosition.z);
  glActiveTexture(GL_TEXTURE0);
  TextureFor(m.mainTexture.get());
  glUniform1i(mesh_.At("uTexture"), 0);
  SetBlend(m.blend);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(m.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
  // Uniform scale with a negative sign mirrors the mesh; its triangles then wind the other way.
  const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  glFrontFace(GL_CW);
  ++stats.drawCalls;
  stats.triangles += gpu.indexCount / 3;
}

void GLBackend::UploadQuads(const DrawList& list) {
  const auto& vertices = list.vertices();
  if (vertices.empty()) return;
  EnsureQuadIndices(vertices.size() / 4);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(), GL_STREAM_DRAW);
}

void GLBackend::DrawQuadRun(const RenderPass& pass, const DrawList& list, size_t first, size_t last, RenderStats& stats) {
  const DrawItem& head = list.items()[first];
  glUseProgram(quad_.id);
  glUniformMatrix4fv(quad_.At("uViewProjection"), 1, GL_FALSE, &(*viewProjection_)[0][0]);
  glActiveTexture(GL_TEXTURE0);
  TextureFor(head.texture);
  glUniform1i(quad_.At("uTexture"), 0);
  SetBlend(head.blend == BlendMode::Opaque ? BlendMode::Transparent : head.blend);
  if (head.depthTest && !pass.screenSpace) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  SetClip(head.clip, pass.viewport);
  glBindVertexArray(quadVao_);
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
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(static_cast<GLint>(pass.viewport.x), static_cast<GLint>(pass.viewport.y), static_cast<GLsizei>(pass.viewport.width),
             static_cast<GLsizei>(pass.viewport.height));
  glEnable(GL_SCISSOR_TEST);
  SetClip({}, pass.viewport);
  if (pass.clearColor && !pass.sky) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (pass.clearDepth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (pass.sky) DrawSky(pass);
  const Matrix4 viewProjection = pass.projection * pass.view;
  viewProjection_ = &viewProjection;
  UploadQuads(list);
  const auto& items = list.items();
  for (size_t i = 0; i < items.size();) {
    const DrawItem& item = items[i];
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
  viewProjection_ = nullptr;
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

std::unique_ptr<RenderBackend> MakeGLBackend(const GLBackendOptions& options, std::string& error) {
  auto backend = std::make_unique<GLBackend>(options);
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace brimble
