// The primary screen of the X display the program is started on ($DISPLAY), in the screen's own
// pixels: the screen whose share the editor gives a new project's canvas when it opens a recording.
// Any thread.
#pragma once

#include <optional>
#include <utility>

namespace VtExporter {

// The width and height of the display's primary screen (the primary RandR output, else the first
// one that shows a picture, else the whole X screen); none without a display to open.
std::optional<std::pair<int, int>> primaryScreenPixels();

} // namespace VtExporter
