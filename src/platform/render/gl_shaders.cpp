#include "platform/render/gl_shaders.h"

namespace brimble::gl {

namespace {

// The context says which shading language it takes: one build draws through desktop GL and GLES alike.
const char* VersionHeader() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n"
                               : "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
}

// --- surfaces ----------------------------------------------------------------------------------------------
// LIT (with SELF_LIT adding the emission) or UNLIT; TEXTURED samples the material's texture.

constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec4 vColor;
#ifdef TEXTURED
uniform vec4 uUvTransform;  // offset.xy, scale.zw
out vec2 vUv;
#endif
#ifdef LIT
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vColor = aColor;
#ifdef TEXTURED
  vUv = aUv * uUvTransform.zw + uUvTransform.xy;
#endif
#ifdef LIT
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
#endif
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSurfaceFragment = R"(
in vec4 vColor;
uniform vec4 uColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
in vec3 vNormal;
in vec3 vWorld;
uniform vec3 uToLight;       // unit length, towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform float uSmoothness;
#endif
#ifdef SELF_LIT
uniform vec3 uEmission;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float facing = dot(n, uToLight);
  // Wrapped diffuse keeps the shadow side soft, the way a picture book shades.
  float wrap = clamp((facing + 0.35) / 1.35, 0.0, 1.0);
  float sky = 0.8 + 0.2 * n.y;
  vec3 view = normalize(uCamera - vWorld);
  vec3 halfway = normalize(uToLight + view);
  // Powers by squaring: much cheaper than pow() on a software rasteriser, and soft enough for a toy world.
  float h = max(dot(n, halfway), 0.0);
  float h4 = h * h; h4 *= h4;
  float h16 = h4 * h4; h16 *= h16;
  float h64 = h16 * h16; h64 *= h64;
  float specular = mix(h16, h64, uSmoothness) * uSmoothness * 0.45 * step(0.0, facing);
  float edge = 1.0 - max(dot(n, view), 0.0);
  float rim = edge * edge * edge * 0.12;
  vec3 lit = base.rgb * (uAmbient * sky + uLightColor * wrap) + uLightColor * specular + rim;
#ifdef SELF_LIT
  lit += uEmission;
#endif
  fragColor = vec4(lit * base.a, base.a);
#else
  fragColor = vec4(base.rgb * base.a, base.a);
#endif
}
)";

// --- quads -------------------------------------------------------------------------------------------------

constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  // Textures are premultiplied on upload; the tint is applied the same way.
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// --- full-screen passes: one triangle over the viewport, made from the vertex index ----------------------

constexpr const char* kFullScreenVertex = R"(
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));  // (0,0) (2,0) (0,2)
  vHeight = corner.y;
  // On the far plane, so the sky only fills what nothing opaque covers.
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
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

// Edge smoothing in the manner of FXAA: the luma of the four diagonal neighbours gives the direction
// along an edge; two and four filtered taps along it give a narrow and a wide blend, and the wide one is
// kept unless it reaches past the neighbourhood's luma range (a thin feature it would smear).
// Where the neighbourhood's contrast is too low to be an edge worth smoothing the pixel is kept as it is,
// after five taps instead of nine: most of a soft-coloured picture is such pixels, and a software
// rasteriser skips the rest of the work for whole blocks of them. NARROW (for software rasterisers) keeps
// only the narrow blend: two taps fewer on every edge pixel, edges a little less soft.
// SCALED: the world was drawn smaller than the frame; each frame pixel samples it filtered at its own
// place, one world pixel apart, so smoothing and scaling up are one pass. UPSCALE_ONLY skips the
// smoothing: the filtered scaling alone, one tap a pixel.
constexpr const char* kEdgeSmoothFragment = R"(
uniform sampler2D uImage;
uniform vec2 uTexel;   // one pixel of the image, in texture units
uniform vec2 uOutput;  // one pixel of the frame, in texture units
out vec4 fragColor;
const float kReduceMul = 1.0 / 8.0;
const float kReduceMin = 1.0 / 128.0;
const float kSpanMax = 8.0;
const float kEdgeMin = 1.0 / 24.0;      // contrast under this is no edge
const float kEdgeRelative = 1.0 / 10.0;  // nor under this share of the brightest neighbour
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
#ifdef SCALED
// The image has one level: textureLod spares the rasteriser working out a level of detail per pixel.
vec3 At(vec2 uv, vec2 pixels) { return textureLod(uImage, uv + pixels * uTexel, 0.0).rgb; }
#else
vec3 At(vec2 uv, vec2 pixels) {
  ivec2 last = textureSize(uImage, 0) - 1;
  return texelFetch(uImage, clamp(ivec2(gl_FragCoord.xy + pixels), ivec2(0), last), 0).rgb;
}
#endif
void main() {
#ifdef SCALED
  vec2 uv = gl_FragCoord.xy * uOutput;
#else
  vec2 uv = gl_FragCoord.xy * uTexel;
#endif
  vec3 centre = At(uv, vec2(0.0));
#ifdef UPSCALE_ONLY
  fragColor = vec4(centre, 1.0);
#else
  float m = Luma(centre);
  float nw = Luma(At(uv, vec2(-1.0, 1.0))), ne = Luma(At(uv, vec2(1.0, 1.0)));
  float sw = Luma(At(uv, vec2(-1.0, -1.0))), se = Luma(At(uv, vec2(1.0, -1.0)));
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(kEdgeMin, hi * kEdgeRelative)) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  // Perpendicular to the luma gradient, so along the edge (y up).
  vec2 dir = vec2((nw + ne) - (sw + se), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 * kReduceMul), kReduceMin);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
  vec3 narrow = 0.5 * (textureLod(uImage, uv - dir * (1.0 / 6.0), 0.0).rgb + textureLod(uImage, uv + dir * (1.0 / 6.0), 0.0).rgb);
#ifdef NARROW
  fragColor = vec4(narrow, 1.0);
#else
  vec3 wide = narrow * 0.5 + 0.25 * (textureLod(uImage, uv - dir * 0.5, 0.0).rgb + textureLod(uImage, uv + dir * 0.5, 0.0).rgb);
  float w = Luma(wide);
  fragColor = vec4((w < lo || w > hi) ? narrow : wide, 1.0);
#endif
#endif
}
)";

GLuint Compile(GLenum type, const std::string& defines, const char* body, std::string& error) {
  const std::string source = std::string(VersionHeader()) + defines + body;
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

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* vertex, const char* fragment, const std::string& defines, std::string& error) {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("shader program did not link: ") + log;
    return false;
  }
  return true;
}

bool SurfaceProgram::Build(Shading shading, bool textured, std::string& error) {
  std::string defines;
  if (shading != Shading::Unlit) defines += "#define LIT\n";
  if (shading == Shading::SelfLit) defines += "#define SELF_LIT\n";
  if (textured) defines += "#define TEXTURED\n";
  if (!program.Build(kSurfaceVertex, kSurfaceFragment, defines, error)) return false;
  model = program.Uniform("uModel");
  viewProjection = program.Uniform("uViewProjection");
  normalMatrix = program.Uniform("uNormalMatrix");
  uvTransform = program.Uniform("uUvTransform");
  color = program.Uniform("uColor");
  emission = program.Uniform("uEmission");
  smoothness = program.Uniform("uSmoothness");
  texture = program.Uniform("uTexture");
  toLight = program.Uniform("uToLight");
  lightColor = program.Uniform("uLightColor");
  ambient = program.Uniform("uAmbient");
  camera = program.Uniform("uCamera");
  glUseProgram(program.id());
  glUniform1i(texture, 0);
  return true;
}

bool QuadProgram::Build(std::string& error) {
  if (!program.Build(kQuadVertex, kQuadFragment, "", error)) return false;
  viewProjection = program.Uniform("uViewProjection");
  texture = program.Uniform("uTexture");
  glUseProgram(program.id());
  glUniform1i(texture, 0);
  return true;
}

bool SkyProgram::Build(std::string& error) {
  if (!program.Build(kFullScreenVertex, kSkyFragment, "", error)) return false;
  horizon = program.Uniform("uHorizon");
  zenith = program.Uniform("uZenith");
  return true;
}

bool EdgeSmoothProgram::Build(Variant wanted, bool scaled, std::string& error) {
  variant = wanted;
  std::string defines = scaled ? "#define SCALED\n" : "";
  if (wanted == Variant::Narrow) defines += "#define NARROW\n";
  if (wanted == Variant::UpscaleOnly) defines += "#define UPSCALE_ONLY\n";
  if (!program.Build(kFullScreenVertex, kEdgeSmoothFragment, defines, error)) return false;
  image = program.Uniform("uImage");
  texel = program.Uniform("uTexel");
  output = program.Uniform("uOutput");
  glUseProgram(program.id());
  glUniform1i(image, 0);
  return true;
}

}  // namespace brimble::gl
