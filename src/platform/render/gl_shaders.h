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

  // `defines` go between the version line and the body of both stages ("#define TEXTURED\n").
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

// Smooths the 3D image's edges (an FXAA-style pass) while copying it into the frame; `narrow`, the
// cheaper variant, blends each edge pixel from two taps instead of four.
struct EdgeSmoothProgram {
  Program program;
  GLint image = -1, texel = -1;
  bool Build(bool narrow, std::string& error);
};

}  // namespace brimble::gl
