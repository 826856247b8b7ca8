// The sample package made around a screen recording of the recorder's: the recording first on the
// timeline as an import places it (its picture joined with its sound), its recorded cursor with a
// left-click effect, a speech-bubble callout whose tail points at the clicked place while the click
// happens, a caption under it, one automatic zoom onto the click and back out, and the colour-bars
// movie after it with its sound. All of it is made through the model's commands, as the editor
// makes it. The document's paths are relative to the package; the editor opens it with the
// playhead where the zoom is closest.
#pragma once

#include <filesystem>
#include <string>

namespace VtSample {

// What the package shows of the recording, for the caller's message and the tests' checks.
struct RecordingSample {
    long long clickTick = -1;       // the recorded click, in timeline ticks (30 a second)
    long long playheadTick = 0;     // where the package opens
    long long zoomInTick = 0;       // the zoom starts moving in here, is in at the click
    long long zoomOutTick = 0;      // and is out again here
    long long calloutStartTick = 0; // the callout and the caption show from here
    long long calloutEndTick = 0;   // up to here
    long long recordingTicks = 0;
    // The recorded pointer at the click and at the playhead (where the editor draws the cursor when
    // the package opens), in recorded pixels, y down.
    double clickX = 0, clickY = 0;
    double playheadX = 0, playheadY = 0;
};

// Writes `package` (a new folder): "project.xml", the bundle copied into its "recordings" folder and
// the movie into its "media" folder. Throws std::runtime_error when the bundle does not load, has no
// recorded click or the zoom cannot be planned.
RecordingSample writeRecordingPackage(std::filesystem::path const& package,
                                      std::filesystem::path const& bundle, std::filesystem::path const& movie,
                                      std::string const& mediaFolderName, int width, int height);

} // namespace VtSample
