// A screen recording as a user has one, for the cursor tests: a movie the fixture writes with
// FFmpeg whose screen track lists its side files, loaded as a source of a real project and laid on
// a visual track. The recorded streams are served from memory by path; a test serves what it needs
// before the clip first reads it (each stream is read once, on first use). One test thread.
#pragma once

#include "fixtures/MediaFixtures.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/project/InternalProject.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class ScreenMetaDataProvider;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLibTest {

class RecordingClip {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr long long kTicks = 10;
    // The recording region lies here on the recorded screen.
    static constexpr float kRegionX = 100;
    static constexpr float kRegionY = 50;

    // A recording of kWidth x kHeight pixels, or of the given size.
    RecordingClip() : RecordingClip(kWidth, kHeight) {}
    RecordingClip(int width, int height);
    ~RecordingClip();
    RecordingClip(RecordingClip const&) = delete;
    RecordingClip& operator=(RecordingClip const&) = delete;

    std::string side(std::string const& name) const { return folder.file(name); }
    std::string cursorFile() const { return side("cursorImageData.dat"); }

    // The cursor at a place of the clip's picture, counted from its top left as the screen is: served
    // in screen coordinates at tick 0.
    void serveCursorAt(double x, double yFromTop);
    // The front window's rectangle in the clip's picture (from its top left), served at tick 0.
    void serveWindow(VtMediaLib::Rect<float> const& inPicture);
    // The cursor image values ("cursorImageData.dat:<id>") by tick; the recorded opacity 1 at 0.
    void serveImages(VtTest::MemoryScreenMetaDataLoader::Records<std::string> const& values);

    // Left, top, right, bottom in the clip's pixels.
    void setCrop(double left, double top, double right, double bottom);
    void setCursorScale(double scale);
    void setCursorOpacity(double opacity);
    void setClipOpacity(double opacity);
    // The clip's translation on the canvas, in pixels.
    void setTranslation(double x, double y);

    std::shared_ptr<VtMediaLib::VisualMedia> clip() const { return m_clip; }
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> provider() const;

    VtMediaLibTest::ScratchFolder folder;
    VtTest::MemoryScreenMetaDataLoader loader;
    VtTest::ScopedLazyLoader installed{&loader};
    std::shared_ptr<VtMediaLib::InternalProject> const project;

private:
    std::shared_ptr<VtMediaLib::VisualMedia> m_clip;
};

} // namespace VtRenderLibTest
