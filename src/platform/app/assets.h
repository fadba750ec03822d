#pragma once
// Where the game's authored data lives (levels, song charts, localisation tables): the `assets/` folder.
// Looked up once: $BRIMBLE_ASSETS, then beside the executable's build tree, then the source tree.

#include <filesystem>
#include <string_view>

namespace brimble::Assets {

const std::filesystem::path& Folder();
std::filesystem::path Path(std::string_view relative);

}  // namespace brimble::Assets
