#pragma once
// The floor: what the GL underneath us costs with none of our engine in the way. N triangles in one draw
// with one simple lit shader into a 1280 x 720 colour + depth target, optionally followed by one
// full-screen pass that copies that image into a second target, then glFinish. A game frame that draws N
// triangles cannot be cheaper than this on the same machine, so "floor ratio" (our frame over the floor's,
// measured interleaved in the same run) means the same thing on a loaded software rasteriser and on a GPU.
//
// Plain GL on whatever context is current: the floor program (floor_bench) makes its own through SDL, the
// drawing benchmarks share the engine's and leave GL state for the engine to set again.

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace brimble::bench {

inline constexpr int kFloorWidth = 1280;
inline constexpr int kFloorHeight = 720;

class Floor {
 public:
  Floor() = default;
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;
  ~Floor() { Free(); }

  // Compiles the shaders and makes the targets and a screen-filling grid of about `triangles` triangles.
  bool Build(int triangles, bool fullScreenPass) {
    Free();
    pass_ = fullScreenPass;
    lit_ = Link(kLitVertex, kLitFragment);
    copy_ = Link(kCopyVertex, kCopyFragment);
    if (!lit_ || !copy_) return false;
    MakeTargets();
    MakeGrid(std::max(2, triangles));
    glGenVertexArrays(1, &emptyVao_);
    return glGetError() == GL_NO_ERROR;
  }

  int triangles() const { return indexCount_ / 3; }

  // One frame, finished.
  void Frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, kFloorWidth, kFloorHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glClearColor(0.6f, 0.8f, 0.95f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(lit_);
    // Identities, but sent every frame, as any renderer sends its camera's.
    const float identity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(lit_, "uModelViewProjection"), 1, GL_FALSE, identity4);
    glUniformMatrix3fv(glGetUniformLocation(lit_, "uNormalMatrix"), 1, GL_FALSE, identity3);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    if (pass_) {
      glBindFramebuffer(GL_FRAMEBUFFER, passFbo_);
      glDisable(GL_DEPTH_TEST);
      glUseProgram(copy_);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, sceneColor_);
      glBindVertexArray(emptyVao_);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFinish();
  }

  // Wall-clock seconds of one frame.
  double TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  static constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";
  static constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, normalize(vec3(0.4, 0.8, 0.45))), 0.0);
  fragColor = vec4(vec3(0.85, 0.7, 0.55) * (0.35 + 0.65 * diffuse), 1.0);
}
)";
  static constexpr const char* kCopyVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
  static constexpr const char* kCopyFragment = R"(#version 330 core
uniform sampler2D uImage;
out vec4 fragColor;
void main() { fragColor = texelFetch(uImage, ivec2(gl_FragCoord.xy), 0); }
)";

  static GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(shader, sizeof log, nullptr, log);
      std::fprintf(stderr, "floor shader: %s\n", log);
    }
    return shader;
  }
  static GLuint Link(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(program);
      return 0;
    }
    return program;
  }

  static GLuint ColourTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFloorWidth, kFloorHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
  }
  void MakeTargets() {
    sceneColor_ = ColourTexture();
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kFloorWidth, kFloorHeight);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    passColor_ = ColourTexture();
    glGenFramebuffers(1, &passFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, passFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, passColor_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // A gently rolling surface over the whole screen, cells in the screen's proportions: every pixel is
  // shaded once, as in a frame with no overdraw.
  void MakeGrid(int triangles) {
    const double cells = triangles / 2.0;
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(cells * kFloorWidth / kFloorHeight))));
    const int rows = std::max(1, static_cast<int>(std::lround(cells / columns)));
    std::vector<float> vertices;  // position xyz, normal xyz
    vertices.reserve(static_cast<size_t>((columns + 1) * (rows + 1) * 6));
    for (int y = 0; y <= rows; ++y)
      for (int x = 0; x <= columns; ++x) {
        const float u = static_cast<float>(x) / columns, v = static_cast<float>(y) / rows;
        const float nx = 0.3f * std::sin(u * 25.f), ny = 0.3f * std::cos(v * 19.f);
        const float length = std::sqrt(nx * nx + ny * ny + 1.f);
        vertices.insert(vertices.end(), {u * 2.f - 1.f, v * 2.f - 1.f, 0.5f * (u - v), nx / length, ny / length, 1.f / length});
      }
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(columns * rows * 6));
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) {
        const uint32_t a = static_cast<uint32_t>(y * (columns + 1) + x), b = a + 1;
        const uint32_t c = a + static_cast<uint32_t>(columns + 1), d = c + 1;
        indices.insert(indices.end(), {a, b, d, a, d, c});
      }
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
  }

  void Free() {
    if (lit_) glDeleteProgram(lit_);
    if (copy_) glDeleteProgram(copy_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (passFbo_) glDeleteFramebuffers(1, &passFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (passColor_) glDeleteTextures(1, &passColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    lit_ = copy_ = vao_ = emptyVao_ = vbo_ = ibo_ = sceneFbo_ = passFbo_ = sceneColor_ = passColor_ = sceneDepth_ = 0;
  }

  bool pass_ = false;
  GLuint lit_ = 0, copy_ = 0;
  GLuint vao_ = 0, emptyVao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint sceneFbo_ = 0, passFbo_ = 0, sceneColor_ = 0, passColor_ = 0, sceneDepth_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace brimble::bench
