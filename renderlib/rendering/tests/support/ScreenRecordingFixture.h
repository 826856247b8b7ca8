// A real screen recording as a user has one, for the effects that read recorded data: a movie the
// fixture writes with FFmpeg whose screen track lists its side files, loaded into a real project
// and laid on a visual track. The recorded cursor positions and actions are served from memory;
// a test serves them before the clip first reads them. One test thread.
#pragma once

#include "fixtures/MediaFixtures.h"
#include "medialib/datatypes/Point.h"
#include "medialib/project/InternalProject.h"
#include "support/MemoryScreenMetaDataLoader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLibTest {

class ScreenRecordingFixture {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static constexpr long long kTicks = 240;

    ScreenRecordingFixture();
    ~ScreenRecordingFixture();

    // Recorded streams, each a list of (tick, value); to be served before the clip is made.
    void serveActions(std::vector<std::pair<long long, int>> const& actions);
    void serveLocations(std::vector<std::pair<long long, VtMediaLib::Point>> const& locations);

    // The recording laid at tick 0 of a visual track over its whole length; made on first call.
    std::shared_ptr<VtMediaLib::VisualMedia> clip();

    VtMediaLibTest::ScratchFolder folder;
    VtTest::MemoryScreenMetaDataLoader loader;
    VtTest::ScopedLazyLoader installed{&loader};
    std::shared_ptr<VtMediaLib::InternalProject> const project;

private:
    std::string side(std::string const& name) const { return folder.file(name); }

    std::shared_ptr<VtMediaLib::VisualMedia> m_clip;
};

} // namespace VtRenderLibTest
