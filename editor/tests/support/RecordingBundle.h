// A screen recording as the recorder leaves it, for the editor's tests: a bundle folder with the
// screen movie written with FFmpeg, the recorded cursor's places and clicks, the front window, the
// recording region and a cursor image file of one 12 x 12 red cursor, and when asked the camera movie
// with the microphone's sound and the system audio; the recorder's project lays each movie and sound
// on a track of its own. Loaded through the editor's own bundle and side-file loaders. One test thread.
#pragma once

#include "support/EditorProject.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Source;
}

namespace VtEditorTest {

struct RecordingBundle {
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr int kTicks = 60;
    static constexpr int kCameraWidth = 80;
    static constexpr int kCameraHeight = 60;

    // What the recording took besides the screen. Without a cursor file the recording has no cursor
    // image that can be drawn with an opacity.
    struct Takes {
        bool cursorImages = true;
        bool cameraWithMicrophone = false;
        bool systemAudio = false;
        // How long the recording lasts, in ticks of 30 a second.
        int ticks = kTicks;
    };

    // Writes the bundle "<name>.vlrec" into a scratch folder of the test program.
    explicit RecordingBundle(std::string const& name, bool withCursorImages = true);
    RecordingBundle(std::string const& name, Takes takes);

    // The editor's loaders of recording bundles and their side files, installed for the process as
    // the editor does at start-up; `load` installs them itself.
    static void installLoaders();

    // The bundle as a source of the project, loaded through a command.
    std::shared_ptr<VtMediaLib::Source const> load(EditorProject& project) const;

    // The recording's screen clip over its whole length from `start` on visual track `track`, added through
    // a command.
    std::shared_ptr<VtMediaLib::Media> place(EditorProject& project, int track, long long start = 0) const;

    std::string path;
};

} // namespace VtEditorTest
