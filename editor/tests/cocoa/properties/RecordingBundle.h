// A screen recording as the recorder leaves it, for the inspector's tests: a bundle folder with the
// screen movie written with FFmpeg, the recorded cursor's places and clicks, the front window, the
// recording region and a cursor image file of one 12 x 12 red cursor, loaded through the editor's own
// bundle and side-file loaders and laid on a visual track of the project. One test thread.
#pragma once

#include "support/EditorProject.h"

#include <memory>
#include <string>

namespace VtEditorCocoaTest {

struct RecordingBundle {
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr int kTicks = 60;

    // Writes the bundle "<name>.vlrec" into a scratch folder of the test program. Without a cursor
    // file the recording has no cursor image that can be drawn with an opacity.
    explicit RecordingBundle(std::string const& name, bool withCursorImages = true);

    // The recording's screen clip over [start, start + kTicks) on visual track `track`, added through
    // a command.
    std::shared_ptr<VtMediaLib::Media> place(VtEditorTest::EditorProject& project, int track,
                                             long long start = 0) const;

    std::string path;
};

} // namespace VtEditorCocoaTest
