#pragma once
// Textures: RGBA8 pixels kept in memory, uploaded by the renderer when they change.
//
// Pixel (0, 0) is the top-left corner and texture coordinates follow the image: (0, 0) top-left,
// (1, 1) bottom-right. Textures are shared resources, always held through std::shared_ptr; the GL
// back end keys its copies by id() and frees them when the last holder lets go.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace brimble {

enum class FilterMode : uint8_t { Point, Bilinear, Trilinear };
enum class TextureWrapMode : uint8_t { Clamp, Repeat };

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  // A texture filled with one colour.
  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
  // Copies width * height * 4 bytes of straight-alpha RGBA, top row first.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba);
  // Procedural: `shade(x, y)` gives the colour of each pixel (u, v in 0..1 are x/width, y/height).
  template <class Fn>
  static std::shared_ptr<Texture> Generate(int width, int height, Fn&& shade);
  // PNG or JPEG from a file or from memory (a web download). nullptr and a warning when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
  static std::shared_ptr<Texture> Decode(std::span<const uint8_t> encoded, std::string_view what = "image");
  // One white pixel, shared: what untextured drawing samples.
  static const std::shared_ptr<Texture>& White();

  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t id() const { return id_; }
  // Bumped by Apply(); the renderer uploads again when it changes.
  uint64_t version() const { return version_; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  std::span<uint8_t> pixels() { return pixels_; }
  std::span<const uint8_t> pixels() const { return pixels_; }
  // Copies a block of RGBA pixels in at (x, y) (clipped to the texture).
  void Blit(int x, int y, int width, int height, std::span<const uint8_t> rgba);
  // Call after changing pixels so the renderer picks them up.
  void Apply() { ++version_; }
  void Resize(int width, int height, Color fill = Color::Clear());

  // Encoders (screenshots, the more-apps icon cache). False and a warning when the file cannot be written.
  bool SavePNG(const std::filesystem::path& path) const;
  bool SaveJPG(const std::filesystem::path& path, int quality = 90) const;
  std::vector<uint8_t> EncodeToPNG() const;
  std::vector<uint8_t> EncodeToJPG(int quality = 90) const;

  Texture(int width, int height);  // use Create; public for make_shared

 private:
  int width_ = 0;
  int height_ = 0;
  uint64_t id_ = 0;
  uint64_t version_ = 1;
  std::vector<uint8_t> pixels_;
};

// The next smaller mip level of RGBA pixels: max(1, width / 2) by max(1, height / 2), each pixel the mean
// of the 2 x 2 block it covers (of the 1 x 2 or 2 x 1 block once a side is down to one pixel). Made on the
// CPU because a software rasteriser compiles a blit shader for every new texture layout it generates
// mipmaps for, a stall of tens of milliseconds on a scene's first frame.
std::vector<uint8_t> HalveRgba(std::span<const uint8_t> rgba, int width, int height);

namespace detail {
inline uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); }
inline void PutColor(uint8_t* p, const Color& c) {
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}
}  // namespace detail

// Inline, with Generate: the art kit's generators call these for every pixel.
inline Color Texture::GetPixel(int x, int y) const {
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

inline void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  detail::PutColor(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], c);
}

template <class Fn>
std::shared_ptr<Texture> Texture::Generate(int width, int height, Fn&& shade) {
  auto texture = Create(width, height);
  uint8_t* p = texture->pixels_.data();
  for (int y = 0; y < texture->height_; ++y)
    for (int x = 0; x < texture->width_; ++x, p += 4) detail::PutColor(p, shade(x, y));
  texture->Apply();
  return texture;
}

}  // namespace brimble
