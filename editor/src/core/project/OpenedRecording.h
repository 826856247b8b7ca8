// A recording opened on its own, as the editor opens it: a new project whose canvas the preferences
// size, with the recording's clips placed on its empty timeline and fitted to that canvas. The
// editor's new documents and its canvas preference take their rules from here, and so does
// VtExporter when it exports a recording bundle, so that the movie it makes of a bundle is the one
// the editor exports of it. Plain functions; the thread that owns the project.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <memory>
#include <optional>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor::OpenedRecording {

// The canvas preferences of a new project as they are stored: a flag read as a number (above 0
// chooses the fixed size) and the sizes in pixels.
struct CanvasPreferences {
    // Full-screen recordings: a share of the screen, or the fixed size.
    double percentFlag = 0.0;
    double percent = 50.0;
    double width = 0.0;
    double height = 0.0;
    // Region recordings: the region's own size, or the fixed size.
    double regionFlag = 0.0;
    double regionWidth = 0.0;
    double regionHeight = 0.0;
};

// What the recorder records: the whole screen or a region, and the frame of what it records in the
// screen's own pixels when it is known.
struct RecordedArea {
    bool wholeScreen = true;
    std::optional<Size> frame;
};

// The canvas a new project takes: for a region, the fixed region size or the region's own size; for
// the whole screen, the fixed size or the share of its frame. A side that depends on an unknown
// frame is 0.
Size preferredCanvas(CanvasPreferences const& preferences, RecordedArea const& area);

// The editor's new project: 30 frames a second, a canvas of the size, the mixer of joined clips with
// one track, and captions on translucent black.
std::shared_ptr<ZuMediaLib::ZuProject> newProject(Size canvas);

// The length in ticks a still of a placed recording is given.
constexpr long long kStillLengthTicks = 50;

// A new project (newProject) around the file, a recording bundle or any media file: the file loaded
// as a source and its clips placed at tick 0 from the first track up, each fitted to the canvas (a
// recording's camera an overlay on its screen), as the editor places a recording it opens on an
// empty timeline. Throws what loading the file throws.
std::shared_ptr<ZuMediaLib::ZuProject> create(std::string const& path, Size canvas);

} // namespace VtEditor::OpenedRecording
