// A movie as a killed recorder leaves it: written through the recorder's own recoverable movie writer
// with its recovery index beside it, every frame flushed to the disk, never finalised.
#pragma once

#include <filesystem>

namespace VtEditorTest {

// `frames` pictures of 64 x 48 at 30 a second, each of its own grey.
void writeUnfinishedMovie(std::filesystem::path const& movie, std::filesystem::path const& index, int frames);

} // namespace VtEditorTest
