#pragma once
// Text sizes of the game's UI, in UI units of the 1280 x 720 design. The faces themselves (Comic Neue
// for the UI, DejaVu for what it lacks, Noto Color Emoji) are the renderer's defaults, see FontPaths.

namespace brimble::FontSizes {

inline constexpr int Title = 56;
inline constexpr int Heading = 38;
inline constexpr int Body = 28;
inline constexpr int Small = 22;
inline constexpr int Tiny = 16;

}  // namespace brimble::FontSizes
