/*
 * Creates, loads, edits and encodes RGBA8 images held in memory. Files and downloads are decoded
 * by SDL_image, converted to one byte order and copied into a Texture; saving goes the other way,
 * through an SDL surface that borrows the texture's pixels. Ids come from one shared counter. Of
 * the editing methods here, Resize() calls Apply() itself, while Blit() leaves that to the caller,
 * so several blits can share one upload.
 */
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace brimble {

namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};

using detail::ToByte;

// Wraps our pixels as an SDL surface (no copy) for SDL_image's encoders.
SDL_Surface* WrapSurface(const Texture& t) {
  // ABGR8888 names the packed 32-bit value; on a little-endian machine its bytes lie in memory as
  // R, G, B, A, as in pixels_. The surface only borrows the pixels, so the texture must outlive it
  // and keep its size meanwhile.
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.pixels().data()), t.width(), t.height(), 32,
                                            t.width() * 4, SDL_PIXELFORMAT_ABGR8888);
}

// Leaves the given surface to the caller and frees only its own converted copy.
std::shared_ptr<Texture> FromSurface(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return nullptr;
  auto texture = Texture::Create(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copies row by row because the surface's pitch may be larger than width * 4, while our rows
  // have no padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(texture->pixels().data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

// An existing folder is no error, and a bare file name has no parent to make, so both give true.
bool MakeParentFolder(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return !ec;
}

// SDL_image's writers go through an RWops; this one appends to a byte vector.
struct ByteSink {
  static SDL_RWops* Open(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Holds a plain pointer to the caller's vector, which has to outlive the RWops.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(Bytes(ctx).size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 { return static_cast<Sint64>(Bytes(ctx).size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
      const auto* p = static_cast<const uint8_t*>(data);
      Bytes(ctx).insert(Bytes(ctx).end(), p, p + size * count);
      // SDL expects the number of items written, not of bytes.
      return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
      // Frees the RWops alone; the bytes remain with the caller.
      SDL_FreeRW(ctx);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Bytes(SDL_RWops* ctx) { return *static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1); }
};
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. pixels_ is sized from the clamped
// members, which works because it is declared after them in the class.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextTextureId++),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  auto texture = std::make_shared<Texture>(width, height);
  // The constructor has already zeroed the pixels, so a clear fill needs no pass.
  if (fill != Color::Clear()) {
    const uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < texture->pixels_.size(); i += 4) std::memcpy(&texture->pixels_[i], rgba, 4);
  }
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba) {
  auto texture = Create(width, height);
  // Input that is too short leaves the remaining pixels at zero; surplus bytes are ignored.
  std::copy_n(rgba.begin(), std::min(rgba.size(), texture->pixels_.size()), texture->pixels_.begin());
  return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    Log::Warning("image '{}' could not be read: {}", path.string(), IMG_GetError());
    return nullptr;
  }
  auto texture = FromSurface(surface);
  SDL_FreeSurface(surface);
  if (texture) texture->name = path.stem().string();
  return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> encoded, std::string_view what) {
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  // The 1 makes SDL_image close the RWops, also when decoding fails, so it isn't freed here.
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    Log::Warning("{} could not be decoded: {}", what, IMG_GetError());
    return nullptr;
  }
  auto texture = FromSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
  // Built on the first call and kept by this static for the rest of the program, so the returned
  // reference stays valid.
  static const std::shared_ptr<Texture> white = [] {
    auto t = Create(1, 1, Color::White());
    t->name = "White";
    return t;
  }();
  return white;
}

void Texture::Blit(int x, int y, int width, int height, std::span<const uint8_t> rgba) {
  for (int row = 0; row < height; ++row) {
    const int ty = y + row;
    // Skips rather than stops, since a block with negative y begins above the texture and reaches
    // it in later rows.
    if (ty < 0 || ty >= height_) continue;
    const int x0 = std::max(0, x), x1 = std::min(width_, x + width);
    if (x1 <= x0) continue;
    // Steps over the source pixels cut off at the left: with x = -2 and width 8, row 1 starts at
    // (8 + 2) * 4 = byte 40.
    const size_t from = (static_cast<size_t>(row) * width + (x0 - x)) * 4;
    // Ends at the first row the data doesn't fully cover; rows copied before it stay.
    if (from + static_cast<size_t>(x1 - x0) * 4 > rgba.size()) return;
    std::memcpy(&pixels_[(static_cast<size_t>(ty) * width_ + x0) * 4], rgba.data() + from,
                static_cast<size_t>(x1 - x0) * 4);
  }
}

// The old image is dropped, not scaled. Only size and pixels are taken from the fresh texture, so
// id() stays the same and holders keep their pointer; Apply() then raises the version so the
// renderer uploads again.
void Texture::Resize(int width, int height, Color fill) {
  auto fresh = Create(width, height, fill);
  width_ = fresh->width_;
  height_ = fresh->height_;
  pixels_ = std::move(fresh->pixels_);
  Apply();
}

bool Texture::SavePNG(const std::filesystem::path& path) const {
  MakeParentFolder(path);
  SDL_Surface* surface = WrapSurface(*this);
  const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Warning("could not write '{}': {}", path.string(), SDL_GetError());
  // Frees the surface header only, as SDL doesn't own the wrapped pixels; a null surface is
  // accepted.
  SDL_FreeSurface(surface);
  return ok;
}

bool Texture::SaveJPG(const std::filesystem::path& path, int quality) const {
  MakeParentFolder(path);
  SDL_Surface* surface = WrapSurface(*this);
  const bool ok = surface && IMG_SaveJPG(surface, path.c_str(), quality) == 0;
  if (!ok) Log::Warning("could not write '{}': {}", path.string(), SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
  std::vector<uint8_t> bytes;
  SDL_Surface* surface = WrapSurface(*this);
  // The final 1 has SDL_image close the sink, which frees it. If no surface or sink could be made,
  // the result is empty.
  if (SDL_RWops* rw = surface ? ByteSink::Open(bytes) : nullptr) IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  return bytes;
}

std::vector<uint8_t> Texture::EncodeToJPG(int quality) const {
  std::vector<uint8_t> bytes;
  SDL_Surface* surface = WrapSurface(*this);
  if (SDL_RWops* rw = surface ? ByteSink::Open(bytes) : nullptr) IMG_SaveJPG_RW(surface, rw, 1, quality);
  SDL_FreeSurface(surface);
  return bytes;
}

// Needs width * height * 4 bytes of input. Each channel is averaged on its own, alpha included.
// Odd sides round down, so a width of 5 gives 2 and the last column is not read.
std::vector<uint8_t> HalveRgba(std::span<const uint8_t> rgba, int width, int height) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // A step of 0 on a one-pixel side keeps the second sample inside the image.
  const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  auto at = [&](int x, int y, int c) { return static_cast<int>(rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)]); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        const int sx = x * 2, sy = y * 2;
        const int sum = at(sx, sy, c) + at(sx + dx, sy, c) + at(sx, sy + dy, c) + at(sx + dx, sy + dy, c);
        // Adding 2 rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11. Four times 255 still
        // gives 255, so the cast can't overflow.
        out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
            static_cast<uint8_t>((sum + 2) / 4);  // a side of one pixel counts its pixels twice
      }
  return out;
}

}  // namespace brimble
