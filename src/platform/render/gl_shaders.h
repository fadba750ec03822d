#pragma once
// The GL back end's shaders: the surface shader in its variants, quads, the sky and the edge-smoothing
// pass, compiled and linked with their uniform locations looked up once.
//
// Needs a current GL context; include only from the GL back end.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/render/material.h"

namespace brimble::gl {

// A linked program; frees itself with the context still current.
class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  // `defines` go between the version line and the body of both stages ("#define TEXTURED\n"). A program
  // built before is freed first.
  bool Build(const char* vertex, const char* fragment, const std::string& defines, std::string& error);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// Surfaces: one program for each way of shading, with and without a texture, so an untextured or unlit
// surface pays nothing for what it does not use. Every location is looked up once at link time.
struct SurfaceProgram {
  Program program;
  GLint model = -1, viewProjection = -1, normalMatrix = -1, uvTransform = -1;
  GLint color = -1, emission = -1, smoothness = -1, texture = -1;
  GLint toLight = -1, lightColor = -1, ambient = -1, camera = -1;
  // What its uniforms hold now: the pass (by serial) and the material last set.
  uint64_t pass = 0;
  const Material* material = nullptr;

  bool Build(Shading shading, bool textured, std::string& error);
};

// Screen-space and world quads: texture times tint.
struct QuadProgram {
  Program program;
  GLint viewProjection = -1, texture = -1;
  bool Build(std::string& error);
};

// A vertical gradient drawn on the far plane behind everything opaque.
struct SkyProgram {
  Program program;
  GLint horizon = -1, zenith = -1;
  bool Build(std::string& error);
};

// Copies the 3D image into the frame, smoothing its edges (an FXAA-style pass) on the way: Full, or
// Narrow, the cheaper variant that blends each edge pixel from two taps instead of four; UpscaleOnly
// only copies (for a world drawn smaller, whose filtered scaling already softens its edges). `scaled`:
// the image is smaller than the frame and is scaled up in the same pass.
struct EdgeSmoothProgram {
  enum class Variant : uint8_t { Full, Narrow, UpscaleOnly };
  Program program;
  GLint image = -1, texel = -1, output = -1;
  Variant variant = Variant::Full;
  // Builds (or builds again) the program for `variant`.
  bool Build(Variant variant, bool scaled, std::string& error);
  bool built() const { return program.id() != 0; }
};

}  // namespace brimble::gl
