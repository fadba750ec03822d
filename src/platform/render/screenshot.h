#pragma once
// Screenshots of the last drawn frame.

#include <filesystem>

namespace brimble {

// Writes the last drawn frame as PNG (folders are made as needed). False, with a warning, when nothing has
// been drawn (the null renderer) or the file cannot be written.
bool Screenshot(const std::filesystem::path& path);

}  // namespace brimble
